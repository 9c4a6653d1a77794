/*
 * Draws the fixed wait notice and, 20 further right and down, the caller's mode line, using the
 * caller's glyphs.
 */
#include "core/waiting_notice.h"

#include "core/font.h"

void DrawWaitingNotice(const int32_t* glyphs, std::u16string_view modeLine) {
  static constexpr std::u16string_view kNotice = u"しばらく　おまちください";
  DrawFontChars(static_cast<uint32_t>(kNotice.size()), 200, 200, glyphs, kNotice);
  DrawFontChars(static_cast<uint32_t>(modeLine.size()), 220, 220, glyphs, modeLine);
}
