/*
 * Carries values between a content tree and a record's variables, driven by the calls the record's
 * Tune makes. A read looks each key up, checks the value, assigns it and may note the call on a
 * tape; a replay takes the values from that tape in the same order; a write builds the tree from
 * the variables. Replaying is tested before reading, because a replaying Tuner is in Read mode too
 * but has no node and no error list. Problems gather in a list shared with nested Tuners, so
 * reading goes on after one, until ThrowIfFailed raises them together.
 */
#include "platform/tuning.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/content.h"
#include "platform/name.h"

namespace rf {
using Value = Content::Value;

namespace {
const char* TypeWord(const Value& j) {
  switch (j.kind()) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Bool:
      return "a boolean";
    case Value::Kind::Int:
    case Value::Kind::Unsigned:
      return "an integer";
    case Value::Kind::Float:
      return "a number";
    case Value::Kind::String:
      return "a string";
    case Value::Kind::List:
      return "a list";
    case Value::Kind::Object:
      return "an object";
  }
  return "something else";
}

// Leaves `c` alone unless it returns true. The leading '#' is optional.
bool ParseHexColor(const std::string& s, Color& c) {
  std::string h = s;
  if (!h.empty() && h[0] == '#') h.erase(0, 1);
  // At most eight digits means the value fits in 32 bits, so std::stoul below cannot overflow and
  // throw.
  if (h.size() != 6 && h.size() != 8) return false;
  // Needed because std::stoul would also take leading spaces, a sign or "0x", and would stop
  // quietly at the first bad character. The cast keeps a negative char from reaching isxdigit,
  // which is undefined.
  if (!std::all_of(h.begin(), h.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }))
    return false;
  unsigned long v = std::stoul(h, nullptr, 16);
  // With eight digits the lowest byte is alpha: "#ff800080" gives the colour 0xff8000 and alpha
  // 0x80 / 255, about 0.5.
  if (h.size() == 6)
    c = Color::Hex(static_cast<uint32_t>(v));
  else
    c = Color::Hex(static_cast<uint32_t>(v >> 8), (v & 0xff) / 255.0f);
  return true;
}
}  // namespace

// Only a pointer to `source` is kept, so it must outlive this Tuner and the nested ones made from
// it.
Tuner Tuner::Reader(const Value& source, std::string where) {
  Tuner t;
  t.mode_ = Mode::Read;
  t.in_ = &source;
  t.where_ = std::move(where);
  t.errors_ = std::make_shared<std::vector<std::string>>();
  return t;
}

Tuner Tuner::Recorder(const Value& source, std::string where, TuneTape& tape) {
  Tuner t = Reader(source, std::move(where));
  tape.Clear();
  t.record_ = &tape;
  return t;
}

// No error list is made, so ok() stays true during a replay; trouble shows only as `broken` on the
// cursor, which nested Tuners share.
Tuner Tuner::Replayer(TuneTape::Cursor& cursor) {
  Tuner t;
  t.mode_ = Mode::Read;
  t.replay_ = &cursor;
  return t;
}

// Node, path, range and seen keys are not passed on. The caller sets the node, and `seen_` starts
// empty so that Finish compares the nested object with its own keys only.
Tuner Tuner::Nested() const {
  Tuner t;
  t.mode_ = mode_;
  t.replay_ = replay_;
  if (replay_) return t;  // nothing of the source nor of messages
  t.record_ = record_;
  t.writeRanges_ = writeRanges_;
  t.where_ = where_;
  t.errors_ = errors_;
  return t;
}

// Tapes: one entry per call, the value's bytes inline (a string's as its
// index among the tape's strings).
static_assert(std::is_trivially_copyable_v<Vec2> && sizeof(Vec2) <= 16);
// Values go in and out of an entry's 16 bytes by memcpy, which needs trivially copyable types; a
// Color's four floats fill the space exactly.
static_assert(std::is_trivially_copyable_v<Color> && sizeof(Color) <= 16);

// The key is stored as a pointer, not copied, so it must live as long as the tape; string literals
// do. `size` must not exceed the 16 bytes of an entry's value.
void Tuner::Note(const char* key, TuneTape::Op op, bool present, const void* value, size_t size) const {
  if (!record_) return;
  TuneTape::Entry& e = record_->entries_.emplace_back(TuneTape::Entry{key, op, present, {}});
  if (value) std::memcpy(e.value.data(), value, size);
}

