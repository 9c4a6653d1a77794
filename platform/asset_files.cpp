// Reading picture and sound files before SDL decodes them. SDL sizes its buffers from
// what a header claims, so a few hundred damaged bytes could make it allocate and zero
// gigabytes; the header is checked against the file's own size first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/internal.h"

namespace platform_internal {
namespace {

uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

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

}  // namespace

const char* BmpHeaderFault(const uint8_t* data, size_t size) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') return "not a BMP picture";
  const uint32_t headerSize = Le32(data + 14);
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0;
  if (headerSize == 12) {
    if (size < 26) return "its header is cut short";
    width = Le16(data + 18);
    height = Le16(data + 20);
    bits = Le16(data + 24);
  } else if (headerSize >= 40) {
    if (size < 14 + 40) return "its header is cut short";
    width = static_cast<int32_t>(Le32(data + 18));
    height = static_cast<int32_t>(Le32(data + 22));
    bits = Le16(data + 28);
    compression = Le32(data + 30);
  } else {
    return "an unknown BMP header";
  }
  if (height < 0) height = -height;  // rows stored from the top
  if (width <= 0 || height == 0) return "it has no size";
  if (width > kLargestPicture || height > kLargestPicture) return "wider or taller than 4,096";
  const uint64_t pixelsAt = Le32(data + 10);
  if (pixelsAt > size) return "its pixel data lies past the end of the file";
  constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
      return "an unknown pixel depth";
    }
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (rowBytes * static_cast<uint64_t>(height) > size - pixelsAt) {
      return "its pixel data cannot fit in the file";
    }
  } else if (compression == kRle8 || compression == kRle4) {
    if (pixelsAt >= size) return "its pixel data lies past the end of the file";
  }
  return nullptr;  // anything else is SDL's to judge
}

const char* WavChunkFault(const uint8_t* data, size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return "not a RIFF WAVE sound";
  }
  // Every chunk up to the sound data must lie inside the file.
  size_t at = 12;
  while (size - at >= 8) {
    const uint64_t length = Le32(data + at + 4);
    if (length > size - at - 8) {
      return std::memcmp(data + at, "data", 4) == 0 ? "its sound data claims more than the file holds"
                                                    : "a chunk claims more than the file holds";
    }
    if (std::memcmp(data + at, "data", 4) == 0) return nullptr;
    at += 8 + static_cast<size_t>(length) + (length & 1);
    if (at > size) break;
  }
  return "it has no sound data";
}

bool ReadCheckedAsset(const char* path, size_t largest, HeaderCheck check,
                      std::vector<uint8_t>& bytes) {
  std::string fault;
  if (!ReadAssetFile(ResolveAssetPath(path), largest, bytes, fault)) {
    ReportLoadFailure(path, fault);
    return false;
  }
  if (const char* bad = check(bytes.data(), bytes.size())) {
    ReportLoadFailure(path, bad);
    return false;
  }
  return true;
}

void ReportLoadFailure(const char* path, const std::string& fault) {
  static std::mutex lock;
  static std::set<std::string> reported;
  const std::string name = path != nullptr ? path : "(no name)";
  std::lock_guard<std::mutex> guard(lock);
  if (!reported.insert(name).second) return;
  std::fprintf(stderr, "morvane: cannot load %s: %s\n", name.c_str(), fault.c_str());
}

}  // namespace platform_internal
