// Decoded asset files kept by file, for the loads every match repeats.
#include "platform/decoded_file_cache.h"

#include <sys/stat.h>

#include <ctime>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/internal.h"

namespace platform_internal {
namespace {

// A file modified this close to its decode may be modified again within one tick of
// the file system's clock without its time moving: such an entry is never trusted.
constexpr int64_t kSettledNanoseconds = int64_t{2'000'000'000};

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// What says the file is the one decoded.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0, changed = 0;

  bool operator==(const FileStamp&) const = default;
};

bool StampOf(const std::string& path, FileStamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = FileStamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  return true;
}

int64_t NowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

}  // namespace

struct DecodedFileCache::Entries {
  struct Entry {
    FileStamp stamp;
    bool settled = false;  // the file had not been modified for a while when decoded
    std::shared_ptr<const void> data;
    size_t bytes = 0;
    std::list<std::string>::iterator age;
  };

  bool Find(const std::string& key, const FileStamp& stamp, std::shared_ptr<const void>& out) {
    auto it = byFile.find(key);
    if (it == byFile.end() || !it->second.settled || !(it->second.stamp == stamp)) return false;
    ages.splice(ages.end(), ages, it->second.age);
    out = it->second.data;
    return true;
  }

  void Keep(const std::string& key, const FileStamp& stamp, std::shared_ptr<const void> data, size_t size) {
    Drop(key);
    if (size > capacity) return;
    while (bytes + size > capacity && !ages.empty()) Drop(ages.front());
    const bool settled = NowNanoseconds() - stamp.modified > kSettledNanoseconds;
    ages.push_back(key);
    byFile[key] = Entry{stamp, settled, std::move(data), size, std::prev(ages.end())};
    bytes += size;
  }

  void Drop(const std::string& key) {
    auto it = byFile.find(key);
    if (it == byFile.end()) return;
    bytes -= it->second.bytes;
    ages.erase(it->second.age);
    byFile.erase(it);
  }

  size_t capacity = 0;
  std::unordered_map<std::string, Entry> byFile;
  std::list<std::string> ages;  // keys, the longest unused first
  size_t bytes = 0;
  size_t decodes = 0;
};

DecodedFileCache::DecodedFileCache(size_t capacityBytes) : entries_(std::make_unique<Entries>()) {
  entries_->capacity = capacityBytes;
}

DecodedFileCache::~DecodedFileCache() = default;

std::shared_ptr<const void> DecodedFileCache::LoadErased(
    const char* path, const std::function<std::shared_ptr<const void>(size_t&)>& decode) {
  size_t bytes = 0;
  FileStamp stamp;
  if (path == nullptr || !StampOf(LookUpAsset(path).path, stamp)) return decode(bytes);
  // Keyed by the file itself: the same name may resolve elsewhere from another folder.
  const std::string key = std::to_string(stamp.device) + ':' + std::to_string(stamp.inode);
  std::shared_ptr<const void> data;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (entries_->Find(key, stamp, data)) return data;
  }
  data = decode(bytes);
  std::lock_guard<std::mutex> guard(lock_);
  ++entries_->decodes;
  if (data != nullptr) entries_->Keep(key, stamp, data, bytes);
  return data;
}

void DecodedFileCache::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  const size_t decodes = entries_->decodes, capacity = entries_->capacity;
  *entries_ = Entries{};
  entries_->decodes = decodes;
  entries_->capacity = capacity;
}

size_t DecodedFileCache::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_->byFile.size();
}

size_t DecodedFileCache::Bytes() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_->bytes;
}

size_t DecodedFileCache::Decodes() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_->decodes;
}

// Enough for every picture and sound the game ships several times over; past it the
// files loaded longest ago go first.
DecodedFileCache& DecodedPictures() {
  static DecodedFileCache cache(size_t{48} << 20);
  return cache;
}

DecodedFileCache& DecodedSounds() {
  static DecodedFileCache cache(size_t{32} << 20);
  return cache;
}

}  // namespace platform_internal
