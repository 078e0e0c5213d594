// Every file the windows write (source Save and Save as, Save code, Save TAP, Save SNA, Save
// Z80, Save listing, Save symbols, the sprite converter's DEFB file) aimed where it cannot go: a
// folder that is not writable, a full disk, a path that is a directory. Each time the user sees
// one error naming the file and the system's reason, the file that was there keeps every byte, no
// temporary file is left, and the window's state is what it was before the command.
#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "../WriteFaults.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowTest.h"
#include "WorkbenchActions.h"

namespace {

namespace fs = std::filesystem;
using namespace write_faults;

enum class Fault { ReadOnlyFolder, FullDisk, Directory };
enum class Command { Save, SaveAs, SaveCode, SaveTAP, SaveSNA, SaveZ80, SaveListing, SaveSymbols };

// Indexed by Command: the row's name, the file aimed at, the menu command.
struct WorkbenchWrite {
  const char* name;
  const char* target;
  const char* action;
};
const WorkbenchWrite Writes[] = {{"Save", "demo.txt", "Save1"},
                                 {"Save as", "other.txt", "s1"},
                                 {"Save code", "code.bin", "Savebytes1"},
                                 {"Save TAP", "code.tap", "SaveTAP1"},
                                 {"Save SNA", "code.sna", "SaveSNA1"},
                                 {"Save Z80", "code.z80", "SaveZ801"},
                                 {"Save listing", "code.lst", "SaveListing1"},
                                 {"Save symbols", "code.sym", "SaveSymbols1"}};

const std::string Previous = "the file saved before, which must survive\r\n";

// Puts the target in place as the fault needs it and keeps the fault alive.
class Arranged {
 public:
  Arranged(Fault fault, const fs::path& root, const std::string& name) : fault_(fault) {
    folder_ = root / "target";
    fs::create_directory(folder_);
    target_ = folder_ / name;
    switch (fault) {
      case Fault::ReadOnlyFolder:
        WriteAll(target_, Previous);
        break;
      case Fault::FullDisk:
        full_.emplace(folder_, name, Previous);
        break;
      case Fault::Directory:
        fs::create_directory(target_);
        WriteAll(target_ / "inside.txt", Previous);
        break;
    }
    before_ = Entries(folder_);
  }

  // The read-only folder is applied last, after the window has read what it needs.
  bool Apply() {
    if (fault_ == Fault::ReadOnlyFolder) {
      readOnly_.emplace(folder_);
      return readOnly_->Holds();
    }
    if (fault_ == Fault::FullDisk) return full_->Holds();
    return true;
  }

  int ExpectedError() const {
    switch (fault_) {
      case Fault::ReadOnlyFolder:
        return EACCES;
      case Fault::FullDisk:
        return full_->ExpectedError();
      case Fault::Directory:
        return EISDIR;
    }
    return 0;
  }

  // What was there is there still, and nothing was added beside it.
  bool Intact() const {
    if (Entries(folder_) != before_) return false;
    if (fault_ == Fault::Directory) {
      return fs::is_directory(target_) && ReadAll(target_ / "inside.txt") == Previous;
    }
    return ReadAll(target_) == Previous;
  }

  // Turns a file the window has opened into a directory of the same name.
  void ReplaceByDirectory() {
    fs::remove(target_);
    fs::create_directory(target_);
    WriteAll(target_ / "inside.txt", Previous);
    before_ = Entries(folder_);
  }

  const fs::path& Target() const { return target_; }
  QString TargetPath() const { return QString::fromStdString(target_.string()); }

 private:
  Fault fault_;
  fs::path folder_;
  fs::path target_;
  std::set<std::string> before_;
  std::optional<FullFilesystem> full_;
  std::optional<ReadOnlyFolder> readOnly_;
};

QString ReasonText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Command)

class TestWriteFaults : public WindowTest {
  Q_OBJECT

 private:
  fs::path Root() const { return Folder().toStdString(); }

  static void ExpectOneError(const ScriptedDialogs& dialogs, const QString& path, int error) {
    QStringList errors;
    for (const auto& shown : dialogs.shown) {
      if (shown.kind == QLatin1String("error")) errors << shown.text;
      QVERIFY2(shown.kind != QLatin1String("message"), qPrintable(shown.text));
    }
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QFileInfo(path).fileName()), qPrintable(errors[0]));
    QVERIFY2(errors[0].contains(ReasonText(error)), qPrintable(errors[0]));
  }

 private slots:
  void workbenchWritesFail_data();
  void workbenchWritesFail();
  void spriteFileWriteFails_data();
  void spriteFileWriteFails();
};

