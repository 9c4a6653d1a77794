/*
 * Draws a player from tables of text rules. On first use each row is read into a Rule, rows that
 * say "as state N" are replaced by those of N, and the result is kept in one RuleBook. Actor::Draw
 * then picks one rule for the action state, runs the steps of the first matching span of each
 * layer through a Painter, and adds the status overlays. A row that cannot be read is left out and
 * reported by DrawRuleErrors, while the others still draw. CheckDrawRow and CheckDrawTables use
 * the same reader on rows handed to them.
 */
#include "core/actor_drawing.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// The order counts: when several tables have rows for one state, they are tried in this order, and
// the first match among equals wins.
std::vector<std::span<const ActorDrawRow>> DrawRuleTables() {
  return {BasicStateDrawRows(), ArmedStateDrawRows(), SkillStateDrawRows()};
}

namespace {

constexpr int kRuleStates = 1004;  // states 0..1003 may have a rule
// Also a mark of its own: KindIn takes it as "whatever the kind", even for kinds that have no bit.
constexpr uint32_t kAllKinds = 0xFFFFFFFFu;

// ---- the read form of a row ------------------------------------------------------

// Whose facing an item or cell picture takes.
enum class PicFacing : uint8_t { kDefault, kFacing, kReversed, kPlain, kMirrored };

// What a value is worked out from while drawing.
struct Scene {
  int facing = 1;
  int32_t stateFrame = 0;
  // Points into the Painter's array, so a Scene must not outlive its Painter.
  const double* names = nullptr;
};

// kNumber to kRandom push one value, kAdd to kDiv turn the top two into one, and kNeg and kTrunc
// change the top in place. ValueReader::Emit counts depth by the same split, so a new operator has
// to be added in both places.
enum class Op : uint8_t { kNumber, kFacing, kStateFrame, kName, kRandom, kAdd, kSub, kMul, kDiv, kNeg, kTrunc };

struct Term {
  Op op = Op::kNumber;
  double number = 0;  // kNumber; the bound of kRandom
  uint8_t name = 0;   // kName
};

// Checked while a row is read, which is why Value pushes without a test of its own.
constexpr int kMaxDepth = 16;  // of a value's working stack
// The size of the Painter's array of names; ReadSetName refuses a ninth name.
constexpr int kMaxNames = 8;   // per row

// A place coordinate or a value, kept in postfix order.
struct Expr {
  std::vector<Term> terms;

