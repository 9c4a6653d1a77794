#include "shell/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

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
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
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

bool ReadSettingsBytes(const uint8_t* bytes, size_t size, GameSettings& settings,
                       double& startupScale) {
  SaveRecord record;
  if (!DecodeSaveRecord(bytes, size, record)) return false;
  ApplySaveRecord(record, settings, startupScale);
  return true;
}

bool ReadSettingsFile(GameSettings& settings, double& startupScale, const char* path) {
  // Read and write together: a file that cannot be written is not taken either.
  std::FILE* file = std::fopen(path, "r+b");
  if (file == nullptr) return false;
  SaveBytes bytes{};
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return ReadSettingsBytes(bytes.data(), got, settings, startupScale);
}

bool WriteSettingsFile(const GameSettings& settings, const char* path) {
  // A file that exists but may not be written is left alone, as a direct write would.
  struct stat old {};
  const bool exists = stat(path, &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || access(path, W_OK) != 0)) return false;

  std::string temporary = std::string(path) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const SaveBytes bytes = EncodeSaveRecord(MakeSaveRecord(settings));
  bool ok = fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode()) == 0;
  ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && std::rename(temporary.c_str(), path) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}
