#pragma once
// Tuning fields: every component (and every catalogue record) declares its
// tuning values once, in a Tune(Tuner&) function:
//
//   void Tune(Tuner& t) override {
//     t("speed", speed, Range{0, 100});
//     t("damageType", damageType, {{"normal", DamageType::normal}, {"Fire", DamageType::Fire}});
//     t("stages", stages);  // a vector of records that have Tune(Tuner&) themselves
//   }
//
// The same declaration reads an object of content (reporting unknown fields,
// ill-typed values and what was expected, each with the file and the field
// path), and writes the defaults out as one.
//
// Every number read is finite and inside its field's range: the range given
// in the declaration, or kAnyNumber for a field without one. A count that
// sizes a loop or an allocation gets a small range of its own, so no content
// can make the game hang or run out of memory; a number outside is reported
// with the range it must keep to.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content_value.h"
#include "platform/vec2.h"

namespace rf {

class Tuner;
class Name;

// The values a number of content may take, both ends included.
struct Range {
  double min, max;
};
// The range of a field that declares none: wide enough for anything a game
// world holds, small enough that sums and products of such numbers stay
// finite in a float.
inline constexpr Range kAnyNumber{-1e6, 1e6};
// The range of a colour's channels.
inline constexpr Range kUnitRange{0, 1};

template <class T>
concept Tunable = requires(T& v, Tuner& t) {
  v.Tune(t);
};

// What one reading of a record found, call by call in the order its Tune
// made them: each field's value (or that it was absent), each Has answer,
// each list's length. A template compiled once replays it into every new
// copy (Replay), so a copy costs no lookups in the description, no strings
// built and no allocation but the record's own.
class TuneTape {
 public:
  // Tunes `v` from the tape (a Tuner that reads, replaying): true when its
  // Tune asked exactly what it asked when the tape was made. False (`v`
  // half filled) when it asked something else: its Tune does not ask the
  // same things each time, and `v` must be read from the source again.
  template <Tunable T>
  bool Replay(T& v) const;
  size_t size() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    strings_.clear();
  }

  // What a call asked: a field of a kind, a nested record, a list, Has or Raw.
  enum class Op : std::uint8_t { Bool, Int, Float, Double, String, Vec2, Color, Enum, Child, List, Has, Raw };

 private:
  friend class Tuner;
  struct Entry {
    const char* key;  // null for an item of a list
    Op op;
    bool present;  // the field was there (and read)
    alignas(8) std::array<unsigned char, 16> value;
  };
  // Where a replay is: shared by the Tuners of its nested records and lists.
  struct Cursor {
    const TuneTape* tape;
    size_t at = 0;
    bool broken = false;
  };
  std::vector<Entry> entries_;
  std::vector<std::string> strings_;  // the values of string fields
};

class Tuner {
 public:
  enum class Mode { Read, Write };
  // Reads from `source` (an object); `where` names it in messages ("content/x.json").
  static Tuner Reader(const Content::Value& source, std::string where);
  // Writes into `target`; with `ranges`, also each number's range, under
  // "_ranges" beside the values (which a reader skips as a note).
  static Tuner Writer(Content::Value& target, bool ranges = false);
  // A reader that also notes what it finds on `tape` (cleared first), for
  // TuneTape::Replay. The tape may point into `source` (Raw): keep both.
  static Tuner Recorder(const Content::Value& source, std::string where, TuneTape& tape);

  Mode mode() const { return mode_; }
  bool reading() const { return mode_ == Mode::Read; }
  // A reader replaying a tape: the values come from content that was
  // checked when the tape was made.
  bool replaying() const { return replay_ != nullptr; }
  // Whether values are checked as they are read: a reader not replaying.
  // Checks that cost a lookup ask this instead of reading().
  bool checking() const { return reading() && !replay_; }

  Tuner& operator()(const char* key, bool& v);
  Tuner& operator()(const char* key, int& v, Range r = kAnyNumber);
  Tuner& operator()(const char* key, float& v, Range r = kAnyNumber);
  Tuner& operator()(const char* key, double& v, Range r = kAnyNumber);
  Tuner& operator()(const char* key, std::string& v);
  // A kept name (platform/name.h): a copy of a template replays it without allocating.
  Tuner& operator()(const char* key, Name& v);
  // A point or a size: a range per component, or one for both.
  Tuner& operator()(const char* key, Vec2& v, Range x, Range y);
  Tuner& operator()(const char* key, Vec2& v, Range both = kAnyNumber) { return (*this)(key, v, both, both); }
  Tuner& operator()(const char* key, Color& v);
  // A nested record.
  template <Tunable T>
  Tuner& operator()(const char* key, T& v) {
    if (Tuner sub = Child(key); sub.ok_) {
      v.Tune(sub);
      sub.Finish();
    }
    return *this;
  }
  // A list of plain values or of records; the numbers of a list of numbers
  // keep to `r`.
  template <class T>
  Tuner& operator()(const char* key, std::vector<T>& v, Range r = kAnyNumber) {
    if (reading()) {
      size_t n = 0;
      if (!BeginArrayRead(key, n)) return *this;
      v.assign(n, T{});
      for (size_t i = 0; i < n; ++i) {
        Tuner el = Element(key, i);
        el.range_ = r;
        el.Item(v[i]);
      }
    } else {
      BeginArrayWrite(key);
      for (size_t i = 0; i < v.size(); ++i) {
        Tuner el = Element(key, i);
        el.Item(v[i]);
      }
    }
    return *this;
  }
  // A list of names that the caller keeps in a place of its own (a copy of
  // a template must not allocate for them): at most `capacity` entries;
  // reading hands each to `take(text)` (a scratch string, reused), after
  // `count` was set to the number read; writing takes them from `get(i)`
  // for i below `count`. More than `capacity` entries is a content error.
  template <class Take, class Get>
  Tuner& NameList(const char* key, size_t capacity, size_t& count, Take take, Get get) {
    if (reading()) {
      size_t n = 0;
      if (!BeginArrayRead(key, n)) return *this;
      if (n > capacity) {
        Fail(key, "at most " + std::to_string(capacity) + " entries, not " + std::to_string(n));
        n = capacity;
      }
      count = 0;
      static thread_local std::string scratch;
      for (size_t i = 0; i < n; ++i) {
        Tuner el = Element(key, i);
        el.Item(scratch);
        take(static_cast<const std::string&>(scratch));
        ++count;
      }
    } else {
      BeginArrayWrite(key);
      for (size_t i = 0; i < count; ++i) {
        std::string text = get(i);
        Tuner el = Element(key, i);
        el.Item(text);
      }
    }
    return *this;
  }
  // An enum by its names.
  template <class E>
  requires std::is_enum_v<E> Tuner& operator()(const char* key, E& v,
                                               std::initializer_list<std::pair<const char*, E>> names) {
    int raw = static_cast<int>(v);
    if (replay_) {
      ReplayEnum(key, raw);
      v = static_cast<E>(raw);
      return *this;
    }
    std::vector<std::pair<std::string, int>> table;
    for (auto& [n, e] : names) table.emplace_back(n, static_cast<int>(e));
    EnumField(key, raw, table);
    v = static_cast<E>(raw);
    return *this;
  }

