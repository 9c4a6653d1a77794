// Contact sheets for people: every picture enlarged on a grey ground with its name,
// one sheet per body mode with each frame shown under a face as the game lays them,
// and the race courses with their rules outlined over the pictures.
#include <algorithm>
#include <cstdio>

#include "tools/assets/assets.h"

namespace {

constexpr int kSheetWidth = 1200;
constexpr int kSheetMaxHeight = 1800;
const Rgb kGround{96, 96, 104};

// Picture names in the font's full-width capitals and digits.
std::u32string Label(const std::string& name) {
  std::u32string out;
  for (char ch : name) {
    if (ch >= 'a' && ch <= 'z') out += static_cast<char32_t>(U'Ａ' + (ch - 'a'));
    else if (ch >= 'A' && ch <= 'Z') out += static_cast<char32_t>(U'Ａ' + (ch - 'A'));
    else if (ch >= '0' && ch <= '9') out += static_cast<char32_t>(U'０' + (ch - '0'));
    else out += U'　';
  }
  return out;
}

Canvas Showable(const Canvas& c) {
  // magenta shown as a checker so the transparent parts stand out
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Rgb p = c.At(x, y);
      if (p == kKey) p = ((x / 4 + y / 4) % 2) ? Rgb{200, 120, 200} : Rgb{232, 160, 232};
      out.Set(x, y, p);
    }
  return out;
}

struct Sheets {
  std::string dir, stem;
  const FontCells& font;
  Canvas page{kSheetWidth, kSheetMaxHeight, kGround};
  int x = 8, y = 8, rowH = 0, used = 0, count = 0;
  bool ok = true;

  void Flush() {
    if (used == 0) return;
    Canvas out = page.Crop(0, 0, kSheetWidth, used + 8);
    char name[64];
    std::snprintf(name, sizeof name, "/%s%02d.bmp", stem.c_str(), ++count);
    ok = out.WriteBmp(dir + name) && ok;
    page = Canvas(kSheetWidth, kSheetMaxHeight, kGround);
    x = 8, y = 8, rowH = 0, used = 0;
  }
  void Add(const std::string& label, const Canvas& pic) {
    int w = pic.width(), h = pic.height() + 12;
    if (x + w > kSheetWidth - 8) x = 8, y += rowH + 8, rowH = 0;
    if (y + h > kSheetMaxHeight - 8) Flush();
    DrawText(page, font, x, y, Label(label));
    page.Blit(Showable(pic), x, y + 12, false);
    x += w + 12;
    rowH = std::max(rowH, h);
    used = std::max(used, y + h);
  }
};

int ScaleFor(const Canvas& c) {
  int m = std::max(c.width(), c.height());
  if (m <= 100) return 4;
  if (m <= 300) return 2;
  return 1;
}

}  // namespace

bool WriteContactSheets(const std::string& dir, const std::vector<NamedPicture>& pictures, const FontCells& font) {
  if (!MakeDirectories(dir)) return false;
  Sheets all{dir, "contact", font};
  for (const auto& p : pictures)
    if (p.name.rfind("body", 0) != 0) all.Add(p.name, p.picture.Scaled(ScaleFor(p.picture)));
  all.Flush();
  Sheets bodies{dir, "bodies", font};
  for (const auto& p : pictures)
    if (p.name.rfind("body", 0) == 0) bodies.Add(p.name, p.picture);
  bodies.Flush();
  bool ok = all.ok && bodies.ok;
  // the courses with their rules drawn over them
  Sheets courses{dir, "courses_overlay", font};
  for (const auto& p : pictures) {
    int n = 0;
    if (std::sscanf(p.name.c_str(), "bgCross%d", &n) != 1 || n < 1 || n > 16) continue;
    char label[16];
    std::snprintf(label, sizeof label, "course %02d", n);
    courses.Add(label, DrawCourseOverlay(n, p.picture));
  }
  courses.Flush();
  ok = courses.ok && ok;
  // poses: every frame of team 1 and 6 with face 0 laid under it, twice the size
  const char* modes[3] = {"poseskakutou", "posescross", "posesdanmaku"};
  for (int m = 0; m < 3; ++m) {
    Sheets poses{dir, modes[m], font};
    for (int team : {0, 5}) {
      Canvas body = DrawBodySheet(team, static_cast<BodyMode>(m));
      Canvas face = DrawFace(team * 6, FaceView::Front), back = DrawFace(team * 6, FaceView::Back);
      for (int f = 0; f < 120; ++f) {
        Canvas frame(48, 48);
        bool fromBehind = f == 14 || f == 15 || f == 33 || (f >= 45 && f <= 47) || f == 56 || f == 59 ||
                          f == 81 || f == 82 || f == 99 || (f >= 110 && f <= 115);
        int hx, hy;
        BodyHeadSpot(f, static_cast<BodyMode>(m), &hx, &hy);
        frame.Blit(fromBehind ? back : face, hx - 24, hy - 12);
        frame.Blit(body.Crop((f % 10) * 48, (f / 10) * 48, 48, 48), 0, 0);
        char label[16];
        std::snprintf(label, sizeof label, "%d", f);
        poses.Add(label, frame.Scaled(2));
      }
    }
    poses.Flush();
    ok = poses.ok && ok;
  }
  return ok;
}
