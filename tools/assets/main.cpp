// make_assets <bin folder> [--font <ttf>] [--contact <folder>]
// Writes the game's pictures, music and sounds into <bin folder>/images, music and
// sounds. The output depends on nothing but this program and the font file, so every
// build writes the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assets/assets.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";

// Saves pictures and keeps a copy of each for the contact sheets. A failed write only clears ok,
// which is never set back, so the remaining pictures are still tried and main returns 1 at the
// end.
struct Writer {
  std::string images;
  std::vector<NamedPicture> all;
  bool ok = true;

  void Put(const std::string& name, const Canvas& c) {
    if (!c.WriteBmp(images + "/" + name + ".bmp")) {
      std::fprintf(stderr, "make_assets: cannot write %s/%s.bmp\n", images.c_str(), name.c_str());
      ok = false;
    }
    all.push_back({name, c});
  }
};

// Pads with leading zeros: Num(3, 2) gives "03" and Num(3, 3) gives "003".
std::string Num(int n, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", digits, n);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_assets <bin folder> [--font <ttf>] [--contact <folder>]\n");
    return 2;
  }
  std::string out = argv[1], fontPath = kDefaultFont, contact;
  // Options are read as name and value pairs; a repeated option keeps its last value.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--font") fontPath = argv[i + 1];
    else if (opt == "--contact") contact = argv[i + 1];
    else {
      std::fprintf(stderr, "make_assets: unknown option %s\n", opt.c_str());
      return 2;
    }
  }

  Writer w;
  w.images = out + "/images";
  if (!MakeDirectories(w.images) || !MakeDirectories(out + "/music") || !MakeDirectories(out + "/sounds")) {
    std::fprintf(stderr, "make_assets: cannot create the asset folders under %s\n", out.c_str());
    return 1;
  }

  FontCells font;
  // Must come before the drawing below, which takes its glyphs from these cells.
  if (!BuildFont(fontPath, font)) return 1;
  Canvas fontSheet(80, 96);
  // Ten 8 x 8 glyphs to a row: glyph 23 lands at (24, 16).
  for (int g = 0; g < kGlyphCount; ++g) fontSheet.Blit(font.cells[g], (g % 10) * 8, (g / 10) * 8, false);
  w.Put("font", fontSheet);

  w.Put("system", DrawSystemSheet(font));
  w.Put("item", DrawItemSheet());
  w.Put("bullet", DrawBulletSheet());

  const char* faceNames[4] = {"faceFront", "faceSide", "faceRear", "faceBack"};
  // v is cast to FaceView, so faceNames must keep that enum's order. Each sheet is six cells wide:
  // cell 13 lands at (48, 96).
  for (int v = 0; v < 4; ++v) {
    Canvas sheet(288, 480);
    for (int cell = 0; cell < kFaceCells; ++cell)
      sheet.Blit(DrawFace(cell, static_cast<FaceView>(v)), (cell % 6) * 48, (cell / 6) * 48, false);
    w.Put(faceNames[v], sheet);
  }

  // The order must match the cases in DrawScreen, which gets the index.
  const char* screens[4] = {"bgTitle", "bgExhibition", "bgTeamSele", "bgCharSele"};
  for (int s = 0; s < 4; ++s) w.Put(screens[s], DrawScreen(s, font));
  w.Put("bgSystemTop", DrawPanel(0, font));
  w.Put("bgSystemBottom", DrawPanel(1, font));
  w.Put("bgSystemBottomDG", DrawPanel(2, font));

  for (int c = 1; c <= 16; ++c) w.Put("bgCross" + Num(c, 2), DrawCourse(c));
  w.Put("bgKakutou01", DrawSingleStage(0));
  w.Put("bgDanmaku", DrawSingleStage(1));
  w.Put("bgTamawari", DrawSingleStage(2));
  w.Put("bgCrossEffect", DrawCrossEffect());

  const char* modes[3] = {"bodyKakutou", "bodyCross", "bodyDanmaku"};
  // Teams count from 0 but file numbers from 1, so team 0 in the first mode becomes
  // bodyKakutou001.
  for (int m = 0; m < 3; ++m)
    for (int t = 0; t < kTeams; ++t) w.Put(modes[m] + Num(t + 1, 3), DrawBodySheet(t, static_cast<BodyMode>(m)));

  bool ok = w.ok;
  // The call stands left of && so that it runs even after an earlier failure; the other way round,
  // short-circuiting would skip it.
  ok = MakeSounds(out + "/sounds") && ok;
  ok = MakeMusic(out + "/music") && ok;
  if (!contact.empty()) ok = WriteContactSheets(contact, w.all, font) && ok;
  return ok ? 0 : 1;
}
