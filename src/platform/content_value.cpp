/*
 * Implements a tagged union that owns its string, list or object through a raw pointer, together
 * with its JSON reading and printing. Parse feeds the library's events to Builder, which fills a
 * tree of values directly; Dump goes the other way through a temporary library tree. Ownership
 * rests on kind_: Release frees what it names, and Take moves it across and leaves the source
 * null. Reading a value as the wrong kind gives shared empty results, while writing a field or
 * item into one throws unless it is null.
 */
#include "platform/content_value.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace rf::Content {
namespace {
using Json = nlohmann::json;

// The fallbacks for readers that return references: a static outlives the call, where a local
// would dangle.
const std::string& EmptyString() {
  static const std::string empty;
  return empty;
}
const Value::List& EmptyList() {
  static const Value::List empty;
  return empty;
}
const Value::Object& EmptyObject() {
  static const Value::Object empty;
  return empty;
}
const Value& Null() {
  static const Value null;
  return null;
}

// Builds the values straight from the parser's events; numbers keep their
// kind. Containers deeper than kMaxDepth stop the parse, so neither this nor
// the recursive copies and comparisons of values later can run out of
// stack; a number too large for a double stops it too.
class Builder : public nlohmann::json_sax<Json> {
 public:
  // Only a view is kept, so the text must outlive the builder; Place and Deepest scan it again
  // when an error needs a position.
  explicit Builder(std::string_view text) : text_(text) {}

