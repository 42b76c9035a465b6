#include "platform/content_value.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace rf::Content {
namespace {
using Json = nlohmann::json;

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

// The parser's tree, converted once after parsing; numbers keep their kind.
Value FromJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::boolean:
      return Value(j.get<bool>());
    case Json::value_t::number_integer:
      return Value(j.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return Value(j.get<std::uint64_t>());
    case Json::value_t::number_float:
      return Value(j.get<double>());
    case Json::value_t::string:
      return Value(j.get_ref<const std::string&>());
    case Json::value_t::array: {
      Value list = Value::MakeList();
      for (const Json& item : j) list.Append(FromJson(item));
      return list;
    }
    case Json::value_t::object: {
      Value object = Value::MakeObject();
      for (auto it = j.begin(); it != j.end(); ++it) object[it.key()] = FromJson(it.value());
      return object;
    }
    default:
      return Value();
  }
}

// The printer's tree, made for Dump only.
Json ToJson(const Value& v) {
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
  kind_ = Kind::Null;
  i_ = 0;
}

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
  Json j;
  try {
    j = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw ContentError(std::string("not valid JSON: ") + e.what());
  }
  return FromJson(j);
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

const Value& Value::operator[](std::string_view key) const {
  const Value* v = Find(key);
  return v ? *v : Null();
}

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
  if (index >= list_->size()) list_->resize(index + 1);
  return (*list_)[index];
}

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
      return s.i_ >= 0 && static_cast<std::uint64_t>(s.i_) == u.u_;
    }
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
      return *a.list_ == *b.list_;
    case Kind::Object:
      return *a.object_ == *b.object_;
    default:
      return false;
  }
}

std::ostream& operator<<(std::ostream& out, const Value& v) { return out << v.Dump(); }

}  // namespace rf::Content