// An enum is carried as an int but noted as Op::Enum by its own calls, so a replayed int field
// cannot take an enum's entry by mistake.
template <class T>
constexpr TuneTape::Op OpOf() {
  using Op = TuneTape::Op;
  if constexpr (std::is_same_v<T, bool>) return Op::Bool;
  if constexpr (std::is_same_v<T, int>) return Op::Int;
  if constexpr (std::is_same_v<T, float>) return Op::Float;
  if constexpr (std::is_same_v<T, double>) return Op::Double;
  if constexpr (std::is_same_v<T, std::string>) return Op::String;
  if constexpr (std::is_same_v<T, Vec2>) return Op::Vec2;
  if constexpr (std::is_same_v<T, Color>) return Op::Color;
}

// `v` is noted as it stands after the read. For an absent field that is its default, which a
// replay ignores because `present` is false.
template <class T>
void Tuner::NoteValue(const char* key, bool present, const T& v) const {
  if (!record_) return;
  if constexpr (std::is_same_v<T, std::string>) {
    size_t index = record_->strings_.size();
    record_->strings_.push_back(v);
    Note(key, OpOf<T>(), present, &index, sizeof index);
  } else {
    Note(key, OpOf<T>(), present, &v, sizeof v);
  }
}

// Next must have matched the entry's op to T first, since the bytes carry no type of their own.
template <class T>
void Tuner::LoadValue(const TuneTape::Entry& e, T& v) const {
  if constexpr (std::is_same_v<T, std::string>) {
    size_t index = 0;
    std::memcpy(&index, e.value.data(), sizeof index);
    v = replay_->tape->strings_[index];
  } else {
    std::memcpy(&v, e.value.data(), sizeof v);
  }
}

// The position moves only on a match, and `broken` is never cleared here. After one mismatch, say
// Int asked where the tape has Float, each later call gets null and leaves its variable alone.
const TuneTape::Entry* Tuner::Next(const char* key, TuneTape::Op op) const {
  TuneTape::Cursor& c = *replay_;
  if (c.broken || c.at >= c.tape->entries_.size()) {
    c.broken = true;
    return nullptr;
  }
  const TuneTape::Entry& e = c.tape->entries_[c.at];
  // The same declaration names its keys with the same literals.
  bool sameKey = e.key == key || (e.key && key && std::strcmp(e.key, key) == 0);
  if (e.op != op || !sameKey) {
    c.broken = true;
    return nullptr;
  }
  ++c.at;
  return &e;
}

const std::vector<std::string>& Tuner::errors() const {
  static const std::vector<std::string> none;
  return errors_ ? *errors_ : none;
}

// The tape holds the pointer itself, not a copy of the value. An absent key is noted as a null
// pointer, so a replay returns null for it as the first read did.
const Value* Tuner::Raw(const char* key) {
  if (!reading()) return nullptr;
  if (replay_) {
    const TuneTape::Entry* e = Next(key, TuneTape::Op::Raw);
    const Value* j = nullptr;
    if (e) std::memcpy(&j, e->value.data(), sizeof j);
    return j;
  }
  const Value* j = Lookup(key);
  Note(key, TuneTape::Op::Raw, j != nullptr, &j, sizeof j);
  return j;
}

// Rewrites the last entry in place, so it must directly follow the Raw call and pass the same key
// pointer; otherwise nothing changes. After Raw("count") and ReadAs("count", 3) the tape holds an
// Int of 3, and a replay must ask for an int field there, as another Raw would not match.
// `present` keeps what Raw found.
void Tuner::ReadAs(const char* key, int v) {
  if (!record_ || record_->entries_.empty()) return;
  TuneTape::Entry& e = record_->entries_.back();
  if (e.op != TuneTape::Op::Raw || e.key != key) return;
  e.op = TuneTape::Op::Int;
  std::memcpy(e.value.data(), &v, sizeof v);
}

Tuner Tuner::Writer(Value& target, bool ranges) {
  Tuner t;
  t.mode_ = Mode::Write;
  t.errors_ = std::make_shared<std::vector<std::string>>();
  t.writeRanges_ = ranges;
  // An object keeps the fields it has, and those written replace their namesakes; anything else is
  // dropped for an empty object.
  if (!target.IsObject()) target = Value::MakeObject();
  t.out_ = &target;
  return t;
}