  // The result of each callback tells the parser whether to go on; false ends the parse.
  bool null() override { return Put(Value()); }
  bool boolean(bool v) override { return Put(Value(v)); }
  bool number_integer(number_integer_t v) override { return Put(Value(static_cast<std::int64_t>(v))); }
  bool number_unsigned(number_unsigned_t v) override { return Put(Value(static_cast<std::uint64_t>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Put(Value(static_cast<double>(v))); }
  bool string(string_t& v) override { return Put(Value(std::move(v))); }
  bool binary(binary_t&) override { return Put(Value()); }
  bool start_object(std::size_t) override { return Open(Value::MakeObject()); }
  bool key(string_t& k) override {
    // Held only until the field's value arrives: Slot uses it before a key of a nested object can
    // overwrite it.
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Value::MakeList()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) override {
    std::string what = e.what();
    // The parser's own errors say where; a number overflow says only what,
    // and `at` is past the number: the place is where the number starts.
    if (what.find(" at line ") == std::string::npos) {
      // The search runs backwards from `at`, so the same digits earlier in the text are not
      // picked.
      std::size_t start = token.empty() ? std::string_view::npos : text_.rfind(token, at);
      what += " at " + Place(start == std::string_view::npos ? at : start);
    }
    error_ = "not valid JSON: " + what;
    return false;
  }

  Value root;
  std::string error_;

 private:
  // Puts a value in the open container (or at the root); the new slot.
  Value* Slot(Value v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    Value& top = *open_.back();
    if (top.IsList()) {
      top.Append(std::move(v));
      return &top[top.size() - 1];
    }
    Value& field = top[key_];
    field = std::move(v);  // a repeated key: the last one wins
    return &field;
  }
  bool Put(Value v) {
    Slot(std::move(v));
    return true;
  }
  bool Open(Value v) {
    // Checked before opening: with 64 containers open, the 65th is refused.
    if (open_.size() >= Value::kMaxDepth) {
      error_ = "lists and objects nested more than " + std::to_string(Value::kMaxDepth) + " levels deep at " +
               Place(Deepest());
      return false;
    }
    // The pointer stays good while the container is open: values are added only to the innermost
    // one, so the list or map holding this slot does not change until Close.
    open_.push_back(Slot(std::move(v)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  // Where the first bracket one level too deep opens (outside strings): the
  // parser's events do not say where they are.
  std::size_t Deepest() const {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      char c = text_[i];
      if (inString) {
        // Skips the escaped character, so the quote in \" does not end the string and a bracket
        // after it is not counted.
        if (c == '\\')
          ++i;
        else if (c == '"')
          inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        if (++depth > Value::kMaxDepth) return i;
      } else if (c == ']' || c == '}') {
        if (depth > 0) --depth;
      }
    }
    return 0;
  }
  // "line L, column C" of a byte offset (both from 1).
  std::string Place(std::size_t at) const {
    at = std::min(at, text_.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  std::string_view text_;
  std::vector<Value*> open_;  // the containers being filled, outermost first
  std::string key_;
};

// The printer's tree, made for Dump only.
Json ToJson(const Value& v) {
  // Each kind maps to the library's matching type, so a Float of 1 prints as 1.0 and an integer as
  // 1.
  switch (v.kind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.AsBool();
    case Value::Kind::Int:
      return static_cast<std::int64_t>(v.AsInt());
    case Value::Kind::Unsigned:
      return v.AsUnsigned();
    case Value::Kind::Float:
      return v.AsDouble();
    case Value::Kind::String:
      return v.AsString();
    case Value::Kind::List: {
      Json list = Json::array();
      for (const Value& item : v.items()) list.push_back(ToJson(item));
      return list;
    }
    case Value::Kind::Object: {
      Json object = Json::object();
      for (const auto& [k, field] : v.fields()) object[k] = ToJson(field);
      return object;
    }
  }
  return nullptr;
}
}  // namespace

Value::Value(std::string s) : kind_(Kind::String), s_(new std::string(std::move(s))) {}

// Starts as null and sets kind_ last: if an allocation throws, the destructor runs on a value that
// is still null and frees nothing.
Value::Value(const Value& other) : Value() {
  switch (other.kind_) {
    case Kind::String:
      s_ = new std::string(*other.s_);
      break;
    case Kind::List:
      list_ = new List(*other.list_);
      break;
    case Kind::Object:
      object_ = new Object(*other.object_);
      break;
    default:
      u_ = other.u_;
      break;
  }
  kind_ = other.kind_;
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copied before Release, so a failed allocation leaves this value untouched, and `other` may
    // be a part of it, as in v = v["a"].
    Value copy(other);
    Release();
    Take(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    Release();
    Take(other);
  }
  return *this;
}

void Value::Release() noexcept {
  switch (kind_) {
    case Kind::String:
      delete s_;
      break;
    case Kind::List:
      delete list_;
      break;
    case Kind::Object:
      delete object_;
      break;
    default:
      break;
  }
  // Null again, so a later Release, such as the destructor's, does not free the same pointer
  // twice.
  kind_ = Kind::Null;
  i_ = 0;
}

// Overwrites the union without freeing anything, which is why the assignments call Release first.
void Value::Take(Value& other) noexcept {
  switch (other.kind_) {
    case Kind::Bool:
      b_ = other.b_;
      break;
    case Kind::Int:
      i_ = other.i_;
      break;
    case Kind::Unsigned:
      u_ = other.u_;
      break;
    case Kind::Float:
      f_ = other.f_;
      break;
    case Kind::String:
      s_ = other.s_;
      break;
    case Kind::List:
      list_ = other.list_;
      break;
    case Kind::Object:
      object_ = other.object_;
      break;
    case Kind::Null:
      i_ = 0;
      break;
  }
  kind_ = other.kind_;
  // Only one value may own the pointer; without this both destructors would delete it.
  other.kind_ = Kind::Null;
  other.i_ = 0;
}

Value Value::MakeObject() {
  Value v;
  v.object_ = new Object();
  v.kind_ = Kind::Object;
  return v;
}

Value Value::MakeList(std::initializer_list<Value> items) {
  Value v;
  v.list_ = new List(items);
  v.kind_ = Kind::List;
  return v;
}

Value Value::Parse(std::string_view text) {
  Builder b(text);
  bool ok = false;
  try {
    // Builder reports its own failures through a false result and error_; the catch is for
    // exceptions the library throws itself.
    ok = Json::sax_parse(text.begin(), text.end(), &b);
  } catch (const Json::exception& e) {
    throw ContentError(std::string("not valid JSON: ") + e.what());
  }
  if (!ok) throw ContentError(b.error_.empty() ? std::string("not valid JSON") : b.error_);
  return std::move(b.root);
}

const std::string& Value::AsString() const { return kind_ == Kind::String ? *s_ : EmptyString(); }

std::size_t Value::size() const {
  if (kind_ == Kind::List) return list_->size();
  if (kind_ == Kind::Object) return object_->size();
  return 0;
}

const Value::List& Value::items() const { return kind_ == Kind::List ? *list_ : EmptyList(); }
const Value::Object& Value::fields() const { return kind_ == Kind::Object ? *object_ : EmptyObject(); }

const Value* Value::Find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &it->second;
}

// A missing field gives the shared null, so on a const value v["a"]["b"] reads through absent
// levels without a check.
const Value& Value::operator[](std::string_view key) const {
  const Value* v = Find(key);
  return v ? *v : Null();
}

// Adds a null field when the key is absent, so even a read through this overload changes the
// object; use Find to look without adding.
Value& Value::operator[](std::string_view key) {
  if (kind_ == Kind::Null) *this = MakeObject();
  if (kind_ != Kind::Object) throw std::logic_error("content value: a field of something that is not an object");
  auto it = object_->find(key);
  if (it == object_->end()) it = object_->emplace(std::string(key), Value()).first;
  return it->second;
}

Value& Value::operator[](std::size_t index) {
  if (kind_ == Kind::Null) *this = MakeList();
  if (kind_ != Kind::List) throw std::logic_error("content value: an item of something that is not a list");
  // Index 2 on an empty list makes three null items. Growing may move the items, so references
  // taken earlier can go stale.
  if (index >= list_->size()) list_->resize(index + 1);
  return (*list_)[index];
}

// Takes the item by value, so a list can be given a copy of its own item even when growing moves
// the storage.
void Value::Append(Value item) {
  if (kind_ == Kind::Null) *this = MakeList();
  if (kind_ != Kind::List) throw std::logic_error("content value: appending to something that is not a list");
  list_->push_back(std::move(item));
}

bool Value::Erase(std::string_view key) {
  if (kind_ != Kind::Object) return false;
  auto it = object_->find(key);
  if (it == object_->end()) return false;
  object_->erase(it);
  return true;
}

std::string Value::Dump(int indent) const { return ToJson(*this).dump(indent); }

bool operator==(const Value& a, const Value& b) {
  using Kind = Value::Kind;
  if (a.IsNumber() && b.IsNumber()) {
    if (a.kind_ == Kind::Int && b.kind_ == Kind::Int) return a.i_ == b.i_;
    if (a.kind_ == Kind::Unsigned && b.kind_ == Kind::Unsigned) return a.u_ == b.u_;
    if (a.IsInteger() && b.IsInteger()) {
      const Value& s = a.kind_ == Kind::Int ? a : b;
      const Value& u = a.kind_ == Kind::Int ? b : a;
      // A negative number equals no unsigned one; without the sign test the cast would turn -1
      // into 2^64 - 1 and match it.
      return s.i_ >= 0 && static_cast<std::uint64_t>(s.i_) == u.u_;
    }
    // At least one side is a Float here, so 1 equals 1.0; whole numbers beyond 2^53 may be rounded
    // by the conversion first.
    return a.AsDouble() == b.AsDouble();
  }
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Kind::Null:
      return true;
    case Kind::Bool:
      return a.b_ == b.b_;
    case Kind::String:
      return *a.s_ == *b.s_;
    case Kind::List:
      // Comes back to this operator for each pair of items, so numbers inside lists and objects
      // also compare by value.
      return *a.list_ == *b.list_;
    case Kind::Object:
      return *a.object_ == *b.object_;
    default:
      return false;
  }
}

std::ostream& operator<<(std::ostream& out, const Value& v) { return out << v.Dump(); }

}  // namespace rf::Content
