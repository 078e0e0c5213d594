#pragma once
// The assembler's only contact with the outside: a source to read and a log to write.
// Both speak Windows-1251 bytes; the workbench and the CLI convert at their edge.

#include <memory>
#include <string_view>

class SourceText {
 public:
  virtual ~SourceText() = default;
  virtual int LineCount() const = 0;
  // Line i, counted from 0, lent for as long as the source lives.
  virtual std::string_view LineView(int i) const = 0;
  // The same lines, kept where LineView lent them for as long as the handle lives, so that a
  // listing can split its lines again and point into them rather than copy them; null where a
  // source cannot.
  virtual std::shared_ptr<const SourceText> LastingText() const { return nullptr; }
};

class MessageLog {
 public:
  virtual ~MessageLog() = default;
  virtual void Clear() = 0;
  virtual void Append(std::string_view line) = 0;
};