// With the path "stages[2]", the key "speed" gives "stages[2].speed", and an empty key gives
// "stages[2]", the node itself.
std::string Tuner::PathOf(const std::string& key) const {
  if (path_.empty()) return key;
  if (key.empty()) return path_;
  return path_ + "." + key;
}

void Tuner::Fail(const std::string& key, const std::string& message) {
  if (replay_) {
    // The values were checked when the tape was made: a check failing now
    // depends on something else, so the record is read again.
    replay_->broken = true;
    // Returns before touching `errors_`, which is null while replaying.
    return;
  }
  std::string p = PathOf(key);
  errors_->push_back(where_ + ": " + (p.empty() ? std::string("top level") : p) + ": " + message);
}

// The key counts as seen even when it is absent. That does no harm, because Finish walks the
// source's fields and not this list.
const Value* Tuner::Lookup(const char* key) {
  if (!in_ || !in_->IsObject()) return nullptr;
  seen_.emplace_back(key);
  return in_->Find(key);
}

// Does not mark the key as seen: a key that is only asked about here is still reported by Finish.
// The answer goes on the tape because it may decide which calls Tune makes next.
bool Tuner::Has(const char* key) const {
  if (replay_) {
    const TuneTape::Entry* e = Next(key, TuneTape::Op::Has);
    return e && e->present;
  }
  bool has = in_ && in_->Contains(key);
  Note(key, TuneTape::Op::Has, has);
  return has;
}
// Leaves no tape entry, as a replay makes no check for unknown fields.
void Tuner::Accept(const char* key) {
  if (!replay_) seen_.emplace_back(key);
}
// A replay has no node to look at, so it answers true and lets Item go on to Tune.
bool Tuner::IsObjectNode() const { return replay_ || (in_ && in_->IsObject()); }
void Tuner::MakeObjectNode() {
  if (out_ && !out_->IsObject()) *out_ = Value::MakeObject();
}

// Must run after Tune, when `seen_` is complete. It looks at this object's own fields only; nested
// records and list items have Finish called on their own Tuners.
void Tuner::Finish() {
  if (!reading() || replay_ || !in_ || !in_->IsObject()) return;
  for (const auto& [k, field] : in_->fields()) {
    if (!k.empty() && k[0] == '_') continue;  // "_comment" and the like
    if (std::find(seen_.begin(), seen_.end(), k) == seen_.end()) Fail(k, "unknown field");
  }
}

void Tuner::ThrowIfFailed() const {
  if (ok()) return;
  std::string msg;
  for (auto& e : *errors_) msg += (msg.empty() ? "" : "\n") + e;
  throw ContentError(msg);
}

// Leaves: the node of this tuner is the value itself (array elements), or
// the value under a key (fields). Both go through ReadLeaf / WriteLeaf.
// ReadLeaf leaves `v` as it was and answers what is wrong, or "" when the
// value was read; numbers keep to the ranges given (a Vec2's x and y).
namespace {
std::string Expected(const std::string& what, const Value& j) { return "expected " + what + ", got " + TypeWord(j); }

// Nine significant digits without trailing zeros: kAnyNumber prints as [-1000000, 1000000].
std::string RangeText(Range r) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "[%.9g, %.9g]", r.min, r.max);
  return buf;
}

// A number inside `r`, or what is wrong with it.
std::string ReadNumber(const Value& j, Range r, double& out) {
  // `out` is set only when all checks pass. Both ends of the range are allowed, so [0, 100] takes
  // 100 and refuses 100.5.
  if (!j.IsNumber()) return Expected("a number", j);
  double d = j.AsDouble();
  if (!std::isfinite(d)) return "expected a finite number, got " + j.Dump();
  if (!(d >= r.min && d <= r.max)) return j.Dump() + " is outside the allowed range " + RangeText(r);
  out = d;
  return "";
}

