// The main window's commands beyond the designed ones, as a user reaches them in the active
// window: keys and mnemonics, the Edit menu, Go to line, the search bar, the read-only log and
// Quit.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <functional>
#include <memory>

#include "FileBytes.h"
#include "FindBar.h"
#include "PrivateSettings.h"
#include "ScriptedDialogs.h"
#include "StandInEmulator.h"
#include "TextSearch.h"
#include "UiTexts.h"
#include "Unit1.h"
#include "WorkbenchActions.h"

namespace {

QString ManyLines(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << QStringLiteral("\tNOP ; %1").arg(i);
  return lines.join(QLatin1Char('\n'));
}

// How often the log says a compile started.
int CompileStarts(const TForm1& form) {
  return static_cast<int>(form.Memo1()->toPlainText().count(QStringLiteral("Старт компиляции")));
}

QMenu* MenuNamed(const TForm1& form, const char* name) {
  return form.menuBar()->findChild<QMenu*>(QLatin1String(name));
}

// The caption as the menu shows it, without the mnemonic's marker.
QString Shown(const QString& caption) { return QString(caption).remove(QLatin1Char('&')); }

// The items of the window's menus that run a command, menu by menu, top to bottom.
QList<QAction*> MenuItems(const TForm1& form) {
  QList<QAction*> items;
  for (const QAction* top : form.menuBar()->actions()) {
    for (QAction* item : top->menu()->actions()) {
      if (!item->isSeparator() && item->menu() == nullptr) items << item;
    }
  }
  return items;
}

// A window where every command leaves a trace: a file open, an edit to undo and one to redo,
// the text compiled as it stands (with the log emptied after), the first word selected, a word
// to search for and something on the clipboard.
void PrepareTraces(TForm1& form) {
  QTextCursor cursor(form.Memo2()->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("\tLD A,1\n"));
  cursor.movePosition(QTextCursor::Start);
  cursor.insertText(QStringLiteral("; top\n"));
  form.Memo2()->undo();
  form.Compile();
  form.Memo1()->clear();
  QTextCursor word(form.Memo2()->document());
  word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
  form.Memo2()->setTextCursor(word);
  form.SearchBar()->textField()->setText(QStringLiteral("LD"));
  QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
}

// What a user could see after a command: the dialogs, the text and its selection, the caption,
// the log, the file, the bars, the switches and the clipboard.
QStringList Traces(const TForm1& form, const ScriptedDialogs& dialogs, const QString& file) {
  QStringList traces = dialogs.KindsAndNames();
  for (const ScriptedDialogs::Shown& shown : dialogs.shown) traces << shown.text;
  const QTextCursor caret = form.Memo2()->textCursor();
  traces << form.Memo2()->toPlainText()
         << QStringLiteral("%1..%2").arg(caret.anchor()).arg(caret.position()) << form.windowTitle()
         << form.Memo1()->toPlainText() << QString::fromLatin1(ReadBytes(file).toHex())
         << QStringLiteral("window %1 toolbar %2 search %3")
                .arg(form.isVisible())
                .arg(form.ToolBar1()->isVisible())
                .arg(form.SearchBar()->isVisible())
         << form.SearchBar()->textField()->text() << form.SearchBar()->statusLabel()->text()
         << QGuiApplication::clipboard()->text();
  for (const QAction* action : form.findChildren<QAction*>()) {
    if (action->isCheckable()) traces << action->objectName() + (action->isChecked() ? '+' : '-');
  }
  return traces;
}

}  // namespace