  // Runs the terms over a small stack. "-16+12f" is kept as 16, neg, 12, f, mul, add; with facing
  // -1 the stack goes 16, -16, then 12 and -1 make -12, and the result is -28.
  double Value(const Scene& scene) const {
    std::array<double, kMaxDepth> stack{};
    int top = 0;
    for (const Term& t : terms) {
      switch (t.op) {
        case Op::kNumber: stack[top++] = t.number; break;
        case Op::kFacing: stack[top++] = scene.facing; break;
        case Op::kStateFrame: stack[top++] = scene.stateFrame; break;
        case Op::kName: stack[top++] = scene.names[t.name]; break;
        case Op::kRandom: stack[top++] = RandomUpTo(static_cast<int>(t.number)); break;
        case Op::kNeg: stack[top - 1] = -stack[top - 1]; break;
        case Op::kTrunc: stack[top - 1] = std::trunc(stack[top - 1]); break;
        default: {
          // The right operand was pushed last and comes off first, so 10 - 4 has a = 10 and b = 4.
          const double b = stack[--top];
          double& a = stack[top - 1];
          if (t.op == Op::kAdd) a += b;
          else if (t.op == Op::kSub) a -= b;
          else if (t.op == Op::kMul) a *= b;
          else a = b == 0 ? 0 : a / b;
        }
      }
    }
    // An expression without terms counts as 0.
    return top > 0 ? stack[0] : 0;
  }
  // Whole pixels, toward zero; nothing a row can compute leaves the screen's range.
  int At(const Scene& scene) const {
    const double v = Value(scene);
    // A product of large values can overflow to infinity, or to a NaN that the clamp would let
    // through; casting that to int is undefined.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6));
  }
};

enum class StepKind : uint8_t {
  kPose, kItem, kItemTop, kItemPivoted, kCell, kCellPivoted, kFrame, kCircle, kSetName
};

struct Angle {
  // In radians: right is used while facing is 1, left for any other facing.
  double right = 0;
  double left = 0;
};

// One record serves all kinds of step, so which fields mean something depends on kind; the reader
// leaves the others at their defaults.
struct Step {
  StepKind kind = StepKind::kPose;
  int16_t id = 0;       // pose code, item picture, cell, body frame, radius or name
  int16_t variant = 0;  // pose variant
  int16_t rows = 0;     // kItemTop
  Expr px, py;          // the place; px is the value of kSetName
  int16_t u = 0, v = 0;  // pivot point
  Angle angle;
  PicFacing facing = PicFacing::kDefault;
  // Leaves the height z out of the y coordinate, so the picture stays on the ground while the
  // actor is in the air.
  bool ground = false;
};

enum class KeySource : uint8_t { kStateFrame, kHeight };

// What the ranges of a span test.
struct Key {
  KeySource source = KeySource::kStateFrame;
  // The limits test stateFrame whatever source is, and they are tested before the cycle is worked
  // out.
  int32_t gateMin = INT32_MIN;  // sf limits of the key itself
  int32_t gateMax = INT32_MAX;
  // Taken off before the modulo, so that a cycle starts at 0 on frame n.
  int32_t offset = 0;
  int32_t period = 0;  // 0: the plain value
};

// kOtherwise matches unconditionally, without looking at the key's limits; kAll is a span written
// without a range, which must still pass them.
enum class RangeKind : uint8_t { kAll, kBetween, kBelow, kOtherwise };

// What narrows a range: "and chargeLevel at least N", "and rosterIndex N".
struct Guard {
  bool roster = false;  // else the charge level
  int32_t value = 0;
};

// Within a layer the first matching span is drawn and the rest are skipped, so narrower spans have
// to stand before wider ones.
struct Span {
  Key key;
  RangeKind range = RangeKind::kAll;
  int32_t lo = 0, hi = 0;
  std::vector<Guard> guards;
  std::vector<Step> steps;
};

using Layer = std::vector<Span>;

struct Rule {
  // Bit k stands for carried kind k, and bit 0 for no item.
  uint32_t nobodyKinds = 0;   // kinds matched while holding nobody
  uint32_t holdingKinds = 0;  // ... and while holding a player
  bool itemAlways = false;    // item pictures also without an item
  int16_t ability = -1;       // the row applies only with this ability
  bool dashing = false;       // ... only while dashing
  bool grounded = false;      // ... only with raisedBox 0
  bool falling = false;       // ... only while vz is below 0
  // Marks the row that ChooseRule falls back on when none matches.
  bool listsKindOne = false;  // the row of the ordinary short kinds
  int16_t alias = -1;         // "as state N": the rows of N stand in its place
  std::vector<Layer> layers;
};

// ---- reading ---------------------------------------------------------------------

struct ParseError {
  std::string what;
};

// A cursor over one text of a row. It holds a view, so the text must outlive it. Looking further
// ahead is done with a second Reader on Rest(), which leaves this one where it is; what cannot be
// read ends in a thrown ParseError.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The cast to unsigned char, here and below, is needed because the character tests are undefined
  // for a negative char.
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool AtEnd() {
    SkipSpace();
    return pos_ >= text_.size();
  }
  // Gives '\0' at the end of the text, so Accept of a real character fails there without a
  // separate test.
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
  // Compares the whole run of letters, so "f" is not accepted at the start of "facing", nor "to"
  // at the start of "top".
  bool AcceptWord(std::string_view word) {
    if (PeekWord() != word) return false;
    pos_ += word.size();
    return true;
  }
  // A name of the values: letters, then letters or digits ("r1").
  std::string_view PeekName() {
    SkipSpace();
    size_t end = pos_;
    while (end < text_.size() && std::isalpha(static_cast<unsigned char>(text_[end]))) ++end;
    if (end == pos_) return {};
    while (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) ++end;
    return text_.substr(pos_, end - pos_);
  }
  // Held at the end of the text, as Rest and Fail take a substring from pos_ and would throw for a
  // start beyond it.
  void Skip(size_t n) { pos_ = std::min(pos_ + n, text_.size()); }
  // A letter right against what was read, as the "f" of "12f".
  bool LetterTouches() const {
    // Does not skip spaces, on purpose: "12f" is a product, while in "12 f" the f is left over and
    // the row fails.
    return pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_])) != 0;
  }
  // "12" or "1.5".
  double Decimal() {
    // Number skips spaces itself, but start must stand on the first digit for from_chars.
    SkipSpace();
    const size_t start = pos_;
    double value = Number();
    // A point counts only with a digit after it. The whole number is then read again from start,
    // so "1.5" does not have to be put together from two parts.
    if (pos_ + 1 < text_.size() && text_[pos_] == '.' &&
        std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))) {
      ++pos_;
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      const char* first = text_.data() + start;
      const char* last = text_.data() + pos_;
      if (std::from_chars(first, last, value).ptr != last) Fail("expected a number");
    }
    return value;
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

