// The settings-file reader on arbitrary bytes: it must never crash, must leave the
// defaults untouched unless it takes a record, and what it takes must write back out
// byte for byte (reserved bytes aside).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "shell/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameSettings settings;
  double startupScale = 2.0;
  const SaveBytes defaults = EncodeSaveRecord(MakeSaveRecord(settings));

  const bool applied = ReadSettingsBytes(data, size, settings, startupScale);
  const SaveBytes written = EncodeSaveRecord(MakeSaveRecord(settings));
  if (!applied) {
    if (written != defaults || startupScale != 2.0) std::abort();
    return 0;
  }
  if (size < kSaveRecordSize || startupScale != settings.windowScale) std::abort();
  if (std::memcmp(written.data(), data, 12) != 0) std::abort();
  if (written[12] | written[13] | written[14] | written[15]) std::abort();
  if (std::memcmp(written.data() + 16, data + 16, kSaveRecordSize - 16) != 0) std::abort();
  return 0;
}
