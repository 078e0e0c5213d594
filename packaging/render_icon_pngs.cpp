// Renders the application icon's SVG as the PNGs of the hicolor theme:
//   render_icon_pngs SVG ROOT SIZE...
// writes ROOT/<SIZE>x<SIZE>/apps/<name of SVG>.png for every SIZE. The same SVG and Qt give
// the same bytes, so the PNGs are made at build time instead of being kept in the repository.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fputs("Usage: render_icon_pngs SVG ROOT SIZE...\n", stderr);
    return 2;
  }
  const QString svgPath = QString::fromLocal8Bit(argv[1]);
  const QString root = QString::fromLocal8Bit(argv[2]);
  QSvgRenderer renderer(svgPath);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_icon_pngs: cannot read '%s'\n", argv[1]);
    return 1;
  }
  const QString name = QFileInfo(svgPath).completeBaseName();
  for (int i = 3; i < argc; ++i) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || size <= 0) {
      std::fprintf(stderr, "render_icon_pngs: bad size '%s'\n", argv[i]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
      std::fprintf(stderr, "render_icon_pngs: cannot write '%s'\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
