#include "shell/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

struct SaveWriteResult {
  bool ok;
  int error;                     // errno of the failure
  const char* reason = nullptr;  // in its place where errno has no word for it
};

constexpr size_t kKeyMapOffset = 16;
constexpr size_t kKeyMapSize = 32;

int16_t Read16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

int32_t Read32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) |
                              (static_cast<uint32_t>(p[3]) << 24));
}

void Write16(uint8_t* p, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
}

void Write32(uint8_t* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  errno = 0;
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

size_t ReadUpTo(int fd, uint8_t* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

SaveWriteResult WriteInPlace(const std::string& target, const SaveBytes& bytes) {
  const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {false, errno};
  // Write before cutting, so a longer old file loses only what follows the record.
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ftruncate(fd, bytes.size()) == 0 &&
            fsync(fd) == 0;
  int error = ok ? 0 : (errno != 0 ? errno : EIO);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return {ok, error};
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string SettingsFileTarget(const char* path) {
  // A link is written through, so it stays a link: follow it (and any link it names).
  std::string target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::string next(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(target.c_str(), next.data(), next.size());
    if (n < 0 || static_cast<size_t>(n) >= next.size()) return target;
    next.resize(static_cast<size_t>(n));
    if (next.empty() || next[0] != '/') {
      const size_t slash = target.rfind('/');
      if (slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    }
    target = next;
  }
  return target;  // a loop of links: the write fails on it with the reason
}

SaveWriteResult WriteRecord(const SaveBytes& bytes, const char* path) {
  const std::string target = SettingsFileTarget(path);
  // A file that exists but may not be written is left alone, as a direct write would.
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return {false, 0, "not a regular file"};
  // A file start-up could not read may hold the player's key maps: a save of the
  // defaults plus one change must not replace it.
  if (exists) {
    const int probe = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return {false, 0, "the file was kept because it could not be read"};
    close(probe);
  }
  if (exists && access(target.c_str(), W_OK) != 0) return {false, errno};
  if (!exists && errno != ENOENT) return {false, errno};

  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    const int error = errno;
    // No room for a temporary beside it (a folder we may not write in): the old way,
    // straight into the file, still keeps the change.
    if (exists) return WriteInPlace(target, bytes);
    return {false, error};
  }
  bool ok = fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode()) == 0;
  ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  int error = ok ? 0 : (errno != 0 ? errno : EIO);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) unlink(temporary.c_str());
  return {ok, error};
}

}  // namespace

bool DecodeSaveRecord(const uint8_t* bytes, size_t size, SaveRecord& record) {
  if (bytes == nullptr || size < kSaveRecordSize || Read16(bytes) != kSaveRecordTag) return false;
  record.tag = Read16(bytes);
  record.difficulty = Read16(bytes + 2);
  record.windowScale = Read16(bytes + 4);
  record.cpuDialogue = Read16(bytes + 6);
  record.showShadows = Read16(bytes + 8);
  record.showDamage = Read16(bytes + 10);
  record.reserved = 0;
  for (int p = 0; p < 4; ++p) {
    for (int b = 0; b < 8; ++b) {
      record.keyMaps[p].buttonBits[b] = Read32(bytes + kKeyMapOffset + kKeyMapSize * p + 4 * b);
    }
  }
  return true;
}

SaveBytes EncodeSaveRecord(const SaveRecord& record) {
  SaveBytes bytes{};
  Write16(&bytes[0], record.tag);
  Write16(&bytes[2], record.difficulty);
  Write16(&bytes[4], record.windowScale);
  Write16(&bytes[6], record.cpuDialogue);
  Write16(&bytes[8], record.showShadows);
  Write16(&bytes[10], record.showDamage);
  // bytes 12 to 15 stay zero
  for (int p = 0; p < 4; ++p) {
    for (int b = 0; b < 8; ++b) {
      Write32(&bytes[kKeyMapOffset + kKeyMapSize * p + 4 * b], record.keyMaps[p].buttonBits[b]);
    }
  }
  return bytes;
}

SaveRecord MakeSaveRecord(const GameSettings& settings) {
  SaveRecord record;
  record.tag = kSaveRecordTag;
  record.difficulty = settings.difficulty;
  record.windowScale = settings.windowScale;
  record.cpuDialogue = settings.cpuDialogue;
  record.showShadows = settings.showShadows;
  record.showDamage = settings.showDamage;
  record.reserved = 0;
  for (int16_t p = 0; p < 4; ++p) CopyKeyMap(record.keyMaps[p], settings, p);
  return record;
}

void ApplySaveRecord(const SaveRecord& record, GameSettings& settings, double& startupScale) {
  settings.difficulty = record.difficulty;
  settings.windowScale = record.windowScale;
  settings.cpuDialogue = record.cpuDialogue;
  settings.showShadows = record.showShadows;
  settings.showDamage = record.showDamage;
  for (int p = 0; p < 4; ++p) settings.keyMaps[p] = record.keyMaps[p];
  startupScale = record.windowScale;
}

bool KeyMapIsSound(const KeyMap& map) {
  for (const int32_t bits : map.buttonBits) {
    const auto bit = static_cast<uint32_t>(bits);
    const bool single = bit != 0 && (bit & (bit - 1)) == 0;
    if (!single || (bit & static_cast<uint32_t>(kPadBitsReported)) == 0) return false;
  }
  return true;
}

bool ReadSettingsBytes(const uint8_t* bytes, size_t size, GameSettings& settings,
                       double& startupScale, const char* name) {
  SaveRecord record;
  if (!DecodeSaveRecord(bytes, size, record)) return false;
  // The record is otherwise taken as it stands, but a map with a button on no bit, on
  // several bits or on a bit no pad reports leaves that button dead with nothing on
  // screen to say why: that player starts from the default map instead.
  const GameSettings defaults;
  for (int p = 0; p < 4; ++p) {
    if (KeyMapIsSound(record.keyMaps[p])) continue;
    record.keyMaps[p] = defaults.keyMaps[p];
    if (name != nullptr) {
      std::fprintf(stderr, "morvane: player %d's button map in %s is damaged; the default map is used\n",
                   p + 1, name);
    }
  }
  ApplySaveRecord(record, settings, startupScale);
  return true;
}

bool ReadSettingsFile(GameSettings& settings, double& startupScale, const char* path) {
  // Read and write together: a file that cannot be written is not taken either. Only a
  // regular file is read: a FIFO or a device would hold start-up in the read.
  struct stat info {};
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const int fd = open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  SaveBytes bytes{};
  size_t got = 0;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ReadUpTo(fd, bytes.data(), bytes.size());
  close(fd);
  return ReadSettingsBytes(bytes.data(), got, settings, startupScale, path);
}

bool WriteSettingsFile(const GameSettings& settings, const char* path) {
  const SaveWriteResult result = WriteRecord(EncodeSaveRecord(MakeSaveRecord(settings)), path);
  if (!result.ok) {
    std::fprintf(stderr, "morvane: the settings were not saved to %s: %s\n", path,
                 result.reason != nullptr ? result.reason : std::strerror(result.error));
  }
  return result.ok;
}