class TestUnit1Commands : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TForm1> form_;
  // Holds no emulator, so that Run finds none, whatever this machine has installed.
  const StandInEmulator emulator_;

  // A shown, active window whose editor has the keyboard.
  TForm1& ActiveWindow(const QString& text = {}) {
    form_ = std::make_unique<TForm1>(dialogs_.get(), nullptr, emulator_.Launcher());
    form_->Memo2()->setPlainText(text);
    form_->setModified(false);
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) qFatal("the window did not become active");
    form_->Memo2()->setFocus();
    return *form_;
  }

 private slots:
  void init() {
    UseFreshSettings();
    dialogs_ = std::make_unique<ScriptedDialogs>();
  }
  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  // Each menu item, triggered, does what its handler (the item's name with "Click") does, and
  // no two items do the same: a window set up so that every command leaves a trace of its own.
  void everyMenuItemRunsItsOwnCommand() {
    QVERIFY(emulator_.IsValid());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString source = folder.filePath("source.asm");
    const auto outcome = [&](const std::function<void(TForm1&)>& command) {
      UseFreshSettings();
      QFile file(source);
      if (!file.open(QIODevice::WriteOnly) || file.write("START\tNOP\r\n") < 0) {
        qFatal("the source file was not written");
      }
      file.close();
      ScriptedDialogs dialogs;
      TForm1 form(&dialogs, nullptr, emulator_.Launcher(), source);
      form.show();
      PrepareTraces(form);
      dialogs.saveAnswers << DialogSeam::SaveAnswer::Discard;
      command(form);
      return Traces(form, dialogs, source);
    };

    QMap<QString, QStringList> byItem;
    const TForm1 walked(dialogs_.get());
    for (const QAction* item : MenuItems(walked)) {
      const QString name = item->objectName();
      const QStringList triggered =
          outcome([&](TForm1& form) { Action(form, qPrintable(name))->trigger(); });
      const QStringList handled = outcome([&](TForm1& form) {
        // A checkable item changes its mark before its handler runs.
        QAction* same = Action(form, qPrintable(name));
        if (same->isCheckable()) {
          const QSignalBlocker quiet(same);
          same->toggle();
        }
        QVERIFY2(QMetaObject::invokeMethod(&form, qPrintable(name + "Click")), qPrintable(name));
      });
      QCOMPARE(triggered, handled);
      for (auto other = byItem.cbegin(); other != byItem.cend(); ++other) {
        QVERIFY2(other.value() != triggered,
                 qPrintable(name + " does what " + other.key() + " does"));
      }
      byItem.insert(name, triggered);
    }
    QVERIFY(!byItem.isEmpty());
  }

  // An item's keys, pressed in the editor, do what choosing the item does, once; they are the
  // keys the menu shows beside its caption and the ones zxmirt --help lists.
  void menuKeysDoWhatTheirItemsDoAndAreTheKeysHelpLists() {
    const auto outcome = [this](const std::function<void(TForm1&)>& command) {
      form_.reset();
      dialogs_ = std::make_unique<ScriptedDialogs>();
      dialogs_->saveAnswers << DialogSeam::SaveAnswer::Discard;
      TForm1& form = ActiveWindow("START\tNOP");
      PrepareTraces(form);
      command(form);
      return Traces(form, *dialogs_, QString());
    };
    QStringList listed;
    const TForm1 walked(dialogs_.get());
    for (const QAction* item : MenuItems(walked)) {
      QList<QKeySequence> keys = item->shortcuts();
      keys.removeAll(QKeySequence());
      if (keys.isEmpty()) continue;
      const QString name = item->objectName();
      QStringList shown;
      for (const QKeySequence& key : keys) shown << key.toString(QKeySequence::PortableText);
      listed << Shown(item->text()).remove(QStringLiteral("...")) + ' ' + shown.join(" or ");
      // A menu shows the first key beside the caption.
      QCOMPARE(item->shortcut(), keys.first());
      const QStringList chosen =
          outcome([&](TForm1& form) { Action(form, qPrintable(name))->trigger(); });
      for (const QKeySequence& key : keys) {
        const QStringList pressed =
            outcome([&](TForm1& form) { QTest::keySequence(form.Memo2(), key); });
        QVERIFY2(pressed == chosen, qPrintable(name + ' ' + key.toString()));
      }
    }
    QString help = UiTextOf(UiText::WorkbenchHelp).simplified();
    help = help.section(QStringLiteral("Keys: "), 1).section(QStringLiteral("; F10"), 0, 0);
    QCOMPARE(help.split(QStringLiteral(", ")), listed);
  }

  // One mnemonic per caption, none twice in the same menu.
  void menusHaveOneMnemonicEach() {
    TForm1 form(dialogs_.get());
    const auto checkMnemonics = [](const QList<QAction*>& actions) {
      QSet<QChar> letters;
      for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QString text = action->text();
        QCOMPARE(text.count(QLatin1Char('&')), 1);
        const QChar letter = text[text.indexOf(QLatin1Char('&')) + 1].toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(text));
        letters.insert(letter);
      }
    };
    checkMnemonics(form.menuBar()->actions());
    for (const QAction* top : form.menuBar()->actions()) checkMnemonics(top->menu()->actions());
  }

  void altAndF10OpenTheMenus_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << QKeySequence("Alt+F") << "File1";
    QTest::newRow("Alt+E") << QKeySequence("Alt+E") << "Edit1";
    QTest::newRow("Alt+V") << QKeySequence("Alt+V") << "View1";
    QTest::newRow("Alt+C") << QKeySequence("Alt+C") << "Compiler1";
    QTest::newRow("Alt+T") << QKeySequence("Alt+T") << "Tools1";
    QTest::newRow("F10") << QKeySequence("F10") << "File1";
  }
  void altAndF10OpenTheMenus() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, menu);
    TForm1& form = ActiveWindow("AB");
    QTest::keySequence(form.Memo2(), key);
    QMenu* opened = MenuNamed(form, qPrintable(menu));
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("AB"));
    opened->close();
  }

  // In an open menu, an item's underlined letter chooses it.
  void itemMnemonicsChooseTheirItems_data() {
    QTest::addColumn<QKeySequence>("menuKey");
    QTest::addColumn<int>("itemKey");
    QTest::addColumn<QString>("shown");
    QTest::newRow("File, Open") << QKeySequence("Alt+F") << int(Qt::Key_O) << "file:OpenDialog1";
    QTest::newRow("File, Save as") << QKeySequence("Alt+F") << int(Qt::Key_A) << "file:SaveDialog2";
    QTest::newRow("Edit, Go to line")
        << QKeySequence("Alt+E") << int(Qt::Key_G) << "number:Перейти к строке";
    QTest::newRow("Edit, Find label")
        << QKeySequence("Alt+E") << int(Qt::Key_L) << "text:Найти метку";
    QTest::newRow("Compiler, Save code")
        << QKeySequence("Alt+C") << int(Qt::Key_D) << "file:SaveDialog1";
  }
  void itemMnemonicsChooseTheirItems() {
    QFETCH(QKeySequence, menuKey);
    QFETCH(int, itemKey);
    QFETCH(QString, shown);
    TForm1& form = ActiveWindow("\tNOP");
    // Compiled, so that Save code has no question to ask before its dialog.
    form.Compile();
    QTest::keySequence(form.Memo2(), menuKey);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemKey));
    QTRY_COMPARE(dialogs_->KindsAndNames(), QStringList{shown});
  }

  // Each key, wherever the keyboard is, runs its command exactly once.
  void keysRunTheirCommandOnce_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus");  // objectName of the widget with the keyboard
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("compiles");
    const QStringList save{"file:SaveDialog2"};
    const QStringList label{"text:Найти метку"};
    const QList<std::pair<const char*, QStringList>> keys = {
        {"Ctrl+O", {"file:OpenDialog1"}},
        {"Ctrl+S", save},
        {"Ctrl+Shift+S", save},
        {"Ctrl+F", label},
        {"Ctrl+G", {"number:Перейти к строке"}},
        {"Ctrl+F9", {}},
    };
    for (const char* focus : {"Memo2", "Memo1"}) {
      for (const auto& [key, shown] : keys) {
        QTest::addRow("%s in %s", key, focus)
            << QKeySequence(QLatin1String(key)) << focus << shown
            << (QLatin1String(key) == QLatin1String("Ctrl+F9") ? 1 : 0);
      }
    }
  }
  void keysRunTheirCommandOnce() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(QStringList, shown);
    QFETCH(int, compiles);
    TForm1& form = ActiveWindow("\tNOP");
    QWidget* target = form.findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keySequence(target, key);
    QCOMPARE(dialogs_->KindsAndNames(), shown);
    QCOMPARE(CompileStarts(form), compiles);
  }

  void saveKeysWithAFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("k.asm");
    TForm1& form = ActiveWindow();
    QTest::keyClicks(form.Memo2(), "NOP");
    dialogs_->files << path;
    QTest::keySequence(form.Memo2(), QKeySequence("Ctrl+S"));
    QTest::keyClicks(form.Memo2(), "2");
    QTest::keySequence(form.Memo2(), QKeySequence("Ctrl+S"));
    // Only the first Save asked for a name; the second wrote the file without asking.
    QCOMPARE(dialogs_->Kinds(), QStringList{"file"});
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[k.asm]"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("NOP2"));
    // Save as asks even with a file.
    QTest::keySequence(form.Memo2(), QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(dialogs_->KindsAndNames(), (QStringList{"file:SaveDialog2", "file:SaveDialog2"}));
  }

  void newAndQuitAskAboutUnsavedChanges() {
    TForm1& form = ActiveWindow();
    QTest::keyClicks(form.Memo2(), "X");
    dialogs_->saveAnswers << DialogSeam::SaveAnswer::Discard;
    QTest::keySequence(form.Memo2(), QKeySequence("Ctrl+N"));
    QCOMPARE(dialogs_->Kinds(), QStringList{"save?"});
    QCOMPARE(form.Memo2()->toPlainText(), QString());

    QTest::keyClicks(form.Memo2(), "Y");
    dialogs_->saveAnswers << DialogSeam::SaveAnswer::Cancel;
    QTest::keySequence(form.Memo2(), QKeySequence("Ctrl+Q"));
    QVERIFY(form.isVisible());
    dialogs_->saveAnswers << DialogSeam::SaveAnswer::Discard;
    QTest::keySequence(form.Memo2(), QKeySequence("Ctrl+Q"));
    QVERIFY(!form.isVisible());
    QCOMPARE(dialogs_->Kinds(), (QStringList{"save?", "save?", "save?"}));
  }

  void editCommandsWorkOnTheEditor() {
    TForm1& form = ActiveWindow("ABC DEF");
    QPlainTextEdit& editor = *form.Memo2();
    QVERIFY(!Action(form, "Undo1")->isEnabled());
    QTextCursor selection = editor.textCursor();
    selection.setPosition(4);
    selection.setPosition(7, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
    Action(form, "Cut1")->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("ABC "));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DEF"));
    QVERIFY(Action(form, "Undo1")->isEnabled());
    editor.moveCursor(QTextCursor::Start);
    Action(form, "Paste1")->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("DEFABC "));
    Action(form, "Undo1")->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("ABC "));
    Action(form, "Redo1")->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("DEFABC "));
    // Both Redo keys, once each.
    Action(form, "Undo1")->trigger();
    Action(form, "Undo1")->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("ABC DEF"));
    QTest::keySequence(&editor, QKeySequence("Ctrl+Y"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("ABC "));
    QTest::keySequence(&editor, QKeySequence("Ctrl+Shift+Z"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("DEFABC "));

    Action(form, "Selectall1")->trigger();
    QCOMPARE(editor.textCursor().selectedText(), QStringLiteral("DEFABC "));
    Action(form, "Copy1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DEFABC "));
  }

  // The log can be selected and copied from, but neither typed into nor undone.
  void logIsReadOnly() {
    TForm1& form = ActiveWindow("\tNOP");
    Action(form, "Compile1")->trigger();
    const QString log = form.Memo1()->toPlainText();
    QVERIFY(!log.isEmpty());
    form.Memo1()->setFocus();
    QTest::keyClicks(form.Memo1(), "x");
    QTest::keyClick(form.Memo1(), Qt::Key_Backspace);
    QTest::keySequence(form.Memo1(), QKeySequence("Ctrl+Z"));
    QTest::keySequence(form.Memo1(), QKeySequence("Ctrl+V"));
    QCOMPARE(form.Memo1()->toPlainText(), log);
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("\tNOP"));

    // Select all and Copy, by key and by menu, take the log's text while it has the keyboard.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(form.Memo1(), QKeySequence("Ctrl+A"));
    QTest::keySequence(form.Memo1(), QKeySequence("Ctrl+C"));
    QCOMPARE(QGuiApplication::clipboard()->text(), log);
    QGuiApplication::clipboard()->clear();
    Action(form, "Selectall1")->trigger();
    Action(form, "Copy1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), log);
    QCOMPARE(form.Memo2()->textCursor().selectedText(), QString());
  }

  void doubleClickJumpGivesTheEditorTheKeyboard() {
    TForm1& form = ActiveWindow(ManyLines(200));
    form.Memo1()->setPlainText("Старт компиляции\nСтрока 150: Ошибка");
    form.Memo1()->setFocus();
    const QTextCursor at(form.Memo1()->document()->findBlockByNumber(1));
    const QPoint inside = form.Memo1()->cursorRect(at).center() + QPoint(4, 0);
    QTest::mouseDClick(form.Memo1()->viewport(), Qt::LeftButton, {}, inside);
    QTRY_VERIFY(form.Memo2()->hasFocus());
    QCOMPARE(form.Memo2()->textCursor().blockNumber(), 149);
    // Typing goes to line 150 now.
    QTest::keyClicks(QApplication::focusWidget(), "X");
    QCOMPARE(form.Memo2()->document()->findBlockByNumber(149).text(),
             QStringLiteral("X\tNOP ; 150"));
  }

  void goToLine() {
    TForm1& form = ActiveWindow(ManyLines(200));
    QTextCursor caret(form.Memo2()->document()->findBlockByNumber(4));
    form.Memo2()->setTextCursor(caret);
    form.Memo1()->setFocus();
    dialogs_->numbers << 150 << std::nullopt;
    Action(form, "Gotoline1")->trigger();
    QCOMPARE(dialogs_->shown.value(0).text, QStringLiteral("5 1..200"));
    QCOMPARE(form.Memo2()->textCursor().blockNumber(), 149);
    QCOMPARE(form.Memo2()->textCursor().positionInBlock(), 0);
    QVERIFY(form.Memo2()->hasFocus());
    // Cancelled: the caret stays.
    Action(form, "Gotoline1")->trigger();
    QCOMPARE(dialogs_->shown.value(1).text, QStringLiteral("150 1..200"));
    QCOMPARE(form.Memo2()->textCursor().blockNumber(), 149);
  }

  void findText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("start");  // of the match; -1 for none
    QTest::addColumn<bool>("wrapped");
    // Matches of "ld" start at 0, 7 and 18 ("Ld").
    QTest::newRow("letter case ignored") << "ld" << 0 << false << 0 << false;
    QTest::newRow("from the middle") << "ld" << 1 << false << 7 << false;
    QTest::newRow("the last match") << "ld" << 8 << false << 18 << false;
    QTest::newRow("on from the top") << "ld" << 19 << false << 0 << true;
    QTest::newRow("letter case counts") << "ld" << 0 << true << 7 << false;
    QTest::newRow("letter case counts, on from the top") << "LD" << 1 << true << 0 << true;
    QTest::newRow("Cyrillic, letter case ignored") << "метка" << 0 << false << 27 << false;
    QTest::newRow("not there") << "JP" << 5 << false << -1 << false;
    QTest::newRow("nothing to look for") << "" << 0 << false << -1 << false;
    QTest::newRow("not across a line end") << "1\nld" << 0 << false << -1 << false;
  }
  void findText() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(bool, matchCase);
    QFETCH(int, start);
    QFETCH(bool, wrapped);
    QTextDocument document(QStringLiteral("LD A,1\nld b,2\nNOP\nLd c,3\n; МЕТКА"));
    const TextMatch match = FindText(document, text, from, matchCase);
    QCOMPARE(match.cursor.isNull() ? -1 : match.cursor.selectionStart(), start);
    if (start >= 0) QCOMPARE(match.cursor.selectedText().size(), text.size());
    QCOMPARE(match.wrapped, wrapped);
  }

  // The bar as a user works it: Ctrl+Shift+F, typing, Enter and F3, then Escape.
  void searchBar() {
    TForm1& form = ActiveWindow("LOOP\tNOP\n\tJR loop\n; loop\n");
    FindBar& bar = *form.SearchBar();
    QVERIFY(!bar.isVisible());
    // F3 with nothing to look for opens the bar.
    QTest::keySequence(form.Memo2(), QKeySequence("F3"));
    QVERIFY(bar.isVisible());
    QTRY_VERIFY(bar.textField()->hasFocus());
    QTest::keyClick(bar.textField(), Qt::Key_Escape);
    QVERIFY(!bar.isVisible());
    QVERIFY(form.Memo2()->hasFocus());

    QTest::keySequence(form.Memo2(), QKeySequence("Ctrl+Shift+F"));
    QTRY_VERIFY(bar.textField()->hasFocus());
    QTest::keyClicks(bar.textField(), "Loop");
    QTest::keyClick(bar.textField(), Qt::Key_Return);
    const auto selected = [&form] {
      const QTextCursor caret = form.Memo2()->textCursor();
      return std::pair(caret.blockNumber(), caret.selectedText());
    };
    QCOMPARE(selected(), std::pair(0, QStringLiteral("LOOP")));
    QCOMPARE(bar.statusLabel()->text(), QString());
    QTest::keySequence(bar.textField(), QKeySequence("F3"));
    QCOMPARE(selected(), std::pair(1, QStringLiteral("loop")));
    QTest::keySequence(form.Memo2(), QKeySequence("F3"));
    QCOMPARE(selected(), std::pair(2, QStringLiteral("loop")));
    QTest::keySequence(form.Memo2(), QKeySequence("F3"));
    QCOMPARE(selected(), std::pair(0, QStringLiteral("LOOP")));
    QCOMPARE(bar.statusLabel()->text(), QStringLiteral("Поиск продолжен с начала"));

    QTest::mouseClick(bar.matchCaseBox(), Qt::LeftButton);
    QVERIFY(bar.matchCaseBox()->isChecked());
    QCOMPARE(bar.statusLabel()->text(), QString());
    QTest::keySequence(form.Memo2(), QKeySequence("F3"));
    QCOMPARE(bar.statusLabel()->text(), QStringLiteral("Текст не найден"));
    QCOMPARE(selected(), std::pair(0, QStringLiteral("LOOP")));

    // A one-line selection is what the bar looks for next time it opens.
    QTextCursor word(form.Memo2()->document()->findBlockByNumber(1));
    word.setPosition(word.position() + 1);
    word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    form.Memo2()->setTextCursor(word);
    Action(form, "Findtext1")->trigger();
    QCOMPARE(bar.textField()->text(), QStringLiteral("JR"));
    QCOMPARE(bar.textField()->selectedText(), QStringLiteral("JR"));
    QVERIFY(dialogs_->shown.isEmpty());
  }
};

QTEST_MAIN(TestUnit1Commands)
#include "tst_unit1_commands.moc"