// Kinds above 31 have no bit and are dropped, and a range written backwards gives no kinds.
uint32_t KindBits(int lo, int hi) {
  uint32_t bits = 0;
  for (int k = lo; k <= hi && k < 32; ++k) {
    if (k >= 0) bits |= 1u << k;
  }
  return bits;
}

// "1-3, 5-7" after "item kind(s)"; stops before ", holding" or the end.
uint32_t ReadKindList(Reader& r) {
  // "1-3, 5-7" sets bits 1 to 3 (14) and 5 to 7 (224), together 238.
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

// Rows tied to an ability or a motion are special cases, which ChooseRule tries before the plain
// rows.
bool Qualified(const Rule& rule) {
  return rule.ability >= 0 || rule.dashing || rule.grounded || rule.falling;
}

// "dashing", "raisedBox 0", "vz below 0", joined by "and"; true when any was read.
bool ReadMotion(Reader& r, Rule& rule) {
  // Returning false means that no motion word stood here and nothing was read, so ReadCondition
  // can go on with the kinds. After an "and" a missing motion is an error instead.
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

// Reads, in this order: an optional "ability N;", optional motions, the item kinds, and the
// optional holding parts. Each part narrows or widens the rule made so far, and text left over at
// the end fails the row.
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
  // A motion that ends the text applies to all kinds. If more follows, the next test takes the ';'
  // as a side effect and control goes on to the kinds.
  if (moving && r.AtEnd()) {
    kinds = kAllKinds;
  } else if (moving && !r.Accept(';')) {
    r.Fail("expected ';' after the motion");
  } else if (r.AcceptWord("always") || r.AcceptWord("otherwise")) {
    // "otherwise" is read just like "always"; it means the rest because ChooseRule tries the plain
    // rows in order and takes the first match.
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
  // Without a holding part the kinds apply both with and without a held player. "item kind 1,
  // holding nobody; or holding a player" gives nobodyKinds 2 and holdingKinds all.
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
  // Bit 1 is kind 1. An "always" row has it as well, but a row with an ability or a motion is kept
  // out, because the fallback must not depend on either.
  rule.listsKindOne = !Qualified(rule) && (rule.nobodyKinds & 2u) != 0;
}

// The names a row has set so far, in the order first set.
using Names = std::vector<std::string>;

// A value: "-16+12f", "-4+d*f", "trunc((40 - sf) / 4)", "random(40)".
class ValueReader {
 public:
  ValueReader(Reader& r, const Names& names, bool randomAllowed)
      : r_(r), names_(names), randomAllowed_(randomAllowed) {}

  // Moves the expression out, so a ValueReader serves for one value. Sum, Product and Factor call
  // down by precedence and emit each operator after its operands, which gives the postfix order.
  Expr Read() {
    Sum();
    return std::move(expr_);
  }

 private:
  void Emit(Op op, double number = 0, uint8_t name = 0) {
    expr_.terms.push_back(Term{op, number, name});
    // Follows the height the stack will have in Value: operands add one, two-operand operators
    // take one away.
    if (op == Op::kNumber || op == Op::kFacing || op == Op::kStateFrame || op == Op::kName ||
        op == Op::kRandom) {
      if (++depth_ > kMaxDepth) r_.Fail("too deep a value");
    } else if (op != Op::kNeg && op != Op::kTrunc) {
      --depth_;
    }
  }
  void Sum() {
    // The sign covers the first product alone: "-4+d*f" is (-4) + (d*f).
    const bool negative = r_.Accept('-');
    if (!negative) r_.Accept('+');
    Product();
    if (negative) Emit(Op::kNeg);
    for (;;) {
      if (r_.Accept('+')) {
        Product();
        Emit(Op::kAdd);
      } else if (r_.Accept('-')) {
        Product();
        Emit(Op::kSub);
      } else {
        return;
      }
    }
  }
  void Product() {
    Factor();
    for (;;) {
      if (r_.Accept('*')) {
        Factor();
        Emit(Op::kMul);
      } else if (r_.Accept('/')) {
        Factor();
        Emit(Op::kDiv);
      } else {
        return;
      }
    }
  }
  void Factor() {
    if (r_.PeekNumber()) {
      Emit(Op::kNumber, r_.Decimal());
      // A number right against a name binds tighter than '/': "40/2sf" with sf 4 is 40 / 8 = 5,
      // not 80.
      if (r_.LetterTouches()) {
        Name();
        Emit(Op::kMul);
      }
    } else if (r_.Accept('(')) {
      Sum();
      r_.Expect(')');
    } else {
      Name();
    }
  }
  void Name() {
    const std::string_view name = r_.PeekName();
    if (name.empty()) r_.Fail("expected a term");
    if (name == "trunc") {
      r_.Skip(name.size());
      r_.Expect('(');
      Sum();
      r_.Expect(')');
      Emit(Op::kTrunc);
    } else if (name == "random") {
      // Drawn into a name, so that the order of the draws is the order written.
      if (!randomAllowed_) r_.Fail("random numbers are drawn into a name first");
      // Coordinates are worked out as arguments of one call, whose order C++ leaves open, while a
      // step that sets a name runs by itself. The bound is a plain number, as the term stores it
      // directly.
      r_.Skip(name.size());
      r_.Expect('(');
      const int n = r_.Number();
      r_.Expect(')');
      Emit(Op::kRandom, n);
    } else if (name == "f") {
      r_.Skip(name.size());
      Emit(Op::kFacing);
    } else if (name == "sf") {
      r_.Skip(name.size());
      Emit(Op::kStateFrame);
    } else {
      // A name is known from the point in the row where it is first set; its place in names is its
      // index in the Painter's array.
      const auto it = std::find(names_.begin(), names_.end(), name);
      if (it == names_.end()) r_.Fail("unknown name");
      r_.Skip(name.size());
      Emit(Op::kName, 0, static_cast<uint8_t>(it - names_.begin()));
    }
  }

  Reader& r_;
  const Names& names_;
  bool randomAllowed_;
  Expr expr_;
  int depth_ = 0;
};

void ReadPlace(Reader& r, Step& step, const Names& names) {
  r.Expect('(');
  step.px = ValueReader(r, names, false).Read();
  r.Expect(',');
  step.py = ValueReader(r, names, false).Read();
  r.Expect(')');
}

// "name = value".
Step ReadSetName(Reader& r, Names& names) {
  const std::string name(r.PeekName());
  size_t letters = 0;
  while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters]))) ++letters;
  // The leading letters are tested too, because the step reader splits a word from its digits:
  // "p1" would read as pose 1, so it cannot be a name.
  const std::string_view head = std::string_view(name).substr(0, letters);
  for (std::string_view word : {"f", "sf", "trunc", "random", "p", "g", "cell", "frame", "circle",
                                "nothing", "then", "otherwise", "from", "to", "cycle", "by", "zmod",
                                "and", "as"}) {
    if (name == word || head == word) r.Fail("a name that is a word of the notation");
  }
  r.Skip(name.size());
  r.Expect('=');
  Step step;
  step.kind = StepKind::kSetName;
  // Read before the name is entered, so "d = d + 1" fails on the first setting of d but works on a
  // later one, where it reuses the slot.
  step.px = ValueReader(r, names, true).Read();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) {
    if (names.size() >= kMaxNames) r.Fail("too many names");
    names.push_back(name);
    it = names.end() - 1;
  }
  step.id = static_cast<int16_t>(it - names.begin());
  return step;
}

