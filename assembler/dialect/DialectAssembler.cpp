#include "DialectAssembler.h"

#include <algorithm>
#include <filesystem>

#include "DialectPass.h"

DialectAssembler::DialectAssembler(const DialectOptions& options, FileReader& reader)
    : options_(options), reader_(reader) {}

DialectAssembler::~DialectAssembler() = default;

bool DialectAssembler::Assemble(const SourceText& source, const std::string& mainPath,
                                const std::string& mainName) {
  files_.clear();
  fileIndex_.clear();
  fileNames_.clear();
  symbols_.Reset();
  mainSaved_ = !mainPath.empty();
  mainFolder_ = FolderOf(mainPath);

  File& main = files_.emplace_back();
  main.path = mainPath;
  main.lines.reserve(static_cast<std::size_t>(source.LineCount()));
  for (int i = 0; i < source.LineCount(); ++i)
    main.lines.push_back({source.LineView(i), {0, i + 1}});
  fileNames_.push_back(mainName);
  if (mainSaved_) {
    std::error_code error;
    fileIndex_[std::filesystem::weakly_canonical(mainPath, error).string()] = 0;
  }

  symbols_.Reserve(static_cast<std::size_t>(source.LineCount()));
  for (pass_ = 1; pass_ <= MaxPasses; ++pass_) {
    memory_.Reset();
    diagnostics_.clear();
    listing_.clear();
    saves_.clear();
    displayed_.clear();
    start_.reset();
    firstOrigin_.reset();
    symbols_.StartPass();
    Pass pass(*this);
    pass.Run(0);
    std::string changed;
    const bool settled = pass_ == 1 ? !pass.HasUnknown() : symbols_.Settled(changed);
    if (settled) break;
    if (pass_ == MaxPasses) {
      diagnostics_.push_back({{0, 0}, DialectMessage(DialectText::UnsettledSymbol, {changed})});
    }
  }
  if (pass_ > MaxPasses) pass_ = MaxPasses;
  return std::none_of(diagnostics_.begin(), diagnostics_.end(),
                      [](const Diagnostic& d) { return !d.warning; });
}

int DialectAssembler::LoadFile(const std::string& path, std::string& error) {
  std::error_code code;
  const std::string key = std::filesystem::weakly_canonical(path, code).string();
  if (const auto it = fileIndex_.find(key); it != fileIndex_.end()) return it->second;
  std::string bytes;
  if (!reader_.Read(path, bytes, error)) return -1;
  const SourceEncoding encoding = DetectSourceEncoding(bytes);
  DecodeToCp1251(bytes, encoding);
  File& file = files_.emplace_back();
  file.path = path;
  file.text = std::make_unique<SourceLines>(std::move(bytes));
  const int index = static_cast<int>(files_.size() - 1);
  for (int i = 0; i < file.text->LineCount(); ++i) {
    file.lines.push_back({file.text->LineView(i), {index, i + 1}});
  }
  fileNames_.push_back(path);
  fileIndex_[key] = index;
  return index;
}

std::string_view DialectAssembler::SourceLine(int file, int line) const {
  if (file < 0 || static_cast<std::size_t>(file) >= files_.size()) return {};
  const Lines& lines = files_[static_cast<std::size_t>(file)].lines;
  if (line < 1 || static_cast<std::size_t>(line) > lines.size()) return {};
  return lines[static_cast<std::size_t>(line - 1)].text;
}
