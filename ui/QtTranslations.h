#pragma once
// Qt's own texts (the buttons of message boxes, the file and colour dialogs) in Russian, from
// the translations installed with Qt (Debian: qt6-translations-l10n). The program's own texts
// are Russian in every locale, so Qt's must be too, or a Russian question would get English
// buttons.

class QTranslator;

// Loads Qt's Russian translation; false when it is not installed. Install the translator in the
// application to use it.
bool LoadQtTranslations(QTranslator& translator);
