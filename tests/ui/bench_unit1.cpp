// How long the workbench takes to load a large source with its gutter, and to edit it.
// Runs headless: QT_QPA_PLATFORM defaults to offscreen here.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <memory>

#include "DialogSeam.h"
#include "Unit1.h"

namespace {

// Answers every file dialog with one path and every question with Discard.
class Answering : public QtDialogs {
 public:
  QString path;
  QString ExecuteFileDialog(QFileDialog&) override { return path; }
  SaveAnswer AskSaveChanges(QWidget*, const QString&, const QString&) override {
    return SaveAnswer::Discard;
  }
};

QString WriteSource(const QTemporaryDir& dir, int lines) {
  QByteArray text;
  for (int i = 0; i < lines; ++i) {
    text += "LABEL" + QByteArray::number(i) + "\tLD A,(IX+5)\t; \xEA\xEE\xEC\xEC\xE5\xED\xF2\r\n";
  }
  const QString path = dir.filePath(QStringLiteral("big%1.txt").arg(lines));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::abort();
  return path;
}

void BM_OpenSource(benchmark::State& state) {
  QTemporaryDir dir;
  Answering dialogs;
  dialogs.path = WriteSource(dir, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>(&dialogs);
    state.ResumeTiming();
    form->OpenSource();
    state.PauseTiming();
    if (form->gutterLineCount != state.range(0)) state.SkipWithError("gutter out of step");
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSource)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with the window on screen, painted once after the load.
void BM_OpenSourceShown(benchmark::State& state) {
  QTemporaryDir dir;
  Answering dialogs;
  dialogs.path = WriteSource(dir, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>(&dialogs);
    form->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form->OpenSource();
    form->repaint();
    state.PauseTiming();
    if (form->gutterLineCount != state.range(0)) state.SkipWithError("gutter out of step");
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSourceShown)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same text put into a bare editor: what the workbench adds (reading, decoding, the gutter)
// is the difference to BM_OpenSource.
void BM_BareEditorSetText(benchmark::State& state) {
  QTemporaryDir dir;
  QFile file(WriteSource(dir, static_cast<int>(state.range(0))));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  const QString text =
      QString::fromLatin1(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<QPlainTextEdit>();
    state.ResumeTiming();
    editor->setPlainText(text);
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareEditorSetText)->Arg(100000)->Unit(benchmark::kMillisecond);

// One character typed into a loaded file: the line count stays, so the gutter is not touched.
void BM_TypeInLargeSource(benchmark::State& state) {
  QTemporaryDir dir;
  Answering dialogs;
  dialogs.path = WriteSource(dir, 100000);
  TForm1 form(&dialogs);
  form.OpenSource();
  QTextCursor cursor(form.Memo2->document()->findBlockByNumber(50000));
  for (auto _ : state) cursor.insertText(QStringLiteral("x"));
}
BENCHMARK(BM_TypeInLargeSource)->Unit(benchmark::kMicrosecond);

// The same keystroke in a bare editor holding the same text.
void BM_TypeInBareEditor(benchmark::State& state) {
  QTemporaryDir dir;
  QFile file(WriteSource(dir, 100000));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  QPlainTextEdit editor;
  editor.setPlainText(
      QString::fromLatin1(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  QTextCursor cursor(editor.document()->findBlockByNumber(50000));
  for (auto _ : state) cursor.insertText(QStringLiteral("x"));
}
BENCHMARK(BM_TypeInBareEditor)->Unit(benchmark::kMicrosecond);

// Deleting a block of 1000 lines removes the last 1000 numbers.
void BM_DeleteLinesInLargeSource(benchmark::State& state) {
  QTemporaryDir dir;
  Answering dialogs;
  dialogs.path = WriteSource(dir, 100000);
  TForm1 form(&dialogs);
  form.OpenSource();
  for (auto _ : state) {
    state.PauseTiming();
    QTextCursor cursor(form.Memo2->document()->findBlockByNumber(10000));
    cursor.setPosition(form.Memo2->document()->findBlockByNumber(11000).position(),
                       QTextCursor::KeepAnchor);
    const QString removed = cursor.selectedText();
    state.ResumeTiming();
    cursor.removeSelectedText();
    state.PauseTiming();
    cursor.insertText(removed);  // put them back for the next round
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteLinesInLargeSource)->Unit(benchmark::kMillisecond);

void BM_CreateWindow(benchmark::State& state) {
  Answering dialogs;
  for (auto _ : state) {
    TForm1 form(&dialogs);
    benchmark::DoNotOptimize(form.Memo2);
  }
}
BENCHMARK(BM_CreateWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
