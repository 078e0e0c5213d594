#include "QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadQtTranslations(QTranslator& translator, const QLocale& locale) {
  // "qt" names the catalogue that pulls in qtbase and the other modules' catalogues.
  return translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
