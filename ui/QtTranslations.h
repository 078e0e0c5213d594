#pragma once
// Qt's own texts (the buttons of message boxes, the file and colour dialogs) in the user's
// language, from the translations installed with Qt (Debian: qt6-translations-l10n).

class QLocale;
class QTranslator;

// Loads Qt's translation for the first of the locale's languages that has one; false when none
// does (English needs none). Install the translator in the application to use it.
bool LoadQtTranslations(QTranslator& translator, const QLocale& locale);
