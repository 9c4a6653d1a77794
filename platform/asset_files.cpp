// Finding and reading picture and sound files. A file is read whole, within a size cap,
// before our readers judge it; every failure is named once on standard error with the
// path as opened and the folder it was looked for in.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/internal.h"

namespace platform_internal {
namespace {

// False with the reason in `fault` when the file cannot be read, is not a regular file
// or is larger than `largest` bytes.
bool ReadAssetFile(const std::string& path, size_t largest, std::vector<uint8_t>& bytes,
                   std::string& fault) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fault = std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (!ok) {
    fault = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    fault = "not a regular file";
    ok = false;
  } else if (static_cast<uint64_t>(info.st_size) > largest) {
    fault = "larger than any asset the game takes";
    ok = false;
  }
  if (ok) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);  // a file that shrank while read is judged by what was read
  }
  close(fd);
  return ok;
}

std::string CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string("the current folder") : here.string();
}

}  // namespace

AssetLookup LookUpAsset(const char* path) {
  AssetLookup where;
  if (path == nullptr) return where;
  where.name = path;
  std::replace(where.name.begin(), where.name.end(), '\\', '/');
  where.path = where.name;
  std::error_code ec;
  if (!where.name.empty() && where.name[0] == '/') {
    where.folder = std::filesystem::path(where.name).parent_path().string();
    return where;
  }
  where.folder = CurrentFolder();
  if (std::filesystem::exists(where.name, ec)) return where;
  const std::string program = GetHooks().programFolder != nullptr ? GetHooks().programFolder() : "";
  if (!program.empty()) {
    const std::string beside = program + where.name;
    if (std::filesystem::exists(beside, ec)) {
      where.path = beside;
      where.folder = program;
    } else if (std::filesystem::path(program) != std::filesystem::path(where.folder + "/")) {
      where.folder += " and " + program;
    }
  }
  return where;
}

bool LoadAssetFile(const char* path, size_t largest, const AssetDecoder& decode) {
  if (path == nullptr) return false;
  const AssetLookup where = LookUpAsset(path);
  std::vector<uint8_t> bytes;
  std::string fault;
  if (!ReadAssetFile(where.path, largest, bytes, fault)) {
    ReportLoadFailure(where, fault);
    return false;
  }
  if (const char* bad = decode(bytes.data(), bytes.size())) {
    ReportLoadFailure(where, bad);
    return false;
  }
  return true;
}

void ReportLoadFailure(const AssetLookup& where, const std::string& fault) {
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(lock);
  if (!reported.insert(where.path).second) return;
  std::fprintf(stderr, "morvane: cannot load %s (looked for in %s): %s\n", where.name.c_str(),
               where.folder.c_str(), fault.c_str());
}

}  // namespace platform_internal