// The integers 0 and 1 also count as false and true, while 2 is refused. The unused ranges give
// all ReadLeaf overloads one shape, so Leaf and Field can call them for any T.
std::string ReadLeaf(const Value& j, bool& v, Range, Range) {
  if (j.IsBool()) {
    v = j.AsBool();
    return "";
  }
  if (j.IsInteger() && (j.AsInt() == 0 || j.AsInt() == 1)) {
    v = j.AsInt() == 1;
    return "";
  }
  return Expected("true or false", j);
}
std::string ReadLeaf(const Value& j, double& v, Range r, Range) { return ReadNumber(j, r, v); }
std::string ReadLeaf(const Value& j, float& v, Range r, Range) {
  double d = 0;
  std::string e = ReadNumber(j, r, d);
  // A field may declare a range wider than a float holds, and converting a double outside float's
  // limits is undefined; 1e39 becomes 3.4e38.
  if (e.empty()) v = static_cast<float>(std::clamp(d, -3.4e38, 3.4e38));
  return e;
}
std::string ReadLeaf(const Value& j, int& v, Range r, Range) {
  if (!j.IsNumber()) return Expected("a whole number", j);
  // Whole numbers only ever range inside 32 bits.
  r = {std::max(r.min, static_cast<double>(INT32_MIN)), std::min(r.max, static_cast<double>(INT32_MAX))};
  double d = 0;
  if (std::string e = ReadNumber(j, r, d); !e.empty()) return e;
  // 3.0 passes and 3.5 does not. With the range already cut to 32 bits, the cast below is exact
  // and cannot overflow.
  if (d != std::floor(d)) return Expected("a whole number", j);
  v = static_cast<int>(d);
  return "";
}
std::string ReadLeaf(const Value& j, std::string& v, Range, Range) {
  if (!j.IsString()) return Expected("a string", j);
  v = j.AsString();
  return "";
}
// Takes [x, y] or an object with just "x" and "y"; the size test refuses an object with a further
// key.
std::string ReadLeaf(const Value& j, Vec2& v, Range rx, Range ry) {
  const Value *x = nullptr, *y = nullptr;
  if (j.IsList() && j.size() == 2) {
    // A plain 0 could also convert to a null key pointer, so the typed zero selects the lookup by
    // index.
    x = &j[std::size_t{0}];
    y = &j[std::size_t{1}];
  } else if (j.IsObject() && j.size() == 2) {
    x = j.Find("x");
    y = j.Find("y");
  }
  if (!x || !y || !x->IsNumber() || !y->IsNumber()) return Expected("a pair of numbers [x, y]", j);
  // Both parts are read into locals first, so a bad y does not leave `v` with a new x.
  float fx = 0, fy = 0;
  if (std::string e = ReadLeaf(*x, fx, rx, rx); !e.empty()) return "x: " + e;
  if (std::string e = ReadLeaf(*y, fy, ry, ry); !e.empty()) return "y: " + e;
  v = {fx, fy};
  return "";
}
// One channel of a colour, in 0..1.
bool ReadChannel(const Value& j, float& c) {
  // The reason for a failure is dropped here; the colour overload of ReadLeaf answers with one
  // message that lists the accepted forms.
  double d = 0;
  if (!ReadNumber(j, kUnitRange, d).empty()) return false;
  c = static_cast<float>(d);
  return true;
}
bool ReadColor(const Value& j, Color& v) {
  if (j.IsString()) return ParseHexColor(j.AsString(), v);
  // Six hex digits and an alpha of its own: exact where two more digits are
  // not (0.85 is no n/255).
  const std::size_t first = 0, second = 1;
  if (j.IsList() && j.size() == 2 && j[first].IsString()) {
    const std::string& hex = j[first].AsString();
    Color rgb;
    float a = 1;
    // Exactly six digits, not counting '#', because alpha comes from the second item: "#ff8000" is
    // 7 - 1 = 6, while "#ff800080" is 8 and is refused.
    if (hex.size() - (hex.starts_with('#') ? 1 : 0) != 6 || !ParseHexColor(hex, rgb) || !ReadChannel(j[second], a))
      return false;
    v = rgb.WithAlpha(a);
    return true;
  }
  if (j.IsList() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a list of three is opaque: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i)
      if (!ReadChannel(j[i], c[i])) return false;
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}
std::string ReadLeaf(const Value& j, Color& v, Range, Range) {
  if (ReadColor(j, v)) return "";
  return Expected("a colour \"#rrggbb\", \"#rrggbbaa\", [\"#rrggbb\", a] or [r, g, b(, a)] in 0..1", j);
}

