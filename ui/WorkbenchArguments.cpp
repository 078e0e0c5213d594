/*
 * Reads the command line after the program name: "--" ends options, "--dialect" takes the next
 * argument as a dialect name, and any other argument is taken as the single file. The first error
 * stops the parse and clears the file and dialect, so a bad line applies neither.
 */
#include "WorkbenchArguments.h"

WorkbenchArguments ParseWorkbenchArguments(const QStringList& arguments) {
  WorkbenchArguments parsed;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (!optionsEnded && argument == QLatin1String("--dialect")) {
      // value() gives an empty string past the end, where i then equals size, e.g. "zxmirt
      // --dialect" gives the missing-value message.
      const QString name = arguments.value(++i);
      parsed.dialect = DialectByName(name.toStdString());
      if (!parsed.dialect) {
        parsed.error =
            i < arguments.size()
                ? QStringLiteral("unknown dialect '%1' (classic, pasmo or sjasmplus)").arg(name)
                : QStringLiteral("'--dialect' needs a value");
        break;
      }
    } else if (!optionsEnded && argument.startsWith(QLatin1Char('-'))) {
      parsed.error = QStringLiteral("unknown option '%1'").arg(argument);
      break;
    } else if (!parsed.file.isEmpty()) {
      parsed.error =
          QStringLiteral("more than one file given ('%1', '%2')").arg(parsed.file, argument);
      break;
    } else if (argument.isEmpty()) {
      parsed.error = QStringLiteral("an empty file name given");
      break;
    } else {
      parsed.file = argument;
    }
  }
  if (!parsed.error.isEmpty()) {
    parsed.file.clear();
    parsed.dialect.reset();
  }
  return parsed;
}