  // Reader only: whether the source holds `key` (to tell defaults from given values).
  bool Has(const char* key) const;
  // Reader only: marks a key as known without reading it (read some other way).
  void Accept(const char* key);
  // Reader only: the value under `key`, marked as known, or null when absent
  // (for a field that takes more than one shape, read by its owner).
  const Content::Value* Raw(const char* key);
  // Reader only: the field `key`, just read through Raw, came to `v`. A
  // tape replays it as a whole-number field (read with operator()), so the
  // owner's own reading runs only once.
  void ReadAs(const char* key, int v);
  // Reports a problem at this place: "<where>: <path>.<key>: <message>".
  void Fail(const std::string& key, const std::string& message);

  // Call after Tune on a reader: reports fields the source has that nobody read.
  void Finish();
  bool ok() const { return !errors_ || errors_->empty(); }
  const std::vector<std::string>& errors() const;

  // Throws ContentError with every problem found, if any.
  void ThrowIfFailed() const;

 private:
  friend class TuneTape;
  Tuner() = default;
  Tuner Child(const char* key);
  Tuner Element(const char* key, size_t index);
  bool BeginArrayRead(const char* key, size_t& n);
  void BeginArrayWrite(const char* key);
  void EnumField(const char* key, int& v, const std::vector<std::pair<std::string, int>>& names);
  void ReplayEnum(const char* key, int& v);
  static Tuner Replayer(TuneTape::Cursor& cursor);
  // Replaying: the next entry on the tape when it is `op` for `key`; null
  // (and the replay broken) when it is not.
  const TuneTape::Entry* Next(const char* key, TuneTape::Op op) const;
  // Recording: notes a call on the tape, if there is one.
  void Note(const char* key, TuneTape::Op op, bool present, const void* value = nullptr, size_t size = 0) const;
  template <class T>
  void NoteValue(const char* key, bool present, const T& v) const;
  template <class T>
  void LoadValue(const TuneTape::Entry& e, T& v) const;
  // A Tuner for a nested record or a list item, sharing this one's errors, tape or replay.
  Tuner Nested() const;
  std::string PathOf(const std::string& key) const;
  // Reading: the value under `key`, marked as seen; null when absent.
  const Content::Value* Lookup(const char* key);

  // Element access: the value at this tuner's own node.
  void Item(bool& v) { Leaf(v); }
  void Item(int& v) { Leaf(v); }
  void Item(float& v) { Leaf(v); }
  void Item(double& v) { Leaf(v); }
  void Item(std::string& v) { Leaf(v); }
  void Item(Vec2& v) { Leaf(v); }
  void Item(Color& v) { Leaf(v); }
  template <Tunable T>
  void Item(T& v) {
    if (reading() && !IsObjectNode()) {
      Fail("", "expected an object");
      return;
    }
    if (!reading()) MakeObjectNode();
    v.Tune(*this);
    Finish();
  }
  template <class T>
  void Item(std::vector<T>& v) {
    (void)v;
    Fail("", "nested lists are not supported");
  }
  template <class T>
  void Leaf(T& v);
  template <class T>
  void Field(const char* key, T& v, Range x, Range y);
  void WriteRange(const char* key, Range x, Range y, bool pair);
  bool IsObjectNode() const;
  void MakeObjectNode();

  Mode mode_ = Mode::Read;
  const Content::Value* in_ = nullptr;  // reading: the node
  Content::Value* out_ = nullptr;       // writing: the node
  std::string where_, path_;
  std::shared_ptr<std::vector<std::string>> errors_;  // made by Reader and Writer; none while replaying
  TuneTape* record_ = nullptr;                        // Recorder: the tape being made
  TuneTape::Cursor* replay_ = nullptr;                // replaying: where on the tape
  std::vector<std::string> seen_;
  bool ok_ = true;            // Child: whether the child node exists
  Range range_ = kAnyNumber;  // Element: the range of a list's numbers
  bool writeRanges_ = false;  // Writer: also the ranges
};

template <Tunable T>
bool TuneTape::Replay(T& v) const {
  Cursor cursor{this};
  Tuner t = Tuner::Replayer(cursor);
  v.Tune(t);
  return !cursor.broken && cursor.at == entries_.size();
}

}  // namespace rf