// These overloads write shapes that the matching ReadLeaf accepts, so written defaults can be read
// back.
Value WriteLeaf(bool v) { return v; }
Value WriteLeaf(int v) { return v; }
Value WriteLeaf(float v) { return v; }
Value WriteLeaf(double v) { return v; }
Value WriteLeaf(const std::string& v) { return v; }
Value WriteLeaf(Vec2 v) { return Value::MakeList({v.x, v.y}); }
// Written as four numbers rather than hex digits, which would round each channel to a multiple of
// 1/255.
Value WriteLeaf(Color c) { return Value::MakeList({c.r, c.g, c.b, c.a}); }
}  // namespace

// A list item has no key, so its entry carries null and its errors name the node's own path. Both
// components of a Vec2 keep to the one `range_` set by the list.
template <class T>
void Tuner::Leaf(T& v) {
  if (replay_) {
    if (const TuneTape::Entry* e = Next(nullptr, OpOf<T>())) LoadValue(*e, v);
  } else if (reading()) {
    if (!in_) return;
    if (std::string e = ReadLeaf(*in_, v, range_, range_); !e.empty()) Fail("", e);
    NoteValue(nullptr, true, v);
  } else if (out_) {
    *out_ = WriteLeaf(v);
  }
}

// The header's Item overloads call Leaf, whose body exists only here. A new leaf type needs a line
// in this list or it will not link.
template void Tuner::Leaf<bool>(bool&);
template void Tuner::Leaf<int>(int&);
template void Tuner::Leaf<float>(float&);
template void Tuner::Leaf<double>(double&);
template void Tuner::Leaf<std::string>(std::string&);
template void Tuner::Leaf<Vec2>(Vec2&);
template void Tuner::Leaf<Color>(Color&);

// An absent key is no error: `v` keeps its default, and the entry is noted as not present so that
// a replay keeps the default too.
template <class T>
void Tuner::Field(const char* key, T& v, Range x, Range y) {
  if (replay_) {
    if (const TuneTape::Entry* e = Next(key, OpOf<T>()); e && e->present) LoadValue(*e, v);
  } else if (reading()) {
    const Value* j = Lookup(key);
    if (j)
      if (std::string e = ReadLeaf(*j, v, x, y); !e.empty()) Fail(key, e);
    NoteValue(key, j != nullptr, v);
  } else if (out_) {
    (*out_)[key] = WriteLeaf(v);
    // bool is an arithmetic type in C++, so it is ruled out by name; strings and colours get no
    // range either.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
      WriteRange(key, x, y, false);
    else if constexpr (std::is_same_v<T, Vec2>)
      WriteRange(key, x, y, true);
  }
}

// A float "speed" in Range{0, 100} adds "_ranges": {"speed": [0, 100]}; a Vec2 gets a list of two
// such pairs, x first.
void Tuner::WriteRange(const char* key, Range x, Range y, bool pair) {
  if (!writeRanges_) return;
  auto list = [](Range r) { return Value::MakeList({r.min, r.max}); };
  (*out_)["_ranges"][key] = pair ? Value::MakeList({list(x), list(y)}) : list(x);
}

Tuner& Tuner::operator()(const char* key, bool& v) {
  Field(key, v, kAnyNumber, kAnyNumber);
  return *this;
}
Tuner& Tuner::operator()(const char* key, int& v, Range r) {
  Field(key, v, r, r);
  return *this;
}
Tuner& Tuner::operator()(const char* key, float& v, Range r) {
  Field(key, v, r, r);
  return *this;
}
Tuner& Tuner::operator()(const char* key, double& v, Range r) {
  Field(key, v, r, r);
  return *this;
}
Tuner& Tuner::operator()(const char* key, std::string& v) {
  Field(key, v, kAnyNumber, kAnyNumber);
  return *this;
}
// Shares Op::String with plain string fields. The replay branch builds the Name straight from the
// tape's text, without the temporary string that Field needs.
Tuner& Tuner::operator()(const char* key, Name& v) {
  if (replay_) {
    if (const TuneTape::Entry* e = Next(key, OpOf<std::string>()); e && e->present) {
      size_t index = 0;
      std::memcpy(&index, e->value.data(), sizeof index);
      v = Name(replay_->tape->strings_[index]);
    }
    return *this;
  }
  // Read, written and recorded as the text it is.
  std::string text = v.str();
  Field(key, text, kAnyNumber, kAnyNumber);
  if (reading()) v = Name(text);
  return *this;
}

