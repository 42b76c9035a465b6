#pragma once
// One value of content: null, true or false, a number, a string, a list or
// an object (named fields, kept sorted by name). Content files parse into
// these, tuning reads and writes them, and the --summary line is built as
// one; the parser and the printer behind them stay inside the platform.
//
// Numbers keep the kind they were written as: a whole number without a sign
// reads as unsigned, with a minus sign as a signed integer, anything with a
// point or an exponent as floating point. The As* readers convert between
// them the way a cast does.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rf {

// Bad content: the message names the file, the field path and what was expected.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Content {

class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, Unsigned, Float, String, List, Object };
  using List = std::vector<Value>;
  using Object = std::map<std::string, Value, std::less<>>;

  Value() noexcept : kind_(Kind::Null), i_(0) {}
  Value(std::nullptr_t) noexcept : Value() {}
  Value(bool b) noexcept : kind_(Kind::Bool), b_(b) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T v)
  noexcept {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int;
      i_ = static_cast<std::int64_t>(v);
    } else {
      kind_ = Kind::Unsigned;
      u_ = static_cast<std::uint64_t>(v);
    }
  }
  template <std::floating_point T>
  Value(T v) noexcept : kind_(Kind::Float), f_(static_cast<double>(v)) {}
  Value(const char* s) : Value(std::string(s)) {}
  template <class P>
  Value(const P*) = delete;  // no pointers (they would turn into true) but strings
  Value(std::string_view s) : Value(std::string(s)) {}
  Value(std::string s);
  Value(const Value& other);
  Value(Value&& other) noexcept : Value() { Take(other); }
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value() { Release(); }

  // An empty object, and a list of the given items.
  static Value MakeObject();
  static Value MakeList(std::initializer_list<Value> items = {});
  // Lists and objects nest at most this deep in parsed text.
  static constexpr std::size_t kMaxDepth = 64;
  // Parses JSON text. Throws ContentError ("not valid JSON: ...") for bad
  // text, a number too large for a double (1e999) or nesting deeper than
  // kMaxDepth, saying at which line and column.
  static Value Parse(std::string_view text);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsNumber() const { return kind_ == Kind::Int || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
  bool IsInteger() const { return kind_ == Kind::Int || kind_ == Kind::Unsigned; }  // signed or not
  bool IsUnsigned() const { return kind_ == Kind::Unsigned; }
  bool IsFloat() const { return kind_ == Kind::Float; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsList() const { return kind_ == Kind::List; }
  bool IsObject() const { return kind_ == Kind::Object; }

  // Readers: false, 0 or "" for a value of another kind.
  bool AsBool() const { return kind_ == Kind::Bool && b_; }
  long long AsInt() const { return Number<long long>(); }
  std::uint64_t AsUnsigned() const { return Number<std::uint64_t>(); }
  double AsDouble() const { return Number<double>(); }
  float AsFloat() const { return Number<float>(); }
  const std::string& AsString() const;

  // Items of a list or fields of an object; 0 for anything else.
  std::size_t size() const;
  const List& items() const;     // empty unless a list
  const Object& fields() const;  // empty unless an object
  // The field `key`, or null when there is none (or this is no object).
  const Value* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // The field `key`; a null value when there is none.
  const Value& operator[](std::string_view key) const;
  // An item of a list (`index` must be below size()).
  const Value& operator[](std::size_t index) const { return items()[index]; }

  // Writers. A null value becomes an object (fields) or a list (items) on
  // first use; a list grows with nulls up to `index`.
  Value& operator[](std::string_view key);
  Value& operator[](std::size_t index);
  void Append(Value item);
  // Removes a field; false when there was none.
  bool Erase(std::string_view key);

  // JSON text: on one line, or indented by `indent` spaces a level.
  std::string Dump(int indent = -1) const;

  // Equal kinds and contents; numbers of any kind compare by value.
  friend bool operator==(const Value& a, const Value& b);
  friend std::ostream& operator<<(std::ostream& out, const Value& v);

 private:
  template <class T>
  T Number() const {
    switch (kind_) {
      case Kind::Int:
        return static_cast<T>(i_);
      case Kind::Unsigned:
        return static_cast<T>(u_);
      case Kind::Float:
        return static_cast<T>(f_);
      default:
        return T{};
    }
  }
  void Release() noexcept;
  // Moves `other`'s contents here (this holds nothing) and leaves it null.
  void Take(Value& other) noexcept;

  Kind kind_;
  union {
    bool b_;
    std::int64_t i_;
    std::uint64_t u_;
    double f_;
    std::string* s_;
    List* list_;
    Object* object_;
  };
};

}  // namespace Content
}  // namespace rf
