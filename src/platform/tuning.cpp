#include "platform/tuning.h"

#include <algorithm>
#include <cctype>

#include "platform/content.h"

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

bool ParseHexColor(const std::string& s, Color& c) {
  std::string h = s;
  if (!h.empty() && h[0] == '#') h.erase(0, 1);
  if (h.size() != 6 && h.size() != 8) return false;
  if (!std::all_of(h.begin(), h.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }))
    return false;
  unsigned long v = std::stoul(h, nullptr, 16);
  if (h.size() == 6)
    c = Color::Hex(static_cast<uint32_t>(v));
  else
    c = Color::Hex(static_cast<uint32_t>(v >> 8), (v & 0xff) / 255.0f);
  return true;
}
}  // namespace

Tuner Tuner::Reader(const Value& source, std::string where) {
  Tuner t;
  t.mode_ = Mode::Read;
  t.in_ = &source;
  t.where_ = std::move(where);
  return t;
}

Tuner Tuner::Writer(Value& target) {
  Tuner t;
  t.mode_ = Mode::Write;
  if (!target.IsObject()) target = Value::MakeObject();
  t.out_ = &target;
  return t;
}

std::string Tuner::PathOf(const std::string& key) const {
  if (path_.empty()) return key;
  if (key.empty()) return path_;
  return path_ + "." + key;
}

void Tuner::Fail(const std::string& key, const std::string& message) {
  std::string p = PathOf(key);
  errors_->push_back(where_ + ": " + (p.empty() ? std::string("top level") : p) + ": " + message);
}

const Value* Tuner::Lookup(const char* key) {
  if (!in_ || !in_->IsObject()) return nullptr;
  seen_.emplace_back(key);
  return in_->Find(key);
}

bool Tuner::Has(const char* key) const { return in_ && in_->Contains(key); }
void Tuner::Accept(const char* key) { seen_.emplace_back(key); }
bool Tuner::IsObjectNode() const { return in_ && in_->IsObject(); }
void Tuner::MakeObjectNode() {
  if (out_ && !out_->IsObject()) *out_ = Value::MakeObject();
}

void Tuner::Finish() {
  if (!reading() || !in_ || !in_->IsObject()) return;
  for (const auto& [k, field] : in_->fields()) {
    if (!k.empty() && k[0] == '_') continue;  // "_comment" and the like
    if (std::find(seen_.begin(), seen_.end(), k) == seen_.end()) Fail(k, "unknown field");
  }
}

void Tuner::ThrowIfFailed() const {
  if (errors_->empty()) return;
  std::string msg;
  for (auto& e : *errors_) msg += (msg.empty() ? "" : "\n") + e;
  throw ContentError(msg);
}

// Leaves: the node of this tuner is the value itself (array elements), or
// the value under a key (fields). Both go through ReadLeaf / WriteLeaf.
namespace {
template <class T>
bool ReadLeaf(const Value& j, T& v, std::string& expected);

template <>
bool ReadLeaf(const Value& j, bool& v, std::string& e) {
  e = "true or false";
  if (j.IsBool()) {
    v = j.AsBool();
    return true;
  }
  if (j.IsInteger() && (j.AsInt() == 0 || j.AsInt() == 1)) {
    v = j.AsInt() == 1;
    return true;
  }
  return false;
}
template <>
bool ReadLeaf(const Value& j, int& v, std::string& e) {
  e = "a whole number";
  if (j.IsInteger()) {
    long long x = j.AsInt();
    if (x < INT32_MIN || x > INT32_MAX) {
      e = "a whole number in the 32-bit range";
      return false;
    }
    v = static_cast<int>(x);
    return true;
  }
  if (j.IsFloat()) {
    double d = j.AsDouble();
    if (d == static_cast<double>(static_cast<long long>(d)) && d >= INT32_MIN && d <= INT32_MAX) {
      v = static_cast<int>(d);
      return true;
    }
  }
  return false;
}
template <>
bool ReadLeaf(const Value& j, double& v, std::string& e) {
  e = "a number";
  if (!j.IsNumber()) return false;
  v = j.AsDouble();
  return true;
}
template <>
bool ReadLeaf(const Value& j, float& v, std::string& e) {
  double d = 0;
  if (!ReadLeaf(j, d, e)) return false;
  v = static_cast<float>(d);
  return true;
}
template <>
bool ReadLeaf(const Value& j, std::string& v, std::string& e) {
  e = "a string";
  if (!j.IsString()) return false;
  v = j.AsString();
  return true;
}
template <>
bool ReadLeaf(const Value& j, Vec2& v, std::string& e) {
  e = "a pair of numbers [x, y]";
  if (j.IsList() && j.size() == 2 && j[0].IsNumber() && j[1].IsNumber()) {
    v = {j[0].AsFloat(), j[1].AsFloat()};
    return true;
  }
  if (j.IsObject() && j.size() == 2 && j["x"].IsNumber() && j["y"].IsNumber()) {
    v = {j["x"].AsFloat(), j["y"].AsFloat()};
    return true;
  }
  return false;
}
template <>
bool ReadLeaf(const Value& j, Color& v, std::string& e) {
  e = "a colour \"#rrggbb\", \"#rrggbbaa\", [\"#rrggbb\", a] or [r, g, b(, a)] in 0..1";
  if (j.IsString()) return ParseHexColor(j.AsString(), v);
  // Six hex digits and an alpha of its own: exact where two more digits are
  // not (0.85 is no n/255).
  const std::size_t first = 0, second = 1;
  if (j.IsList() && j.size() == 2 && j[first].IsString() && j[second].IsNumber()) {
    const std::string& hex = j[first].AsString();
    Color rgb;
    if (hex.size() - (hex.starts_with('#') ? 1 : 0) != 6 || !ParseHexColor(hex, rgb)) return false;
    v = rgb.WithAlpha(j[second].AsFloat());
    return true;
  }
  if (j.IsList() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].IsNumber()) return false;
      c[i] = j[i].AsFloat();
    }
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