// A multiple of pi/2: 0, pi/2, pi, 3pi/2, 5pi/2 ...
int ReadQuarters(Reader& r) {
  int n = 1;
  if (r.PeekNumber()) {
    // Counts quarter turns: "pi" is 2, "3pi/2" is 3 and "pi/2" is 1. A bare 0 needs no "pi"; other
    // numbers do.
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
  // One angle alone serves both facings. "pi/2*f" turns the other way when facing left, and "pi/2
  // | pi" names the left angle outright.
  Angle angle{QuarterValue(right), QuarterValue(right)};
  if (r.Accept('*')) {
    r.ExpectWord("f");
    angle.left = -angle.right;
  } else if (r.Accept('|')) {
    angle.left = QuarterValue(ReadQuarters(r));
  }
  return angle;
}

// Takes the words in any order until one does not fit; of several facing words the last one holds.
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

// Reads "(u, v) at (x, y) by angle": the point inside the picture, then the place, then the turn.
void ReadPivot(Reader& r, Step& step, const Names& names) {
  r.Expect('(');
  step.u = static_cast<int16_t>(r.Number());
  r.Expect(',');
  step.v = static_cast<int16_t>(r.Number());
  r.Expect(')');
  r.ExpectWord("at");
  ReadPlace(r, step, names);
  r.ExpectWord("by");
  step.angle = ReadAngle(r);
}

Step ReadStep(Reader& r, Names& names) {
  {
    // Tried before the step words, so that a reserved word used as a name, as in "p = 3", gets the
    // message about names.
    Reader look(r.Rest());
    const std::string_view name = look.PeekName();
    look.Skip(name.size());
    if (!name.empty() && look.Accept('=')) return ReadSetName(r, names);
  }
  Step step;
  if (r.AcceptWord("p")) {
    step.kind = StepKind::kPose;
    step.id = static_cast<int16_t>(r.Number());
    // "p12/1" is pose 12 in variant 1; without the slash the variant is 0.
    if (r.Accept('/')) step.variant = static_cast<int16_t>(r.Number());
    return step;
  }
  if (r.AcceptWord("g")) {
    const int picture = r.Number();
    // Run indexes the item's pictures without a test and relies on this one.
    if (picture > 2) r.Fail("an item has three pictures");
    step.id = static_cast<int16_t>(picture);
    if (r.AcceptWord("pivoted")) {
      step.kind = StepKind::kItemPivoted;
      ReadPivot(r, step, names);
    } else {
      step.kind = StepKind::kItem;
      if (r.AcceptWord("top")) {
        step.kind = StepKind::kItemTop;
        if (r.Number() != 32) r.Fail("item tops are 32 wide");
        r.ExpectWord("x");
        step.rows = static_cast<int16_t>(r.Number());
      }
      ReadPlace(r, step, names);
    }
    ReadModifiers(r, step);
    return step;
  }
  if (r.AcceptWord("cell")) {
    step.id = static_cast<int16_t>(r.Number());
    if (r.AcceptWord("pivoted")) {
      step.kind = StepKind::kCellPivoted;
      ReadPivot(r, step, names);
    } else {
      step.kind = StepKind::kCell;
      ReadPlace(r, step, names);
    }
    ReadModifiers(r, step);
    return step;
  }
  if (r.AcceptWord("frame")) {
    step.kind = StepKind::kFrame;
    step.id = static_cast<int16_t>(r.Number());
    ReadPlace(r, step, names);
    ReadModifiers(r, step);
    return step;
  }
  if (r.AcceptWord("circle")) {
    step.kind = StepKind::kCircle;
    step.id = static_cast<int16_t>(r.Number());
    ReadPlace(r, step, names);
    ReadModifiers(r, step);
    return step;
  }
  r.Fail("expected a step");
}

// Key words in front of a span; true when one was read.
// "by sf mod P" after its first word.
int ReadSfMod(Reader& r) {
  r.ExpectWord("sf");
  r.ExpectWord("mod");
  return r.Number();
}

bool ReadKey(Reader& r, Key& key) {
  const std::string_view word = r.PeekWord();
  if (r.AcceptWord("cycle")) {
    // Starts from a fresh key, so no limits or offset of the key before carry over.
    key = Key{};
    key.period = r.Number();
  } else if (r.AcceptWord("by")) {
    key = Key{};
    key.period = ReadSfMod(r);
  } else if (r.AcceptWord("zmod")) {
    key = Key{};
    key.source = KeySource::kHeight;
    key.period = r.Number();
  } else if (word == "from" || word == "to") {
    // "from n, cycle P" and "to n, cycle P" are keys; "from n:" is a range.
    Reader look(r.Rest());
    look.AcceptWord(word);
    look.Number();
    // Nothing has been taken from r yet, so ReadRange can still read "from n:" as a range.
    if (!look.Accept(',')) return false;
    const bool from = word == "from";
    r.AcceptWord(word);
    const int n = r.Number();
    r.Expect(',');
    key = Key{};
    // "cycle" counts from sf n; "by sf mod" keeps counting from 0.
    bool counted = true;
    // "from 20, cycle 8" gives 0 at sf 20 and again at 28; "from 20, by sf mod 8" gives 4 at sf
    // 20.
    if (r.AcceptWord("by")) {
      key.period = ReadSfMod(r);
      counted = false;
    } else {
      r.ExpectWord("cycle");
      key.period = r.Number();
    }
    if (from) {
      key.gateMin = n;
      key.offset = counted ? n : 0;
    } else {
      key.gateMax = n;
    }
  } else {
    return false;
  }
  // Period 0 means "no cycle" to KeyValue, so it cannot also be a written length.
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
    // Signed because the remainder of a height below 0 is negative.
    span.hi = r.SignedNumber();
  } else if (r.PeekNumber()) {
    span.range = RangeKind::kBetween;
    span.lo = r.Number();
    // A single number is a range of one value: "5:" matches 5 alone.
    span.hi = r.Accept('-') ? r.Number() : span.lo;
  } else {
    // Without a range there is no ':' either, so the steps follow directly.
    return;  // no range: the span always draws
  }
  while (span.range != RangeKind::kOtherwise && r.AcceptWord("and")) {
    Guard guard;
    if (r.AcceptWord("chargeLevel")) {
      r.ExpectWord("at");
      r.ExpectWord("least");
    } else {
      r.ExpectWord("rosterIndex");
      guard.roster = true;
    }
    guard.value = r.SignedNumber();
    span.guards.push_back(guard);
  }
  r.Expect(':');
}