Tuner& Tuner::operator()(const char* key, Vec2& v, Range x, Range y) {
  Field(key, v, x, y);
  return *this;
}
// The range passed here has no effect on reading, since ReadLeaf for a Color ignores it and
// ReadChannel applies kUnitRange itself.
Tuner& Tuner::operator()(const char* key, Color& v) {
  Field(key, v, kUnitRange, kUnitRange);
  return *this;
}

// Called before any table of names is built, so replaying an enum compares no strings.
void Tuner::ReplayEnum(const char* key, int& v) {
  if (const TuneTape::Entry* e = Next(key, TuneTape::Op::Enum); e && e->present) LoadValue(*e, v);
}

// Names match exactly, case included. On a failed read `v` keeps its value and the message lists
// the names allowed.
void Tuner::EnumField(const char* key, int& v, const std::vector<std::pair<std::string, int>>& names) {
  if (reading()) {
    const Value* j = Lookup(key);
    if (!j) {
      Note(key, TuneTape::Op::Enum, false);
      return;
    }
    if (j->IsString()) {
      for (auto& [n, e] : names)
        if (n == j->AsString()) {
          v = e;
          Note(key, TuneTape::Op::Enum, true, &v, sizeof v);
          return;
        }
    }
    std::string list;
    for (auto& [n, e] : names) list += (list.empty() ? "" : ", ") + ("\"" + n + "\"");
    Fail(key, "expected one of " + list + ", got " + (j->IsString() ? "\"" + j->AsString() + "\"" : TypeWord(*j)));
  } else if (out_) {
    // The first name with this value wins when several share it; a value without a name is written
    // as its number.
    for (auto& [n, e] : names)
      if (e == v) {
        (*out_)[key] = n;
        return;
      }
    (*out_)[key] = v;
  }
}

// `ok_` tells the caller whether to run the nested Tune. An absent key clears it quietly and the
// record keeps its defaults; a value that is not an object clears it with an error.
Tuner Tuner::Child(const char* key) {
  Tuner t = Nested();
  if (replay_) {
    const TuneTape::Entry* e = Next(key, TuneTape::Op::Child);
    t.ok_ = e && e->present;
    return t;
  }
  t.path_ = PathOf(key);
  if (reading()) {
    const Value* j = Lookup(key);
    bool object = j && j->IsObject();
    // Noted before the nested Tune runs, so the child's entries follow its own on the same flat
    // tape, with no end marker.
    Note(key, TuneTape::Op::Child, object);
    if (!j) {
      t.ok_ = false;
      return t;
    }
    if (!object) {
      Fail(key, std::string("expected an object, got ") + TypeWord(*j));
      t.ok_ = false;
      return t;
    }
    t.in_ = j;
  } else {
    // The child writes through a pointer into this object, and the nested operator() is done with
    // it before the parent adds another key.
    t.out_ = &(*out_)[key];
    *t.out_ = Value::MakeObject();
  }
  return t;
}

// `n` is set only on true. An empty list answers true with 0, which empties the caller's vector,
// while an absent key answers false and leaves its defaults.
bool Tuner::BeginArrayRead(const char* key, size_t& n) {
  if (replay_) {
    const TuneTape::Entry* e = Next(key, TuneTape::Op::List);
    if (!e || !e->present) return false;
    std::memcpy(&n, e->value.data(), sizeof n);
    return true;
  }
  const Value* j = Lookup(key);
  bool list = j && j->IsList();
  size_t size = list ? j->size() : 0;
  Note(key, TuneTape::Op::List, list, &size, sizeof size);
  if (!j) return false;
  if (!list) {
    Fail(key, std::string("expected a list, got ") + TypeWord(*j));
    return false;
  }
  n = size;
  return true;
}

// Starts from an empty list, so items left from an earlier write do not remain.
void Tuner::BeginArrayWrite(const char* key) { (*out_)[key] = Value::MakeList(); }

// Call only after BeginArrayRead returned true or BeginArrayWrite ran: the key is indexed here
// without another check that it holds a list. It is not marked as seen again either.
Tuner Tuner::Element(const char* key, size_t index) {
  Tuner t = Nested();
  if (replay_) return t;
  t.path_ = PathOf(key) + "[" + std::to_string(index) + "]";
  if (reading())
    t.in_ = &(*in_)[key][index];
  else
    t.out_ = &(*out_)[key][index];
  return t;
}

}  // namespace rf