Value WriteLeaf(bool v) { return v; }
Value WriteLeaf(int v) { return v; }
Value WriteLeaf(float v) { return v; }
Value WriteLeaf(double v) { return v; }
Value WriteLeaf(const std::string& v) { return v; }
Value WriteLeaf(Vec2 v) { return Value::MakeList({v.x, v.y}); }
Value WriteLeaf(Color c) { return Value::MakeList({c.r, c.g, c.b, c.a}); }
}  // namespace

template <class T>
void Tuner::Leaf(T& v) {
  if (reading()) {
    std::string expected;
    if (in_ && !ReadLeaf(*in_, v, expected)) Fail("", "expected " + expected + ", got " + TypeWord(*in_));
  } else if (out_) {
    *out_ = WriteLeaf(v);
  }
}

template void Tuner::Leaf<bool>(bool&);
template void Tuner::Leaf<int>(int&);
template void Tuner::Leaf<float>(float&);
template void Tuner::Leaf<double>(double&);
template void Tuner::Leaf<std::string>(std::string&);
template void Tuner::Leaf<Vec2>(Vec2&);
template void Tuner::Leaf<Color>(Color&);

#define RF_TUNER_FIELD(T)                                                                            \
  Tuner& Tuner::operator()(const char* key, T& v) {                                                  \
    if (reading()) {                                                                                 \
      if (const Value* j = Lookup(key)) {                                                            \
        std::string expected;                                                                        \
        if (!ReadLeaf(*j, v, expected)) Fail(key, "expected " + expected + ", got " + TypeWord(*j)); \
      }                                                                                              \
    } else if (out_) {                                                                               \
      (*out_)[key] = WriteLeaf(v);                                                                   \
    }                                                                                                \
    return *this;                                                                                    \
  }
RF_TUNER_FIELD(bool)
RF_TUNER_FIELD(int)
RF_TUNER_FIELD(float)
RF_TUNER_FIELD(double)
RF_TUNER_FIELD(std::string)
RF_TUNER_FIELD(Vec2)
RF_TUNER_FIELD(Color)
#undef RF_TUNER_FIELD

void Tuner::EnumField(const char* key, int& v, const std::vector<std::pair<std::string, int>>& names) {
  if (reading()) {
    const Value* j = Lookup(key);
    if (!j) return;
    if (j->IsString()) {
      for (auto& [n, e] : names)
        if (n == j->AsString()) {
          v = e;
          return;
        }
    }
    std::string list;
    for (auto& [n, e] : names) list += (list.empty() ? "" : ", ") + ("\"" + n + "\"");
    Fail(key, "expected one of " + list + ", got " + (j->IsString() ? "\"" + j->AsString() + "\"" : TypeWord(*j)));
  } else if (out_) {
    for (auto& [n, e] : names)
      if (e == v) {
        (*out_)[key] = n;
        return;
      }
    (*out_)[key] = v;
  }
}

Tuner Tuner::Child(const char* key) {
  Tuner t;
  t.mode_ = mode_;
  t.where_ = where_;
  t.path_ = PathOf(key);
  t.errors_ = errors_;
  if (reading()) {
    const Value* j = Lookup(key);
    if (!j) {
      t.ok_ = false;
      return t;
    }
    if (!j->IsObject()) {
      Fail(key, std::string("expected an object, got ") + TypeWord(*j));
      t.ok_ = false;
      return t;
    }
    t.in_ = j;
  } else {
    t.out_ = &(*out_)[key];
    *t.out_ = Value::MakeObject();
  }
  return t;
}

bool Tuner::BeginArrayRead(const char* key, size_t& n) {
  const Value* j = Lookup(key);
  if (!j) return false;
  if (!j->IsList()) {
    Fail(key, std::string("expected a list, got ") + TypeWord(*j));
    return false;
  }
  n = j->size();
  return true;
}

void Tuner::BeginArrayWrite(const char* key) { (*out_)[key] = Value::MakeList(); }

Tuner Tuner::Element(const char* key, size_t index) {
  Tuner t;
  t.mode_ = mode_;
  t.where_ = where_;
  t.path_ = PathOf(key) + "[" + std::to_string(index) + "]";
  t.errors_ = errors_;
  if (reading())
    t.in_ = &(*in_)[key][index];
  else
    t.out_ = &(*out_)[key][index];
  return t;
}

}  // namespace rf
