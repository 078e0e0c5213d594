// How long the workbench takes to load a large source with its gutter, to edit it and to
// compile it.
// Runs headless: QT_QPA_PLATFORM defaults to offscreen here.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AssemblyHighlighter.h"
#include "Cp1251.h"
#include "DialogSeam.h"
#include "LineNumberGutter.h"
#include "Unit1.h"
#include "WorkbenchActions.h"

namespace {

// Answers every file dialog with one path, every unsaved-changes prompt with Discard and every
// other question with No.
class Answering : public QtDialogs {
 public:
  explicit Answering(QString file = {}) : path(std::move(file)) {}
  QString path;
  QString ExecuteFileDialog(QFileDialog&) override { return path; }
  SaveAnswer AskSaveChanges(QWidget*, const QString&, const QString&) override {
    return SaveAnswer::Discard;
  }
  bool AskQuestion(QWidget*, const QString&, const QString&, TwoAnswers) override { return false; }
};

QByteArray SourceBytes(int lines) {
  QByteArray text;
  for (int i = 0; i < lines; ++i) {
    text += "LABEL" + QByteArray::number(i) + "\tLD A,(IX+5)\t; \xEA\xEE\xEC\xEC\xE5\xED\xF2\r\n";
  }
  return text;
}

QString WriteSource(const QTemporaryDir& dir, int lines) {
  const QByteArray text = SourceBytes(lines);
  const QString path = dir.filePath(QStringLiteral("big%1.txt").arg(lines));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::abort();
  return path;
}

// The same source for a bare editor, which has no codec: one character per byte.
QString BareEditorText(int lines) {
  return QString::fromLatin1(SourceBytes(lines))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void BM_OpenSource(benchmark::State& state) {
  QTemporaryDir dir;
  Answering dialogs(WriteSource(dir, static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>(&dialogs);
    state.ResumeTiming();
    form->OpenSource();
    state.PauseTiming();
    if (form->Memo3()->gutterLineCount() != state.range(0))
      state.SkipWithError("gutter out of step");
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSource)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Open with the window on screen, painted once after the load: the time until the window is back
// in the event loop, usable. With `colours`, the lines in view are coloured by then; the rest
// wait for the idle slices, which no event loop runs here.
void OpenSourceShown(benchmark::State& state, bool colours) {
  QTemporaryDir dir;
  Answering dialogs(WriteSource(dir, static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>(&dialogs);
    form->Highlighter()->SetEnabled(colours);
    form->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form->OpenSource();
    form->repaint();
    state.PauseTiming();
    if (form->Memo3()->gutterLineCount() != state.range(0))
      state.SkipWithError("gutter out of step");
    form.reset();
    state.ResumeTiming();
  }
}

void BM_OpenSourceShown(benchmark::State& state) { OpenSourceShown(state, true); }
BENCHMARK(BM_OpenSourceShown)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenSourceShownPlain(benchmark::State& state) { OpenSourceShown(state, false); }
BENCHMARK(BM_OpenSourceShownPlain)->Arg(100000)->Unit(benchmark::kMillisecond);

// Open, then the event loop until the idle slices have coloured the last line too: all the
// highlighting's work, most of it done while the window is already usable.
void BM_OpenSourceColouredThrough(benchmark::State& state) {
  QTemporaryDir dir;
  Answering dialogs(WriteSource(dir, static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>(&dialogs);
    form->Highlighter()->SetEnabled(true);
    form->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form->OpenSource();
    form->repaint();
    const QTextBlock last = form->Memo2()->document()->lastBlock().previous();
    if (!last.layout()->formats().isEmpty()) {
      state.SkipWithError("the last line was coloured before the event loop ran");
      break;
    }
    QElapsedTimer clock;
    clock.start();
    while (last.layout()->formats().isEmpty()) {
      if (clock.elapsed() > 60000) {
        state.SkipWithError("the last line was never coloured");
        break;
      }
      QCoreApplication::processEvents();
    }
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSourceColouredThrough)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same text put into a bare editor: what the workbench adds (reading, decoding, the gutter)
// is the difference to BM_OpenSource.
void BM_BareEditorSetText(benchmark::State& state) {
  const QString text = BareEditorText(static_cast<int>(state.range(0)));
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

// The gutter's share of Open: its numbers for a text already in the editor.
void BM_FillGutter(benchmark::State& state) {
  QPlainTextEdit editor;
  editor.setPlainText(BareEditorText(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    auto gutter = std::make_unique<LineNumberGutter>(editor);
    state.ResumeTiming();
    gutter->UpdateGutter();
    state.PauseTiming();
    if (gutter->gutterLineCount() != state.range(0)) state.SkipWithError("gutter out of step");
    gutter.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillGutter)->Arg(100000)->Unit(benchmark::kMillisecond);

// One character typed into a loaded file: the line count stays, so the gutter is not touched.
// With `colours` (the window's start-up choice), the typed line is classified again.
void TypeInLargeSource(benchmark::State& state, bool colours) {
  QTemporaryDir dir;
  Answering dialogs(WriteSource(dir, 100000));
  TForm1 form(&dialogs);
  form.Highlighter()->SetEnabled(colours);
  form.OpenSource();
  QTextCursor cursor(form.Memo2()->document()->findBlockByNumber(50000));
  for (auto _ : state) cursor.insertText(QStringLiteral("x"));
}

void BM_TypeInLargeSource(benchmark::State& state) { TypeInLargeSource(state, true); }
BENCHMARK(BM_TypeInLargeSource)->Unit(benchmark::kMicrosecond);

void BM_TypeInPlainSource(benchmark::State& state) { TypeInLargeSource(state, false); }
BENCHMARK(BM_TypeInPlainSource)->Unit(benchmark::kMicrosecond);

// The same keystroke in a bare editor holding the same text.
void BM_TypeInBareEditor(benchmark::State& state) {
  QPlainTextEdit editor;
  editor.setPlainText(BareEditorText(100000));
  QTextCursor cursor(editor.document()->findBlockByNumber(50000));
  for (auto _ : state) cursor.insertText(QStringLiteral("x"));
}
BENCHMARK(BM_TypeInBareEditor)->Unit(benchmark::kMicrosecond);

// Deleting a block of 1000 lines removes the last 1000 numbers.
void BM_DeleteLinesInLargeSource(benchmark::State& state) {
  QTemporaryDir dir;
  Answering dialogs(WriteSource(dir, 100000));
  TForm1 form(&dialogs);
  form.OpenSource();
  for (auto _ : state) {
    state.PauseTiming();
    QTextCursor cursor(form.Memo2()->document()->findBlockByNumber(10000));
    cursor.setPosition(form.Memo2()->document()->findBlockByNumber(11000).position(),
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

// A key pressed in the editor, as the keyboard delivers it.
void PressKey(TForm1& form, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(form.Memo2(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QCoreApplication::sendEvent(form.Memo2(), &release);
}

// Empty when the number painted level with source line `line` (from 1) is that line's number;
// otherwise what went wrong.
const char* GutterLevelWithLine(const TForm1& form, int line) {
  if (form.Memo3()->verticalScrollBar()->value() != form.Memo2()->verticalScrollBar()->value()) {
    return "gutter scrolled apart from the editor";
  }
  const QRect place =
      form.Memo2()->cursorRect(QTextCursor(form.Memo2()->document()->findBlockByNumber(line - 1)));
  if (place.top() < 0 || place.bottom() > form.Memo2()->viewport()->height()) {
    return "line not in view";
  }
  const QString number =
      form.Memo3()->cursorForPosition(QPoint(1, place.center().y())).block().text();
  if (number != QString::number(line) + QLatin1Char(' ')) return "wrong number beside the line";
  return nullptr;
}

// From Open to the last line's number painted beside the last line after Ctrl+End: the gutter
// has to be filled and then follow the editor's jump.
void BM_OpenSourceJumpToEnd(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  Answering dialogs(WriteSource(dir, lines));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>(&dialogs);
    form->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form->OpenSource();
    PressKey(*form, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    form->repaint();
    state.PauseTiming();
    if (form->Memo3()->gutterLineCount() != lines) {
      state.SkipWithError("gutter out of step");
      break;
    }
    if (const char* error = GutterLevelWithLine(*form, lines)) {
      state.SkipWithError(error);
      break;
    }
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSourceJumpToEnd)->Arg(100000)->Unit(benchmark::kMillisecond);

// Ctrl+End alone in a loaded window: the gutter only has to scroll.
void BM_JumpToEndOfLargeSource(benchmark::State& state) {
  constexpr int lines = 100000;
  QTemporaryDir dir;
  Answering dialogs(WriteSource(dir, lines));
  TForm1 form(&dialogs);
  form.show();
  form.OpenSource();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    PressKey(form, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (const char* error = GutterLevelWithLine(form, 1)) {
      state.SkipWithError(error);
      break;
    }
    state.ResumeTiming();
    PressKey(form, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    form.repaint();
    state.PauseTiming();
    if (const char* error = GutterLevelWithLine(form, lines)) {
      state.SkipWithError(error);
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JumpToEndOfLargeSource)->Unit(benchmark::kMillisecond);

// A program of `lines` lines for the 128K machine: small routines with their comments and
// constants, filling the 16 KB pages one after the other from ORG #8000. Returns the log a
// successful compile shows: the progress lines and each page's length.
QString WriteProgram(const QTemporaryDir& dir, int lines, QString& path) {
  constexpr int pageLimit = 16384;
  constexpr int routineLines = 13;
  constexpr int routineBytes = 14;
  constexpr std::array<int, 8> pageOrder = {2, 0, 1, 3, 4, 5, 6, 7};
  std::array<int, 8> pageBytes{};
  std::size_t page = 0;
  QStringList source = {QStringLiteral("; Счётчики кадрового цикла"),
                        QStringLiteral("\tORG\t#8000")};
  for (int k = 0; source.size() + routineLines + 1 <= lines; ++k) {
    if (pageBytes[pageOrder[page]] + routineBytes > pageLimit) {
      if (++page == pageOrder.size()) std::abort();  // more lines than eight pages hold
      source << QStringLiteral("\tPAGE\t%1").arg(pageOrder[page]);
    }
    const QString n = QString::number(k);
    source.append({
        QStringLiteral("; Счётчик %1: один шаг, по пределу сброс").arg(n),
        QStringLiteral("; Вход: IX - блок счётчиков; выход: A - новое значение"),
        QStringLiteral("; Портит: F"),
        QStringLiteral("STEP%1\tEQU\t%2+1").arg(n).arg(k % 50),
        QStringLiteral("LIMIT%1\tEQU\tSTEP%1+#10").arg(n),
        QStringLiteral("TICK%1\tLD\tA,(IX+5)\t; текущее значение").arg(n),
        QStringLiteral("\tADD\tA,STEP%1").arg(n),
        QStringLiteral("\tCP\tLIMIT%1").arg(n),
        QStringLiteral("\tJR\tC,DONE%1\t; ещё не предел").arg(n),
        QStringLiteral("\tXOR\tA"),
        QStringLiteral("DONE%1\tLD\t(IX+5),A").arg(n),
        QStringLiteral("\tRET"),
        QString(),
    });
    pageBytes[pageOrder[page]] += routineBytes;
  }
  while (source.size() < lines) source << QStringLiteral("; конец");
  const std::string text =
      Cp1251FromUtf8(source.join(QStringLiteral("\r\n")).toStdString() + "\r\n");
  path = dir.filePath(QStringLiteral("program%1.txt").arg(lines));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size())) {
    std::abort();
  }
  QStringList log = {QStringLiteral("Старт компиляции"),
                     QStringLiteral("Построение таблицы меток"),
                     QStringLiteral("Таблица меток создана"),
                     QStringLiteral("Старт создания HEX кода"),
                     QStringLiteral("Код создан"),
                     QStringLiteral("Создание бинарного кода")};
  for (const int size : pageBytes) log << QStringLiteral("Код создан. Длина %1 байт").arg(size);
  return log.join(QLatin1Char('\n'));
}

// The Compile button on a large program, until the log it writes is painted.
void BM_CompileLargeSource(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  Answering dialogs;
  const QString expectedLog = WriteProgram(dir, lines, dialogs.path);
  TForm1 form(&dialogs);
  form.show();
  form.OpenSource();
  QCoreApplication::processEvents();
  if (form.Memo3()->gutterLineCount() != lines) state.SkipWithError("source not loaded");
  QAction* compile = Action(form, "ToolButton5");
  for (auto _ : state) {
    compile->trigger();
    QCoreApplication::processEvents();
    form.repaint();
    state.PauseTiming();
    if (form.Memo1()->toPlainText() != expectedLog) {
      const std::string error =
          "compile log differs:\n" + form.Memo1()->toPlainText().toStdString();
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_CompileLargeSource)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CreateWindow(benchmark::State& state) {
  Answering dialogs;
  for (auto _ : state) {
    TForm1 form(&dialogs);
    benchmark::DoNotOptimize(form.Memo2());
  }
}
BENCHMARK(BM_CreateWindow)->Unit(benchmark::kMillisecond);

// The console's report, keeping each benchmark's wall and CPU time per iteration (the medians
// over repetitions) for the ratios the workbench is held to.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      Times& times = times_[run.run_name.function_name];
      if (run.run_type == Run::RT_Iteration) {
        times.wall.runs.push_back(run.GetAdjustedRealTime() / unit);
        times.cpu.runs.push_back(run.GetAdjustedCPUTime() / unit);
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times.wall.median = run.GetAdjustedRealTime() / unit;
        times.cpu.median = run.GetAdjustedCPUTime() / unit;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // One line for a ratio whose two benchmarks both ran: the two wall times, their ratio and
  // whether it is within the goal; the ratio of CPU times beside it, which a busy machine
  // disturbs less.
  void PrintRatio(const char* what, const std::string& measured, const std::string& bare,
                  double scale, const char* unit) {
    constexpr double Goal = 1.5;
    const double a = Median(times_[measured].wall);
    const double b = Median(times_[bare].wall);
    const double cpuA = Median(times_[measured].cpu);
    const double cpuB = Median(times_[bare].cpu);
    if (a <= 0 || b <= 0 || cpuB <= 0) return;
    char line[300];
    std::snprintf(line, sizeof line,
                  "%s: %.1f %s / %.1f %s = %.2f (CPU time %.2f); goal at most %.1f: %s\n", what,
                  a * scale, unit, b * scale, unit, a / b, cpuA / cpuB, Goal,
                  a / b <= Goal ? "met" : "NOT met");
    GetOutputStream() << line << std::flush;
  }

 private:
  struct Clock {
    std::vector<double> runs;
    double median = 0;  // the repetitions' own, when they were reported as aggregates
  };
  struct Times {
    Clock wall;
    Clock cpu;
  };

  static double Median(Clock& clock) {
    if (clock.median > 0 || clock.runs.empty()) return clock.median;
    std::vector<double>& runs = clock.runs;
    std::sort(runs.begin(), runs.end());
    const std::size_t middle = runs.size() / 2;
    return runs.size() % 2 != 0 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2;
  }

  std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Open 100,000 lines highlighted / bare editor's setText",
                      "BM_OpenSourceShown", "BM_BareEditorSetText", 1e3, "ms");
  reporter.PrintRatio("Keystroke in the highlighted source / in the bare editor",
                      "BM_TypeInLargeSource", "BM_TypeInBareEditor", 1e6, "us");
  benchmark::Shutdown();
  return 0;
}
