#pragma once
// Ways to make a file write fail that hold for root as well (CI runs as root, and root passes
// every permission bit). Shared by the fault tests of the writers, the windows and the CLI.
//
// - ReadOnlyFolder: the folder loses its write bits, and this thread gives up root's override
//   of permission bits (CAP_DAC_OVERRIDE) while the object lives.
// - FullFilesystem: a small tmpfs mounted over a folder in a mount namespace of this process
//   alone, filled up to its last page; where mounting is not allowed, the process's file-size
//   limit stands in for the full disk (the write then fails with "File too large").
// - a path that is a directory, a path below a regular file, and /dev/full.
// Linux only.

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace write_faults {

namespace fs = std::filesystem;

inline std::string Reason(int error) { return std::strerror(error); }

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every name in `folder`, so a temporary file left behind shows up.
inline std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

constexpr std::uint32_t PermissionOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Sets or clears root's permission override in this thread's effective capabilities. Threads
// have capabilities of their own, so only the calling thread (the test's) is affected.
inline bool SetPermissionOverride(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  if (on) {
    data[0].effective |= data[0].permitted & PermissionOverrides;
  } else {
    data[0].effective &= ~PermissionOverrides;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

// For a child process before it runs another program: a program started by root gets every
// capability of the bounding set back, so the override must leave that set. Needs root; for
// any other user the permission bits already hold.
inline void DropPermissionOverrideForPrograms() {
  if (geteuid() != 0) return;
  prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    dropped_ = SetPermissionOverride(false);
  }
  ~ReadOnlyFolder() {
    if (dropped_) SetPermissionOverride(true);
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // A file can really not be created there (checked, not assumed).
  bool Holds() const {
    const fs::path probe = folder_ / ".probe";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) return errno == EACCES;
    std::fclose(file);
    fs::remove(probe);
    return false;
  }

 private:
  fs::path folder_;
  bool dropped_ = false;
};

// Mounts a tmpfs of `bytes` over `folder` in this process's own mount namespace (made the
// first time), so nothing outside the process ever sees it. Empty on success, else the reason.
inline std::string MountSmallFilesystem(const fs::path& folder, std::size_t bytes) {
  static bool privateNamespace = false;
  if (!privateNamespace) {
    if (unshare(CLONE_NEWNS) != 0) return "unshare: " + Reason(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return "mount --make-rprivate: " + Reason(errno);
    }
    privateNamespace = true;
  }
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return "mount tmpfs: " + Reason(errno);
  }
  return {};
}

// Fills what is left of the filesystem holding `folder` with one file named `name`.
inline void FillUp(const fs::path& folder, const std::string& name) {
  std::FILE* file = std::fopen((folder / name).c_str(), "wb");
  if (file == nullptr) return;
  std::setvbuf(file, nullptr, _IONBF, 0);
  const std::vector<char> block(4096, 'f');
  while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
  }
  // Partial pages: one byte at a time until not even that fits.
  while (std::fwrite(block.data(), 1, 1, file) == 1) {
  }
  std::fclose(file);
}

// A device that takes no byte, like /dev/full. Root gets a node of its own in `folder`, so a
// writer that wrongly renamed over its target would replace that node and not the system's;
// anyone else uses /dev/full, which only root could replace.
inline fs::path AlwaysFullDevice(const fs::path& folder) {
  const fs::path node = folder / "full";
  if (geteuid() == 0 && mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) return node;
  return "/dev/full";
}

// A folder on a full filesystem, or, where no filesystem may be mounted, a file-size limit
// of zero for the process (and the programs it starts). `ExpectedError` says which of the two
// the write will meet.
class FullFilesystem {
 public:
  // `folder` must exist and be empty; the file `keepName` is written into it before it fills
  // up, as the file a failed save must leave whole.
  FullFilesystem(fs::path folder, const std::string& keepName, const std::string& keepBytes)
      : folder_(std::move(folder)) {
    mountError_ = MountSmallFilesystem(folder_, 256 * 1024);
    mounted_ = mountError_.empty();
    WriteAll(folder_ / keepName, keepBytes);
    if (mounted_) {
      FillUp(folder_, "filler");
    } else {
      // Not one more byte may be written to any file.
      getrlimit(RLIMIT_FSIZE, &saved_);
      rlimit limited = saved_;
      limited.rlim_cur = 0;
      previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
      limited_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
  }
  ~FullFilesystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    if (limited_) {
      setrlimit(RLIMIT_FSIZE, &saved_);
      std::signal(SIGXFSZ, previousHandler_);
    }
  }
  FullFilesystem(const FullFilesystem&) = delete;
  FullFilesystem& operator=(const FullFilesystem&) = delete;

  bool Mounted() const { return mounted_; }
  bool Holds() const { return mounted_ || limited_; }
  int ExpectedError() const { return mounted_ ? ENOSPC : EFBIG; }
  // Why no filesystem was mounted, for the test log.
  const std::string& MountError() const { return mountError_; }

 private:
  fs::path folder_;
  std::string mountError_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace write_faults
