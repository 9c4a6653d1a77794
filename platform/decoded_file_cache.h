// Decoded asset files kept by file, so that the pictures and sounds every match loads
// again cost a lookup instead of a decode. Handles are not touched: each load still
// makes its own handle over the shared, read-only decoded data.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace platform_internal {

class DecodedFileCache {
 public:
  explicit DecodedFileCache(size_t capacityBytes);
  ~DecodedFileCache();
  DecodedFileCache(const DecodedFileCache&) = delete;
  DecodedFileCache& operator=(const DecodedFileCache&) = delete;

  // The file at `path` (looked up as LookUpAsset does) from the cache while it keeps
  // the size and times it had when decoded; else `decode` runs, returning the decoded
  // file (null on failure) and setting `bytes` to its size, and a success is kept.
  template <class T, class Decode>
  std::shared_ptr<const T> Load(const char* path, Decode decode) {
    return std::static_pointer_cast<const T>(
        LoadErased(path, [&decode](size_t& bytes) -> std::shared_ptr<const void> { return decode(bytes); }));
  }

  // Empties the cache; the data lives on in any handle still made over it.
  void Clear();
  size_t Count() const;
  size_t Bytes() const;
  // Decodes of existing files run through the cache so far, failed ones included.
  size_t Decodes() const;

 private:
  struct Entries;
  std::shared_ptr<const void> LoadErased(const char* path,
                                         const std::function<std::shared_ptr<const void>(size_t&)>& decode);

  mutable std::mutex lock_;
  std::unique_ptr<Entries> entries_;
};

// One cache for the picture loaders, one for the sound loader: a file may be asked for
// as either.
DecodedFileCache& DecodedPictures();
DecodedFileCache& DecodedSounds();

}  // namespace platform_internal
