#pragma once
// The assembler object: the results of the last compile (listing, eight memory pages, origin)
// and the two-pass driver that makes them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceImage.h"
#include "LabelIndex.h"
#include "LineBytes.h"
#include "Listing.h"
#include "Pages.h"
#include "SourceSeams.h"

struct CompileState;

// What the writers and the front ends read; they never compile through it.
class Compiler {
 public:
  virtual ~Compiler() = default;
  virtual bool Compile(const SourceText& source, MessageLog& log) = 0;

  std::int32_t origin() const { return origin_; }
  int pageSize(int n) const { return static_cast<int>(pageBytes_[n].size()); }
  // No bounds check, as for the writers' contract: the caller keeps n in 0..7 and i below
  // pageSize(n).
  std::uint8_t pageByte(int n, int i) const { return pageBytes_[n][i]; }
  const std::vector<std::uint8_t>& pageBytes(int n) const { return pageBytes_[n]; }
  const Listing& listing() const { return listing_; }
  // Where each listing line's bytes went; one record per line after a successful compile.
  const LineBytesList& lineBytes() const { return lineBytes_; }
  // The number of the line a failed compile stopped at; 0 after a successful one.
  std::int32_t failedLine() const { return failedLine_; }
  // The log lines that line wrote, in Windows-1251, the closing "Строка N: ..." last.
  const std::vector<std::string>& failureMessages() const { return failureMessages_; }
  // Where the program starts: ORG, unless the source's END names another address.
  std::int32_t entry() const { return entry_.value_or(origin_); }
  // A code file's bytes when they are not page 2: sjasmplus writes them in the order made.
  const std::vector<std::uint8_t>* codeFileBytes() const {
    return codeFile_ ? &*codeFile_ : nullptr;
  }
  // The memory a DEVICE declared, which snapshots hold whole; nullptr without one.
  const DeviceImage* device() const { return device_ ? &*device_ : nullptr; }

 protected:
  std::int32_t origin_ = 0;
  std::array<std::vector<std::uint8_t>, PageCount> pageBytes_;
  Listing listing_;
  LineBytesList lineBytes_;
  std::int32_t failedLine_ = 0;
  std::vector<std::string> failureMessages_;
  std::optional<std::int32_t> entry_;
  std::optional<std::vector<std::uint8_t>> codeFile_;
  std::optional<DeviceImage> device_;
};

class MIRTCompiler : public Compiler {
 public:
  MIRTCompiler();
  bool Compile(const SourceText& source, MessageLog& log) override;

  // The hex text pass 2 gave page n.
  const std::string& pageHex(int n) const { return pageHex_[n]; }
  // The index of the listing's labels, for look-ups after a compile.
  const LabelIndex& labels() const { return labels_; }

 private:
  void ResetPages();
  // Pass 2: every line's hex text into its page. False after logging the line that failed.
  bool EncodeListing(CompileState& state);
  void BuildPageBytes();

  LabelIndex labels_;
  std::array<std::string, PageCount> pageHex_;
};