// Reads the whole drawing text: ';' parts the spans of a layer, and "then" opens a layer drawn
// over the ones before it. Names hold for the whole row.
std::vector<Layer> ReadDrawing(std::string_view text) {
  Reader r(text);
  std::vector<Layer> layers(1);
  Names names;
  Key key;
  for (;;) {
    Span span;
    // Key words may follow each other, and the last one counts. A span without a key of its own
    // keeps the one before it, until "then" resets it.
    while (ReadKey(r, key)) {
    }
    span.key = key;
    ReadRange(r, span);
    // "nothing" still makes a span. When it matches it ends its layer, so later spans of that
    // layer do not draw.
    if (!r.AcceptWord("nothing")) {
      for (;;) {
        span.steps.push_back(ReadStep(r, names));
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
      // Keeps each state inside byState, which BuildBook indexes without a test.
      if (s >= kRuleStates) r.Fail("state beyond 1003");
      states.push_back(s);
    }
    if (!r.Accept(',')) break;
  }
  if (!r.AtEnd()) r.Fail("unexpected text");
  // Reached by a range written backwards, such as "5-3", which adds no states.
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
  Reader r(row.drawing);
  if (r.AcceptWord("as")) {
    r.ExpectWord("state");
    const int target = r.Number();
    if (target >= kRuleStates) r.Fail("state beyond 1003");
    if (!r.AtEnd()) r.Fail("unexpected text");
    if (rule.nobodyKinds != kAllKinds || rule.holdingKinds != kAllKinds || rule.itemAlways ||
        Qualified(rule)) {
      throw ParseError{"a state drawn as another takes all of its rows: the condition is \"always\""};
    }
    if (std::find(states.begin(), states.end(), target) != states.end()) {
      throw ParseError{"a state drawn as itself"};
    }
    rule.alias = static_cast<int16_t>(target);
  } else {
    rule.layers = ReadDrawing(row.drawing);
  }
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

using StateRows = std::array<std::vector<uint16_t>, kRuleStates>;

// A chain of more than eight "as state" steps is taken for a loop, so no record of visited states
// is needed.
constexpr int kAliasDepth = 8;

// The rows of state s with every "as state N" replaced by the rows of N; false when the
// chain of such rows goes round.
bool ExpandAliases(const std::vector<Rule>& rules, const StateRows& own, int s, int depth,
                   std::vector<uint16_t>& out) {
  if (depth > kAliasDepth) return false;
  for (uint16_t i : own[s]) {
    if (rules[i].alias < 0) {
      out.push_back(i);
    } else if (!ExpandAliases(rules, own, rules[i].alias, depth + 1, out)) {
      return false;
    }
  }
  return true;
}

void ResolveAliases(RuleBook& b) {
  // A copy of the rows as written. Working on byState itself would make the outcome depend on
  // which states were already replaced.
  const StateRows own = b.byState;
  for (int s = 0; s < kRuleStates; ++s) {
    std::vector<uint16_t> resolved;
    bool aliased = false;
    for (uint16_t i : own[s]) {
      const int target = b.rules[i].alias;
      if (target < 0) {
        resolved.push_back(i);
        continue;
      }
      aliased = true;
      std::vector<uint16_t> taken;
      const std::string name = "state " + std::to_string(s) + " drawn as state " + std::to_string(target);
      if (!ExpandAliases(b.rules, own, target, 1, taken)) {
        b.errors.push_back(name + ": the states are drawn as each other");
      } else if (taken.empty()) {
        b.errors.push_back(name + ": that state has no row");
      }
      // The replacing rows go in where the "as state" row stood, so their order among the state's
      // other rows is kept.
      resolved.insert(resolved.end(), taken.begin(), taken.end());
    }
    if (aliased) b.byState[s] = std::move(resolved);
  }
}

RuleBook BuildBook(const std::vector<std::span<const ActorDrawRow>>& tables) {
  RuleBook b;
  for (std::span<const ActorDrawRow> table : tables) {
    for (const ActorDrawRow& row : table) {
      try {
        std::vector<int> states;
        // Read in full before anything is stored, so a failing row leaves no trace in the book and
        // the loop goes on with the next.
        Rule rule = ReadRow(row, states);
        const auto index = static_cast<uint16_t>(b.rules.size());
        b.rules.push_back(std::move(rule));
        for (int s : states) b.byState[s].push_back(index);
      } catch (const ParseError& e) {
        b.errors.push_back(RowName(row) + ": " + e.what);
      }
    }
  }
  ResolveAliases(b);
  return b;
}

const RuleBook& Book() {
  // Built by the first caller and kept until the program ends; the rule pointers that ChooseRule
  // returns depend on that.
  static const RuleBook book = BuildBook(DrawRuleTables());
  return book;
}

// ---- drawing ---------------------------------------------------------------------

bool KindIn(uint32_t bits, int16_t kind) {
  if (bits == kAllKinds) return true;
  // The range test comes before the shift, which is undefined for a negative or too large count.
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
  // The held player decides which of the two masks counts, and the carried kind is then looked up
  // in it.
  const uint32_t kinds = actor.heldPlayer == kNoPlayer ? rule.nobodyKinds : rule.holdingKinds;
  return KindIn(kinds, actor.carriedKind);
}

// The row to draw and whether its item pictures are left out.
struct Choice {
  const Rule* rule = nullptr;
  bool withoutItem = false;
};

// Three passes, so a special row wins wherever it stands: with "always" listed before "ability 5;
// always", a player with ability 5 still gets the second. The last pass is reached whenever
// neither kind of row fits, also for a player holding another whom the rows do not cover.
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
  // Frame 30 with offset 20 and period 8 gives 10 % 8 = 2. A height of -5 with period 4 gives -1,
  // which a '<' range can catch.
  return (raw - key.offset) % key.period;  // truncating, as the height's is
}

bool GuardHolds(const Guard& guard, const Actor& actor) {
  return guard.roster ? actor.rosterIndex == guard.value : actor.chargeLevel >= guard.value;
}

bool SpanMatches(const Span& span, const Actor& actor) {
  // Stands before the limits, so after "from 20, cycle 8:" an "otherwise" span also draws on the
  // frames before 20.
  if (span.range == RangeKind::kOtherwise) return true;
  const int32_t sf = actor.stateFrame;
  if (sf < span.key.gateMin || sf > span.key.gateMax) return false;
  const int32_t value = KeyValue(span.key, actor);
  bool inRange = true;
  switch (span.range) {
    case RangeKind::kBetween: inRange = value >= span.lo && value <= span.hi; break;
    case RangeKind::kBelow: inRange = value < span.hi; break;
    default: break;
  }
  if (!inRange) return false;
  for (const Guard& guard : span.guards) {
    if (!GuardHolds(guard, actor)) return false;
  }
  return true;
}

// Carries out the steps of one Draw call. It holds references to the actor and item, so it must
// not be kept beyond that call.
struct Painter {
  const Actor& actor;
  const Item& item;
  std::span<const int32_t> cells;
  uint32_t frame;
  int16_t scroll;
  bool itemPictures;
  // All 0 at the start of each Draw, so a name whose setting span did not match reads as 0, and
  // nothing carries over from the last frame.
  std::array<double, kMaxNames> names{};

  Scene Here() const { return Scene{actor.facing, actor.stateFrame, names.data()}; }
  int X(const Step& s) const { return actor.x - scroll + s.px.At(Here()); }
  int Y(const Step& s) const {
    return (s.ground ? actor.y : actor.y - actor.z) + s.py.At(Here());
  }
  int ItemFacing(const Step& s) const {
    const int f = actor.facing;
    switch (s.facing) {
      case PicFacing::kFacing: return f;
      case PicFacing::kReversed: return -f;
      case PicFacing::kPlain: return 1;
      case PicFacing::kMirrored: return -1;
      // Without a facing word an item's direction depends on its kind as well, whereas cells and
      // body frames simply follow the actor.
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
    // A number outside the table gives 0, which Run takes as nothing to draw.
    return k >= 0 && static_cast<size_t>(k) < cells.size() ? cells[k] : 0;
  }
  double AngleOf(const Step& s) const { return actor.facing == 1 ? s.angle.right : s.angle.left; }

  void Pivoted(const Step& s, int32_t handle, int facing) const {
    // The facing is passed as a flag here, 0 for facing 1 and 1 for any other, unlike the ByFacing
    // calls, which take the facing itself.
    DrawGraphicPivoted(X(s), Y(s), s.u, s.v, 1.0, AngleOf(s), handle, 1, facing != 1 ? 1 : 0);
  }

  void Run(const Step& s) {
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
        // Body frame numbers are not checked when a row is read, so one beyond the sheet is passed
        // over here.
        if (s.id >= 0 && s.id < kBodyFrameCount) {
          DrawGraphicByFacing(X(s), Y(s), actor.bodyFrames[s.id], CellFacing(s));
        }
        return;
      case StepKind::kCircle:
        PaintCircle(X(s), Y(s), s.id, MakeColor(0, 0, 0), 1);
        return;
      case StepKind::kSetName:
        // Kept as a double; fractions are cut when a coordinate is worked out, so they do not add
        // up along the way.
        names[static_cast<size_t>(s.id)] = s.px.Value(Here());
        return;
    }
  }
};

void DrawStatusOverlays(const Actor& actor, std::span<const int32_t> cells, uint32_t frame,
                        int16_t scroll) {
  const auto cell = [cells](size_t k) { return k < cells.size() ? cells[k] : 0; };
  const int px = actor.x - scroll;
  const int py = actor.y - actor.z;
  // Hidden for 2 frames in 15, and at 30 or less also for 2 in 6: with a timer of 20, frame 10 is
  // hidden because 10 % 6 is 4.
  if (actor.guardTimer > 0 && frame % 15 >= 2 && (actor.guardTimer > 30 || frame % 6 < 4)) {
    // Four corner pieces around the chest; blinks faster in its last 30 frames.
    const int32_t piece = cell(16);
    // One corner picture serves all four: each is drawn a quarter turn further, going round points
    // 16 pixels apart.
    DrawGraphicPivoted(px - 8, py - 16, 8, 8, 1.0, QuarterTurns(0), piece, 1, 0);
    DrawGraphicPivoted(px + 8, py - 16, 8, 8, 1.0, QuarterTurns(1), piece, 1, 0);
    DrawGraphicPivoted(px + 8, py, 8, 8, 1.0, QuarterTurns(2), piece, 1, 0);
    DrawGraphicPivoted(px - 8, py, 8, 8, 1.0, QuarterTurns(3), piece, 1, 0);
  }
  if (actor.specialShots > 0) {
    const float pi = 3.1415927410125732f;
    for (int i = 0; i < actor.specialShots; ++i) {
      // The marks stand 72 degrees apart and go round once in 360 frames. At frame 0 mark 1 is at
      // 72 degrees: dx is 6.18 cut to 6 and dy 19.02 cut to 19. Five marks fill the circle, and a
      // sixth would lie on the first.
      const uint32_t degrees = frame % 360 + 72u * static_cast<uint32_t>(i);
      const auto theta = static_cast<float>(degrees * static_cast<double>(pi) / 180);
      const int dx = static_cast<int>(std::trunc(20 * static_cast<double>(FloatCos(theta))));
      const int dy = static_cast<int>(std::trunc(20 * static_cast<double>(FloatSin(theta))));
      DrawGraphic(px - 4 + dx, py - 25 + dy, cell(12), 1);
    }
  }
  if (actor.boosted != 0) {
    const int32_t sign = cell(15);
    // Every 45 frames the two halves swap heights, one pixel apart, so the sign rocks.
    const bool up = frame % 90 >= 45;
    DrawGraphic(px - 16, py + (up ? -40 : -41), sign, 1);
    DrawGraphicMirrored(px, py + (up ? -41 : -40), sign, 1);
  }
  // Hidden for 2 frames in 60, and from 120 down also for the last 2 of every 6, which shows that
  // the time is running out.
  if (actor.powerTimer > 0 && frame % 60 >= 2 && !(actor.powerTimer <= 120 && frame % 6 >= 4)) {
    PaintCircle(px, py - 16, 24, MakeColor(0, 0, 0), 1);
  }
}

}  // namespace

