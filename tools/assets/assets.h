// The parts of the asset generator. Each Make* writes its files under the output
// folder (images/, music/, sounds/) and returns false when a file cannot be written.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/canvas.h"

// ---- font ---------------------------------------------------------------------
constexpr int kGlyphCount = 120;
constexpr Rgb kGlyphLight{252, 252, 240};  // the lit pixels of a glyph
constexpr Rgb kSmallDigitColour{255, 240, 120};  // the lit pixels of the small digits

// The 120 glyph cells, 8 x 8 each; built once from the 8-pixel font.
struct FontCells {
  Canvas cells[kGlyphCount];
  bool ok = false;
};
bool BuildFont(const std::string& ttfPath, FontCells& font);
// The glyph a character selects (-1: none) and its voicing mark (0, 60 or 61).
int GlyphOf(char32_t ch, int* mark);
// Draws text the way the game does: 8 pixels a character, marks one cell above.
void DrawText(Canvas& c, const FontCells& font, int x, int y, const std::u32string& text);
// Codepoints rendered from the font file for each glyph (0 when drawn by hand).
char32_t GlyphCodepoint(int glyph);

// ---- teams and characters -------------------------------------------------------
constexpr int kTeams = 8;
constexpr int kFaceCells = 60;  // roster 0..58 and the second face of 29 (cell 59)

struct TeamColours {
  Rgb main, trim, pants, shoes, beam;
};
TeamColours TeamColour(int team);

enum class FaceView { Front, Side, Rear, Back };
// One 48 x 48 face cell; cell 59 is the second face of roster 29.
Canvas DrawFace(int cell, FaceView view);

// ---- bodies -----------------------------------------------------------------------
enum class BodyMode { Fight, Race, Danmaku };
Canvas DrawBodySheet(int team, BodyMode mode);  // 480 x 576, 120 frames
// Where a frame leaves room for the head (the face cell's head centre is (24, 12)).
void BodyHeadSpot(int frame, BodyMode mode, int* x, int* y);

// ---- pictures -----------------------------------------------------------------------
Canvas DrawSystemSheet(const FontCells& font);
Canvas DrawItemSheet();
Canvas DrawBulletSheet();
Canvas DrawPanel(int which, const FontCells& font);  // 0 top, 1 bottom, 2 bottom DG
Canvas DrawScreen(int which, const FontCells& font); // 0 title, 1 exhibition, 2 team, 3 char
Canvas DrawCourse(int course);                       // 1..16, painted from the course data
// The course's picture (as DrawCourse made it) dimmed at twice the size, the course's
// limits, zones, pits, goal, lanes and item points outlined over it.
Canvas DrawCourseOverlay(int course, const Canvas& picture);
Canvas DrawSingleStage(int which);                   // 0 fighting, 1 danmaku, 2 ceiling-break
Canvas DrawCrossEffect();
int CourseWidth(int course);

// ---- sound ----------------------------------------------------------------------------
bool MakeSounds(const std::string& soundDir);
bool MakeMusic(const std::string& musicDir);

// ---- contact sheets -------------------------------------------------------------------
struct NamedPicture {
  std::string name;
  Canvas picture;
};
bool WriteContactSheets(const std::string& dir, const std::vector<NamedPicture>& pictures,
                        const FontCells& font);
