// Decoded asset files kept by file, so that the pictures and sounds every match loads
// again cost a lookup instead of a decode. Handles are not touched: each load still
// makes its own handle over the shared, read-only decoded data. Called from the game
// thread only.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform_internal {

// What says the file is the one decoded.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0, changed = 0;

  bool operator==(const FileStamp&) const = default;
};
// The stamp of the asset at `path` (looked up as LookUpAsset does) and the key of the
// file itself; false when it is not a regular file.
bool StampAssetFile(const char* path, FileStamp& stamp, std::string& key);
// A file modified this close to its decode may be modified again within one tick of
// the file system's clock without its time moving: such a stamp is never trusted.
bool IsSettled(const FileStamp& stamp);

// One cache holds one decoded type, so a file is never read back as another.
template <class T>
class DecodedFileCache {
 public:
  explicit DecodedFileCache(size_t capacityBytes) : capacity_(capacityBytes) {}
  DecodedFileCache(const DecodedFileCache&) = delete;
  DecodedFileCache& operator=(const DecodedFileCache&) = delete;

  // The file at `path` (looked up as LookUpAsset does) from the cache while it keeps
  // the size and times it had when decoded; else `decode` runs, returning the decoded
  // file (null on failure) and setting `bytes` to its size, and a success is kept.
  template <class Decode>
  std::shared_ptr<const T> Load(const char* path, Decode decode) {
    size_t bytes = 0;
    FileStamp stamp;
    std::string key;
    if (path == nullptr || !StampAssetFile(path, stamp, key)) return decode(bytes);
    std::shared_ptr<const T> data;
    if (Find(key, stamp, data)) return data;
    data = decode(bytes);
    ++decodes_;
    if (data != nullptr) Keep(key, stamp, data, bytes);
    return data;
  }

  size_t Count() const { return byFile_.size(); }
  // Decodes of existing files run through the cache so far, failed ones included.
  size_t Decodes() const { return decodes_; }

 private:
  struct Entry {
    FileStamp stamp;
    bool settled = false;  // the file had not been modified for a while when decoded
    std::shared_ptr<const T> data;
    size_t bytes = 0;
    std::list<std::string>::iterator age;
  };

  bool Find(const std::string& key, const FileStamp& stamp, std::shared_ptr<const T>& out) {
    auto it = byFile_.find(key);
    if (it == byFile_.end() || !it->second.settled || !(it->second.stamp == stamp)) return false;
    ages_.splice(ages_.end(), ages_, it->second.age);
    out = it->second.data;
    return true;
  }

  void Keep(const std::string& key, const FileStamp& stamp, std::shared_ptr<const T> data, size_t size) {
    Drop(key);
    if (size > capacity_) return;
    while (bytes_ + size > capacity_ && !ages_.empty()) Drop(ages_.front());
    const bool settled = IsSettled(stamp);
    ages_.push_back(key);
    byFile_[key] = Entry{stamp, settled, std::move(data), size, std::prev(ages_.end())};
    bytes_ += size;
  }

  void Drop(const std::string& key) {
    auto it = byFile_.find(key);
    if (it == byFile_.end()) return;
    bytes_ -= it->second.bytes;
    ages_.erase(it->second.age);
    byFile_.erase(it);
  }

  size_t capacity_ = 0;
  std::unordered_map<std::string, Entry> byFile_;
  std::list<std::string> ages_;  // keys, the longest unused first
  size_t bytes_ = 0;
  size_t decodes_ = 0;
};

struct DecodedPicture;
struct SoundData;
// One cache for the picture loaders, one for the sound loader: a file may be asked for
// as either.
DecodedFileCache<DecodedPicture>& DecodedPictures();
DecodedFileCache<SoundData>& DecodedSounds();

}  // namespace platform_internal
