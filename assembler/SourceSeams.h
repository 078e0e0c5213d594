#pragma once
// The assembler's only contact with the outside: a source to read and a log to write.
// Both speak Windows-1251 bytes; the workbench and the CLI convert at their edge.

#include <string>
#include <string_view>

class SourceText {
 public:
  virtual ~SourceText() = default;
  virtual int LineCount() const = 0;
  // Line i, counted from 0.
  virtual std::string Line(int i) const = 0;
  // Line i for a reader that only looks at it: a source that holds its text can lend a view
  // instead of a copy. The view may point into `scratch` and lasts until the next call with it.
  virtual std::string_view LineView(int i, std::string& scratch) const {
    scratch = Line(i);
    return scratch;
  }
};

class MessageLog {
 public:
  virtual ~MessageLog() = default;
  virtual void Clear() = 0;
  virtual void Append(std::string_view line) = 0;
};