std::vector<std::string> DrawRuleErrors() { return Book().errors; }

// An empty string means that the row can be read. Whether the state named in "as state N" has rows
// is not checked here, as that takes the whole tables.
std::string CheckDrawRow(const ActorDrawRow& row) {
  try {
    std::vector<int> states;
    ReadRow(row, states);
    return "";
  } catch (const ParseError& e) {
    return e.what;
  }
}

std::vector<std::string> CheckDrawTables(const std::vector<std::span<const ActorDrawRow>>& tables) {
  // Builds a book of its own, so the one used for drawing is not affected, and the "as state"
  // errors are included.
  return BuildBook(tables).errors;
}

// Says that the state has rows, not that one of them fits a given actor.
bool StateHasDrawRule(int a) { return a >= 0 && a < kRuleStates && !Book().byState[a].empty(); }

void Actor::Draw(const Item& carried, std::span<const int32_t> cells, uint32_t frame,
                 int16_t scroll) const {
  // Going through uint16_t turns a negative state into a large number (-1 into 65535), so the one
  // test below also keeps it out of byState.
  const int a = static_cast<uint16_t>(actionState);
  if (a < kRuleStates) {
    const Choice choice = ChooseRule(Book(), a, *this);
    if (choice.rule != nullptr) {
      // Empty hands draw no item pictures unless the condition names that case; the fallback row
      // draws none at all.
      const bool pictures = !choice.withoutItem && (carriedKind != 0 || choice.rule->itemAlways);
      Painter painter{*this, carried, cells, frame, scroll, pictures};
      for (const Layer& layer : choice.rule->layers) {
        for (const Span& span : layer) {
          if (!SpanMatches(span, *this)) continue;
          for (const Step& step : span.steps) painter.Run(step);
          // One span per layer: the first match ends the layer, even when it has no steps.
          break;
        }
      }
    }
  }
  // Only the overlays are held back for a player who is out; rows for that state have already been
  // drawn above.
  if (actionState == ActionState::Out) return;
  DrawStatusOverlays(*this, cells, frame, scroll);
}