namespace {

// One row "<what>, <fault>" per fault: the given cells, then the fault.
template <typename... Cells>
void AddFaultRows(const char* what, const Cells&... cells) {
  const std::pair<const char*, Fault> faults[] = {{"read-only folder", Fault::ReadOnlyFolder},
                                                  {"full disk", Fault::FullDisk},
                                                  {"directory", Fault::Directory}};
  for (const auto& [name, fault] : faults) {
    (QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(what, name))) << ... << cells) << fault;
  }
}

}  // namespace

void TestWriteFaults::workbenchWritesFail_data() {
  QTest::addColumn<Command>("command");
  QTest::addColumn<Fault>("fault");
  for (int i = 0; i < int(std::size(Writes)); ++i) AddFaultRows(Writes[i].name, Command(i));
}

void TestWriteFaults::workbenchWritesFail() {
  QFETCH(Command, command);
  QFETCH(Fault, fault);
  const WorkbenchWrite& write = Writes[static_cast<int>(command)];

  ScriptedDialogs dialogs;
  TForm1 form(&dialogs);
  Arranged arranged(fault, Root(), write.target);

  // The window's state before the command: a source file of its own, edited, and compiled.
  const QString own = QString::fromStdString((Root() / "own.txt").string());
  if (command == Command::Save) {
    // Save writes to the file the window has open: open the target itself.
    if (fault == Fault::Directory) {
      fs::remove_all(arranged.Target());
      WriteAll(arranged.Target(), Previous);
    }
    dialogs.files << arranged.TargetPath();
    Action(form, "Load1")->trigger();
    if (fault == Fault::Directory) arranged.ReplaceByDirectory();
  } else {
    WriteAll(own.toStdString(), "");
    dialogs.files << own;
    Action(form, "Load1")->trigger();
  }
  QCOMPARE(dialogs.Kinds(), QStringList{"file"});
  // A label, so the symbol file is not empty: an empty file fits even a full disk.
  form.Memo2()->setPlainText(QStringLiteral(" ORG 32768\nSTART LD A,2\n OUT (254),A\n RET"));
  Action(form, "Compile1")->trigger();
  const QString log = form.Memo1()->toPlainText();
  QVERIFY(log.endsWith(QStringLiteral("Код создан. Длина 0 байт")));
  const QString fileName = form.fileName();
  const QString caption = form.windowTitle();
  QVERIFY(form.isModified());
  QVERIFY(caption.endsWith(QLatin1Char('*')));
  const QString text = form.Memo2()->toPlainText();
  const std::vector<std::uint8_t> code = BuildCode(AssemblerObject()).bytes;
  QCOMPARE(code.size(), std::size_t{5});

  QVERIFY(arranged.Apply());
  dialogs.shown.clear();
  // Save goes to the open file; the others ask where.
  if (command != Command::Save) dialogs.files << arranged.TargetPath();
  Action(form, write.action)->trigger();

  ExpectOneError(dialogs, arranged.TargetPath(), arranged.ExpectedError());
  QVERIFY(arranged.Intact());
  // Nothing of the window changed: file name, modified flag, caption, text, log, assembled code.
  QCOMPARE(form.fileName(), fileName);
  QVERIFY(form.isModified());
  QCOMPARE(form.windowTitle(), caption);
  QCOMPARE(form.Memo2()->toPlainText(), text);
  QCOMPARE(form.Memo1()->toPlainText(), log);
  QCOMPARE(BuildCode(AssemblerObject()).bytes, code);
}

void TestWriteFaults::spriteFileWriteFails_data() {
  QTest::addColumn<Fault>("fault");
  AddFaultRows("DEFB file");
}

void TestWriteFaults::spriteFileWriteFails() {
  QFETCH(Fault, fault);
  ScriptedDialogs dialogs;
  QPlainTextEdit editor;
  editor.setPlainText(QStringLiteral(" NOP"));
  TForm2 form(dialogs, editor);
  Arranged arranged(fault, Root(), "sprite.txt");
  QVERIFY(arranged.Apply());

  dialogs.files << arranged.TargetPath();
  QTest::mouseClick(form.Button2(), Qt::LeftButton);

  ExpectOneError(dialogs, arranged.TargetPath(), arranged.ExpectedError());
  QVERIFY(arranged.Intact());
  QCOMPARE(editor.toPlainText(), QStringLiteral(" NOP"));
  QVERIFY(!editor.document()->isModified());
}

QTEST_MAIN(TestWriteFaults)
#include "tst_write_faults.moc"
