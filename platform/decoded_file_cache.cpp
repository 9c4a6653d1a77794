// Decoded asset files kept by file, for the loads every match repeats.
#include "platform/decoded_file_cache.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/internal.h"
#include "platform/mixer.h"

namespace platform_internal {
namespace {

constexpr int64_t kSettledNanoseconds = int64_t{2'000'000'000};

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

int64_t NowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

}  // namespace

bool StampAssetFile(const char* path, FileStamp& stamp, std::string& key) {
  struct stat st {};
  if (::stat(LookUpAsset(path).path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = FileStamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  // Keyed by the file itself: the same name may resolve elsewhere from another folder.
  key = std::to_string(stamp.device) + ':' + std::to_string(stamp.inode);
  return true;
}

bool IsSettled(const FileStamp& stamp) { return NowNanoseconds() - stamp.modified > kSettledNanoseconds; }

// Enough for every picture and sound the game ships several times over; past it the
// files loaded longest ago go first.
DecodedFileCache<DecodedPicture>& DecodedPictures() {
  static DecodedFileCache<DecodedPicture> cache(size_t{48} << 20);
  return cache;
}

DecodedFileCache<SoundData>& DecodedSounds() {
  static DecodedFileCache<SoundData> cache(size_t{32} << 20);
  return cache;
}

}  // namespace platform_internal
