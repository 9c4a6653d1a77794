#include "core/actor_drawing.h"

#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/action_state.h"
#include "core/actor.h"
#include "core/body_frame.h"
#include "core/geometry.h"
#include "core/item.h"
#include "platform/platform.h"

std::vector<std::span<const ActorDrawRow>> DrawRuleTables() {
  return {BasicStateDrawRows(), ArmedStateDrawRows()};
}

namespace {

constexpr int kRuleStates = 1004;  // states 0..1003 may have a rule
constexpr uint32_t kAllKinds = 0xFFFFFFFFu;

// ---- the read form of a row ------------------------------------------------------

// Whose facing an item or cell picture takes.
enum class PicFacing : uint8_t { kDefault, kFacing, kReversed, kPlain, kMirrored };

// a + b * f, f being the facing.
struct Lin {
  int a = 0;
  int b = 0;
  int At(int f) const { return a + b * f; }
};

enum class StepKind : uint8_t { kPose, kItem, kItemTop, kItemPivoted, kCell, kCellPivoted, kFrame };

struct Angle {
  double right = 0;
  double left = 0;
};

struct Step {
  StepKind kind = StepKind::kPose;
  int16_t id = 0;       // pose code, item picture, cell or body frame
  int16_t variant = 0;  // pose variant
  int16_t rows = 0;     // kItemTop
  Lin px, py;
  int16_t u = 0, v = 0;  // pivot point
  Angle angle;
  PicFacing facing = PicFacing::kDefault;
  bool ground = false;
};

enum class KeySource : uint8_t { kStateFrame, kHeight };

// What the ranges of a span test.
struct Key {
  KeySource source = KeySource::kStateFrame;
  int32_t gateMin = INT32_MIN;  // sf limits of the key itself
  int32_t gateMax = INT32_MAX;
  int32_t offset = 0;
  int32_t period = 0;  // 0: the plain value
};

enum class RangeKind : uint8_t { kAll, kBetween, kBelow, kOtherwise };

struct Span {
  Key key;
  RangeKind range = RangeKind::kAll;
  int32_t lo = 0, hi = 0;
  std::vector<Step> steps;
};

using Layer = std::vector<Span>;

struct Rule {
  uint32_t nobodyKinds = 0;   // kinds matched while holding nobody
  uint32_t holdingKinds = 0;  // ... and while holding a player
  bool itemAlways = false;    // item pictures also without an item
  int16_t ability = -1;       // the row applies only with this ability
  bool dashing = false;       // ... only while dashing
  bool grounded = false;      // ... only with raisedBox 0
  bool falling = false;       // ... only while vz is below 0
  bool listsKindOne = false;  // the row of the ordinary short kinds
  std::vector<Layer> layers;
};

// ---- reading ---------------------------------------------------------------------

struct ParseError {
  std::string what;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool AtEnd() {
    SkipSpace();
    return pos_ >= text_.size();
  }
  char Peek() {
    SkipSpace();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  bool Accept(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  void Expect(char c) {
    if (!Accept(c)) Fail(std::string("expected '") + c + "'");
  }
  bool PeekNumber() { return std::isdigit(static_cast<unsigned char>(Peek())) != 0; }
  int Number() {
    if (!PeekNumber()) Fail("expected a number");
    int n = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      n = n * 10 + (text_[pos_] - '0');
      // Every number of the notation fits in 16 bits; a longer one is a typing error.
      if (n > INT16_MAX) Fail("number too large");
      ++pos_;
    }
    return n;
  }
  int SignedNumber() {
    const bool negative = Accept('-');
    const int n = Number();
    return negative ? -n : n;
  }
  // A word of letters only, so that "p0" reads as "p" and then 0.
  std::string_view PeekWord() {
    SkipSpace();
    size_t end = pos_;
    while (end < text_.size() && std::isalpha(static_cast<unsigned char>(text_[end]))) ++end;
    return text_.substr(pos_, end - pos_);
  }
  bool AcceptWord(std::string_view word) {
    if (PeekWord() != word) return false;
    pos_ += word.size();
    return true;
  }
  void ExpectWord(std::string_view word) {
    if (!AcceptWord(word)) Fail("expected '" + std::string(word) + "'");
  }
  // The rest of the text, for telling a key "from n, cycle" from the range "from n:".
  std::string_view Rest() {
    SkipSpace();
    return text_.substr(pos_);
  }
  [[noreturn]] void Fail(const std::string& what) {
    throw ParseError{what + " at \"" + std::string(text_.substr(pos_, 24)) + "\""};
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

uint32_t KindBits(int lo, int hi) {
  uint32_t bits = 0;
  for (int k = lo; k <= hi && k < 32; ++k) {
    if (k >= 0) bits |= 1u << k;
  }
  return bits;
}

// "1-3, 5-7" after "item kind(s)"; stops before ", holding" or the end.
uint32_t ReadKindList(Reader& r) {
  uint32_t bits = 0;
  for (;;) {
    const int lo = r.Number();
    int hi = lo;
    if (r.Accept('-')) hi = r.Number();
    bits |= KindBits(lo, hi);
    if (r.Peek() != ',') break;
    // A comma goes on with more kinds only when a number follows it.
    Reader look(r.Rest().substr(1));
    if (!look.PeekNumber()) break;
    r.Accept(',');
  }
  return bits;
}

bool Qualified(const Rule& rule) {
  return rule.ability >= 0 || rule.dashing || rule.grounded || rule.falling;
}

// "dashing", "raisedBox 0", "vz below 0", joined by "and"; true when any was read.
bool ReadMotion(Reader& r, Rule& rule) {
  bool any = false;
  for (;;) {
    if (r.AcceptWord("dashing")) {
      rule.dashing = true;
    } else if (r.AcceptWord("raisedBox")) {
      if (r.Number() != 0) r.Fail("only raisedBox 0");
      rule.grounded = true;
    } else if (r.AcceptWord("vz")) {
      r.ExpectWord("below");
      if (r.Number() != 0) r.Fail("only vz below 0");
      rule.falling = true;
    } else {
      if (any) r.Fail("expected a motion");
      return false;
    }
    any = true;
    if (!r.AcceptWord("and")) return true;
  }
}

void ReadCondition(std::string_view text, Rule& rule) {
  Reader r(text);
  if (r.AcceptWord("ability")) {
    const int ability = r.Number();
    if (ability >= kAbilityFlagCount) r.Fail("no such ability");
    rule.ability = static_cast<int16_t>(ability);
    r.Expect(';');
  }
  const bool moving = ReadMotion(r, rule);
  uint32_t kinds = 0;
  if (moving && r.AtEnd()) {
    kinds = kAllKinds;
  } else if (moving && !r.Accept(';')) {
    r.Fail("expected ';' after the motion");
  } else if (r.AcceptWord("always") || r.AcceptWord("otherwise")) {
    kinds = kAllKinds;
  } else if (r.AcceptWord("with")) {
    r.ExpectWord("or");
    r.ExpectWord("without");
    r.ExpectWord("an");
    r.ExpectWord("item");
    kinds = kAllKinds;
    rule.itemAlways = true;
  } else {
    for (;;) {
      if (r.AcceptWord("no")) {
        r.ExpectWord("item");
        kinds |= 1u;
        rule.itemAlways = true;
      } else if (r.AcceptWord("any")) {
        r.ExpectWord("item");
        kinds |= KindBits(1, 31);
      } else if (r.AcceptWord("item")) {
        if (!r.AcceptWord("kinds")) r.ExpectWord("kind");
        kinds |= ReadKindList(r);
      } else {
        r.Fail("expected a condition");
      }
      if (!r.AcceptWord("or")) break;
    }
  }
  bool nobodyOnly = false;
  if (r.Accept(',')) {
    r.ExpectWord("holding");
    r.ExpectWord("nobody");
    nobodyOnly = true;
  }
  rule.nobodyKinds |= kinds;
  if (!nobodyOnly) rule.holdingKinds |= kinds;
  if (r.Accept(';')) {
    r.ExpectWord("or");
    r.ExpectWord("holding");
    r.ExpectWord("a");
    r.ExpectWord("player");
    rule.holdingKinds = kAllKinds;
  }
  if (!r.AtEnd()) r.Fail("unexpected text");
  rule.listsKindOne = !Qualified(rule) && (rule.nobodyKinds & 2u) != 0;
}

// a + b f with the sign of every term written out.
Lin ReadLin(Reader& r) {
  Lin lin;
  bool first = true;
  for (;;) {
    int sign = 1;
    if (r.Accept('-')) {
      sign = -1;
    } else if (!r.Accept('+') && !first) {
      break;
    }
    first = false;
    int n = 1;
    bool hasNumber = false;
    if (r.PeekNumber()) {
      n = r.Number();
      hasNumber = true;
    }
    if (r.AcceptWord("f")) {
      lin.b += sign * n;
    } else if (hasNumber) {
      lin.a += sign * n;
    } else {
      r.Fail("expected a term");
    }
  }
  return lin;
}

void ReadPlace(Reader& r, Step& step) {
  r.Expect('(');
  step.px = ReadLin(r);
  r.Expect(',');
  step.py = ReadLin(r);
  r.Expect(')');
}

// A multiple of pi/2: 0, pi/2, pi, 3pi/2, 5pi/2 ...
int ReadQuarters(Reader& r) {
  int n = 1;
  if (r.PeekNumber()) {
    n = r.Number();
    if (n == 0 && r.PeekWord() != "pi") return 0;
  }
  r.ExpectWord("pi");
  if (r.Accept('/')) {
    if (r.Number() != 2) r.Fail("only halves of pi");
    return n;
  }
  return 2 * n;
}

double QuarterValue(int quarters) {
  // The drawing's own values of the three quarter turns; other multiples of pi/2 are
  // that multiple of the single-precision pi/2.
  if (quarters >= 0 && quarters <= 3) return QuarterTurns(quarters);
  return quarters * QuarterTurns(1);
}

Angle ReadAngle(Reader& r) {
  const int right = ReadQuarters(r);
  Angle angle{QuarterValue(right), QuarterValue(right)};
  if (r.Accept('*')) {
    r.ExpectWord("f");
    angle.left = -angle.right;
  } else if (r.Accept('|')) {
    angle.left = QuarterValue(ReadQuarters(r));
  }
  return angle;
}

void ReadModifiers(Reader& r, Step& step) {
  for (;;) {
    if (r.AcceptWord("facing")) {
      step.facing = PicFacing::kFacing;
    } else if (r.AcceptWord("rev")) {
      step.facing = PicFacing::kReversed;
    } else if (r.AcceptWord("plain")) {
      step.facing = PicFacing::kPlain;
    } else if (r.AcceptWord("mirrored")) {
      step.facing = PicFacing::kMirrored;
    } else if (r.AcceptWord("ground")) {
      step.ground = true;
    } else {
      return;
    }
  }
}

void ReadPivot(Reader& r, Step& step) {
  r.Expect('(');
  step.u = static_cast<int16_t>(r.Number());
  r.Expect(',');
  step.v = static_cast<int16_t>(r.Number());
  r.Expect(')');
  r.ExpectWord("at");
  ReadPlace(r, step);
  r.ExpectWord("by");
  step.angle = ReadAngle(r);
}

Step ReadStep(Reader& r) {
  Step step;
  if (r.AcceptWord("p")) {
    step.kind = StepKind::kPose;
    step.id = static_cast<int16_t>(r.Number());
    if (r.Accept('/')) step.variant = static_cast<int16_t>(r.Number());
    return step;
  }
  if (r.AcceptWord("g")) {
    const int picture = r.Number();
    if (picture > 2) r.Fail("an item has three pictures");
    step.id = static_cast<int16_t>(picture);
    if (r.AcceptWord("pivoted")) {
      step.kind = StepKind::kItemPivoted;
      ReadPivot(r, step);
    } else {
      step.kind = StepKind::kItem;
      if (r.AcceptWord("top")) {
        step.kind = StepKind::kItemTop;
        if (r.Number() != 32) r.Fail("item tops are 32 wide");
        r.ExpectWord("x");
        step.rows = static_cast<int16_t>(r.Number());
      }
      ReadPlace(r, step);
    }
    ReadModifiers(r, step);
    return step;
  }
  if (r.AcceptWord("cell")) {
    step.id = static_cast<int16_t>(r.Number());
    if (r.AcceptWord("pivoted")) {
      step.kind = StepKind::kCellPivoted;
      ReadPivot(r, step);
    } else {
      step.kind = StepKind::kCell;
      ReadPlace(r, step);
    }
    ReadModifiers(r, step);
    return step;
  }
  if (r.AcceptWord("frame")) {
    step.kind = StepKind::kFrame;
    step.id = static_cast<int16_t>(r.Number());
    ReadPlace(r, step);
    ReadModifiers(r, step);
    return step;
  }
  r.Fail("expected a step");
}

// Key words in front of a span; true when one was read.
bool ReadKey(Reader& r, Key& key) {
  const std::string_view rest = r.Rest();
  if (r.AcceptWord("cycle")) {
    key = Key{};
    key.period = r.Number();
  } else if (r.AcceptWord("zmod")) {
    key = Key{};
    key.source = KeySource::kHeight;
    key.period = r.Number();
  } else if (rest.starts_with("from") || rest.starts_with("to")) {
    // "from n, cycle P" and "to n, cycle P" are keys; "from n:" is a range.
    Reader look(rest);
    const bool from = look.AcceptWord("from");
    if (!from) look.ExpectWord("to");
    look.Number();
    if (!look.Accept(',')) return false;
    r.AcceptWord(from ? "from" : "to");
    const int n = r.Number();
    r.Expect(',');
    r.ExpectWord("cycle");
    key = Key{};
    key.period = r.Number();
    if (from) {
      key.gateMin = n;
      key.offset = n;
    } else {
      key.gateMax = n;
    }
  } else {
    return false;
  }
  if (key.period <= 0) r.Fail("a cycle needs a length");
  r.Expect(':');
  return true;
}

void ReadRange(Reader& r, Span& span) {
  if (r.AcceptWord("otherwise")) {
    span.range = RangeKind::kOtherwise;
  } else if (r.AcceptWord("from")) {
    span.range = RangeKind::kBetween;
    span.lo = r.Number();
    span.hi = INT32_MAX;
  } else if (r.Accept('<')) {
    span.range = RangeKind::kBelow;
    span.hi = r.SignedNumber();
  } else if (r.PeekNumber()) {
    span.range = RangeKind::kBetween;
    span.lo = r.Number();
    span.hi = r.Accept('-') ? r.Number() : span.lo;
  } else {
    return;  // no range: the span always draws
  }
  r.Expect(':');
}

std::vector<Layer> ReadDrawing(std::string_view text) {
  Reader r(text);
  std::vector<Layer> layers(1);
  Key key;
  for (;;) {
    Span span;
    while (ReadKey(r, key)) {
    }
    span.key = key;
    ReadRange(r, span);
    if (!r.AcceptWord("nothing")) {
      for (;;) {
        span.steps.push_back(ReadStep(r));
        if (!r.Accept(',')) break;
      }
    }
    layers.back().push_back(std::move(span));
    if (r.Accept(';')) continue;
    if (r.AcceptWord("then")) {
      layers.emplace_back();
      key = Key{};
      continue;
    }
    if (!r.AtEnd()) r.Fail("unexpected text");
    return layers;
  }
}

std::vector<int> ReadStates(std::string_view text) {
  Reader r(text);
  std::vector<int> states;
  for (;;) {
    const int lo = r.Number();
    const int hi = r.Accept('-') ? r.Number() : lo;
    for (int s = lo; s <= hi; ++s) {
      if (s >= kRuleStates) r.Fail("state beyond 1003");
      states.push_back(s);
    }
    if (!r.Accept(',')) break;
  }
  if (!r.AtEnd()) r.Fail("unexpected text");
  if (states.empty()) r.Fail("names no state");
  return states;
}

// One row read into its rule and the states that share it; throws ParseError.
Rule ReadRow(const ActorDrawRow& row, std::vector<int>& states) {
  if (row.states == nullptr || row.condition == nullptr || row.drawing == nullptr) {
    throw ParseError{"a part of the row is missing"};
  }
  Rule rule;
  states = ReadStates(row.states);
  ReadCondition(row.condition, rule);
  rule.layers = ReadDrawing(row.drawing);
  return rule;
}

std::string RowName(const ActorDrawRow& row) {
  const auto part = [](const char* text) { return text != nullptr ? text : "?"; };
  return std::string("states ") + part(row.states) + " (" + part(row.condition) + ")";
}

struct RuleBook {
  std::vector<Rule> rules;
  std::array<std::vector<uint16_t>, kRuleStates> byState;  // rule indices in row order
  std::vector<std::string> errors;
};

const RuleBook& Book() {
  static const RuleBook book = [] {
    RuleBook b;
    for (std::span<const ActorDrawRow> table : DrawRuleTables()) {
      for (const ActorDrawRow& row : table) {
        try {
          std::vector<int> states;
          Rule rule = ReadRow(row, states);
          const auto index = static_cast<uint16_t>(b.rules.size());
          b.rules.push_back(std::move(rule));
          for (int s : states) b.byState[s].push_back(index);
        } catch (const ParseError& e) {
          b.errors.push_back(RowName(row) + ": " + e.what);
        }
      }
    }
    return b;
  }();
  return book;
}

// ---- drawing ---------------------------------------------------------------------

bool KindIn(uint32_t bits, int16_t kind) {
  if (bits == kAllKinds) return true;
  return kind >= 0 && kind < 32 && (bits & (1u << kind)) != 0;
}

bool Matches(const Rule& rule, const Actor& actor) {
  if (rule.ability >= 0 &&
      (rule.ability >= kAbilityFlagCount || actor.abilities[rule.ability] == 0)) {
    return false;
  }
  if ((rule.dashing && actor.dashing == 0) || (rule.grounded && actor.raisedBox != 0) ||
      (rule.falling && !(actor.vz < 0))) {
    return false;
  }
  const uint32_t kinds = actor.heldPlayer == kNoPlayer ? rule.nobodyKinds : rule.holdingKinds;
  return KindIn(kinds, actor.carriedKind);
}

// The row to draw and whether its item pictures are left out.
struct Choice {
  const Rule* rule = nullptr;
  bool withoutItem = false;
};

Choice ChooseRule(const RuleBook& book, int a, const Actor& actor) {
  const std::vector<uint16_t>& rows = book.byState[a];
  for (uint16_t i : rows) {
    if (Qualified(book.rules[i]) && Matches(book.rules[i], actor)) return {&book.rules[i], false};
  }
  for (uint16_t i : rows) {
    if (!Qualified(book.rules[i]) && Matches(book.rules[i], actor)) return {&book.rules[i], false};
  }
  // A state drawn only with items must not make a bare-handed player vanish: take the
  // ordinary short kinds' row without its item pictures.
  for (uint16_t i : rows) {
    if (book.rules[i].listsKindOne) return {&book.rules[i], true};
  }
  return {};
}

int32_t KeyValue(const Key& key, const Actor& actor) {
  const int32_t raw = key.source == KeySource::kHeight ? actor.z : actor.stateFrame;
  if (key.period == 0) return raw;
  return (raw - key.offset) % key.period;  // truncating, as the height's is
}

bool SpanMatches(const Span& span, const Actor& actor) {
  if (span.range == RangeKind::kOtherwise) return true;
  const int32_t sf = actor.stateFrame;
  if (sf < span.key.gateMin || sf > span.key.gateMax) return false;
  const int32_t value = KeyValue(span.key, actor);
  switch (span.range) {
    case RangeKind::kBetween: return value >= span.lo && value <= span.hi;
    case RangeKind::kBelow: return value < span.hi;
    default: return true;
  }
}

struct Painter {
  const Actor& actor;
  const Item& item;
  std::span<const int32_t> cells;
  uint32_t frame;
  int16_t scroll;
  bool itemPictures;

  int X(const Step& s) const { return actor.x - scroll + s.px.At(actor.facing); }
  int Y(const Step& s) const {
    return (s.ground ? actor.y : actor.y - actor.z) + s.py.At(actor.facing);
  }
  int ItemFacing(const Step& s) const {
    const int f = actor.facing;
    switch (s.facing) {
      case PicFacing::kFacing: return f;
      case PicFacing::kReversed: return -f;
      case PicFacing::kPlain: return 1;
      case PicFacing::kMirrored: return -1;
      default: return CarriedItemFacing(actor.facing, actor.carriedKind);
    }
  }
  int CellFacing(const Step& s) const {
    switch (s.facing) {
      case PicFacing::kReversed: return -actor.facing;
      case PicFacing::kPlain: return 1;
      case PicFacing::kMirrored: return -1;
      default: return actor.facing;
    }
  }
  int32_t Cell(int k) const {
    return k >= 0 && static_cast<size_t>(k) < cells.size() ? cells[k] : 0;
  }
  double AngleOf(const Step& s) const { return actor.facing == 1 ? s.angle.right : s.angle.left; }

  void Pivoted(const Step& s, int32_t handle, int facing) const {
    DrawGraphicPivoted(X(s), Y(s), s.u, s.v, 1.0, AngleOf(s), handle, 1, facing != 1 ? 1 : 0);
  }

  void Run(const Step& s) const {
    switch (s.kind) {
      case StepKind::kPose:
        actor.DrawBodyFrame(frame, scroll, s.variant, s.id);
        return;
      case StepKind::kItem:
        if (itemPictures) DrawGraphicByFacing(X(s), Y(s), item.graphics[s.id], ItemFacing(s));
        return;
      case StepKind::kItemTop:
        if (itemPictures) {
          DrawGraphicTop32ByFacing(X(s), Y(s), s.rows, item.graphics[s.id], ItemFacing(s));
        }
        return;
      case StepKind::kItemPivoted:
        if (itemPictures) Pivoted(s, item.graphics[s.id], ItemFacing(s));
        return;
      case StepKind::kCell:
        if (Cell(s.id) != 0) DrawGraphicByFacing(X(s), Y(s), Cell(s.id), CellFacing(s));
        return;
      case StepKind::kCellPivoted:
        if (Cell(s.id) != 0) Pivoted(s, Cell(s.id), CellFacing(s));
        return;
      case StepKind::kFrame:
        if (s.id >= 0 && s.id < kBodyFrameCount) {
          DrawGraphicByFacing(X(s), Y(s), actor.bodyFrames[s.id], CellFacing(s));
        }
        return;
    }
  }
};

void DrawStatusOverlays(const Actor& actor, std::span<const int32_t> cells, uint32_t frame,
                        int16_t scroll) {
  const auto cell = [cells](size_t k) { return k < cells.size() ? cells[k] : 0; };
  const int px = actor.x - scroll;
  const int py = actor.y - actor.z;
  if (actor.guardTimer > 0 && frame % 15 >= 2 && (actor.guardTimer > 30 || frame % 6 < 4)) {
    // Four corner pieces around the chest; blinks faster in its last 30 frames.
    const int32_t piece = cell(16);
    DrawGraphicPivoted(px - 8, py - 16, 8, 8, 1.0, QuarterTurns(0), piece, 1, 0);
    DrawGraphicPivoted(px + 8, py - 16, 8, 8, 1.0, QuarterTurns(1), piece, 1, 0);
    DrawGraphicPivoted(px + 8, py, 8, 8, 1.0, QuarterTurns(2), piece, 1, 0);
    DrawGraphicPivoted(px - 8, py, 8, 8, 1.0, QuarterTurns(3), piece, 1, 0);
  }
  if (actor.specialShots > 0) {
    const float pi = 3.1415927410125732f;
    for (int i = 0; i < actor.specialShots; ++i) {
      const uint32_t degrees = frame % 360 + 72u * static_cast<uint32_t>(i);
      const auto theta = static_cast<float>(degrees * static_cast<double>(pi) / 180);
      const int dx = static_cast<int>(std::trunc(20 * static_cast<double>(FloatCos(theta))));
      const int dy = static_cast<int>(std::trunc(20 * static_cast<double>(FloatSin(theta))));
      DrawGraphic(px - 4 + dx, py - 25 + dy, cell(12), 1);
    }
  }
  if (actor.boosted != 0) {
    const int32_t sign = cell(15);
    const bool up = frame % 90 >= 45;
    DrawGraphic(px - 16, py + (up ? -40 : -41), sign, 1);
    DrawGraphicMirrored(px, py + (up ? -41 : -40), sign, 1);
  }
  if (actor.powerTimer > 0 && frame % 60 >= 2 && !(actor.powerTimer <= 120 && frame % 6 >= 4)) {
    PaintCircle(px, py - 16, 24, MakeColor(0, 0, 0), 1);
  }
}

}  // namespace

std::vector<std::string> DrawRuleErrors() { return Book().errors; }

std::string CheckDrawRow(const ActorDrawRow& row) {
  try {
    std::vector<int> states;
    ReadRow(row, states);
    return "";
  } catch (const ParseError& e) {
    return e.what;
  }
}

bool StateHasDrawRule(int a) { return a >= 0 && a < kRuleStates && !Book().byState[a].empty(); }

void Actor::Draw(const Item& carried, std::span<const int32_t> cells, uint32_t frame,
                 int16_t scroll) const {
  const int a = static_cast<uint16_t>(actionState);
  if (a < kRuleStates) {
    const Choice choice = ChooseRule(Book(), a, *this);
    if (choice.rule != nullptr) {
      const bool pictures = !choice.withoutItem && (carriedKind != 0 || choice.rule->itemAlways);
      const Painter painter{*this, carried, cells, frame, scroll, pictures};
      for (const Layer& layer : choice.rule->layers) {
        for (const Span& span : layer) {
          if (!SpanMatches(span, *this)) continue;
          for (const Step& step : span.steps) painter.Run(step);
          break;
        }
      }
    }
  }
  if (actionState == ActionState::Out) return;
  DrawStatusOverlays(*this, cells, frame, scroll);
}
