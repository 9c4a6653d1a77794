// The settings-file reader on arbitrary bytes: it must never crash, must leave the
// defaults untouched unless it takes a record, and what it takes must write back out
// byte for byte (reserved bytes aside), but for a damaged key map, which must come back
// as the default one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "shell/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameSettings settings;
  double startupScale = 2.0;
  const SaveBytes defaults = EncodeSaveRecord(MakeSaveRecord(settings));

  const bool applied = ReadSettingsBytes(data, size, settings, startupScale, nullptr);
  const SaveBytes written = EncodeSaveRecord(MakeSaveRecord(settings));
  if (!applied) {
    if (written != defaults || startupScale != 2.0) std::abort();
    return 0;
  }
  if (size < kSaveRecordSize || startupScale != settings.windowScale) std::abort();
  if (std::memcmp(written.data(), data, 12) != 0) std::abort();
  if (written[12] | written[13] | written[14] | written[15]) std::abort();
  SaveRecord stored;
  DecodeSaveRecord(data, size, stored);
  for (int p = 0; p < 4; ++p) {
    const size_t at = 16 + 32 * static_cast<size_t>(p);
    if (!KeyMapIsSound(settings.keyMaps[p])) std::abort();
    const uint8_t* expected = KeyMapIsSound(stored.keyMaps[p]) ? data + at : defaults.data() + at;
    if (std::memcmp(written.data() + at, expected, 32) != 0) std::abort();
  }
  return 0;
}
