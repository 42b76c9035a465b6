#include "platform/tuning.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content.h"

namespace rf {
using Json = nlohmann::json;

namespace {
const char* TypeWord(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "something else";
  }
}

bool ParseHexColor(const std::string& s, Color& c) {
  std::string h = s;
  if (!h.empty() && h[0] == '#') h.erase(0, 1);
  if (h.size() != 6 && h.size() != 8) return false;
  if (!std::all_of(h.begin(), h.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }))
    return false;
  unsigned long v = std::stoul(h, nullptr, 16);
  if (h.size() == 6) c = Color::Hex(static_cast<uint32_t>(v));
  else c = Color::Hex(static_cast<uint32_t>(v >> 8), (v & 0xff) / 255.0f);
  return true;
}
}  // namespace

Tuner Tuner::Reader(const Json& source, std::string where) {
  Tuner t;
  t.mode_ = Mode::Read;
  t.in_ = &source;
  t.where_ = std::move(where);
  return t;
}

Tuner Tuner::Writer(Json& target) {
  Tuner t;
  t.mode_ = Mode::Write;
  if (!target.is_object()) target = Json::object();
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

const Json* Tuner::Lookup(const char* key) {
  if (!in_ || !in_->is_object()) return nullptr;
  seen_.emplace_back(key);
  auto it = in_->find(key);
  return it == in_->end() ? nullptr : &*it;
}

bool Tuner::Has(const char* key) const { return in_ && in_->is_object() && in_->contains(key); }
void Tuner::Accept(const char* key) { seen_.emplace_back(key); }
bool Tuner::IsObjectNode() const { return in_ && in_->is_object(); }
void Tuner::MakeObjectNode() {
  if (out_ && !out_->is_object()) *out_ = Json::object();
}

void Tuner::Finish() {
  if (!reading() || !in_ || !in_->is_object()) return;
  for (auto it = in_->begin(); it != in_->end(); ++it) {
    const std::string& k = it.key();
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
template <class T> bool ReadLeaf(const Json& j, T& v, std::string& expected);

template <> bool ReadLeaf(const Json& j, bool& v, std::string& e) {
  e = "true or false";
  if (j.is_boolean()) { v = j.get<bool>(); return true; }
  if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) { v = j.get<long long>() == 1; return true; }
  return false;
}
template <> bool ReadLeaf(const Json& j, int& v, std::string& e) {
  e = "a whole number";
  if (j.is_number_integer() || j.is_number_unsigned()) {
    long long x = j.get<long long>();
    if (x < INT32_MIN || x > INT32_MAX) { e = "a whole number in the 32-bit range"; return false; }
    v = static_cast<int>(x);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (d == static_cast<double>(static_cast<long long>(d)) && d >= INT32_MIN && d <= INT32_MAX) { v = static_cast<int>(d); return true; }
  }
  return false;
}
template <> bool ReadLeaf(const Json& j, double& v, std::string& e) {
  e = "a number";
  if (!j.is_number()) return false;
  v = j.get<double>();
  return true;
}
template <> bool ReadLeaf(const Json& j, float& v, std::string& e) {
  double d = 0;
  if (!ReadLeaf(j, d, e)) return false;
  v = static_cast<float>(d);
  return true;
}
template <> bool ReadLeaf(const Json& j, std::string& v, std::string& e) {
  e = "a string";
  if (!j.is_string()) return false;
  v = j.get<std::string>();
  return true;
}
template <> bool ReadLeaf(const Json& j, Vec2& v, std::string& e) {
  e = "a pair of numbers [x, y]";
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  if (j.is_object() && j.size() == 2 && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
    v = {j["x"].get<float>(), j["y"].get<float>()};
    return true;
  }
  return false;
}
template <> bool ReadLeaf(const Json& j, Color& v, std::string& e) {
  e = "a colour \"#rrggbb\", \"#rrggbbaa\", [\"#rrggbb\", a] or [r, g, b(, a)] in 0..1";
  if (j.is_string()) return ParseHexColor(j.get<std::string>(), v);
  // Six hex digits and an alpha of its own: exact where two more digits are
  // not (0.85 is no n/255).
  if (j.is_array() && j.size() == 2 && j[0].is_string() && j[1].is_number()) {
    std::string hex = j[0].get<std::string>();
    Color rgb;
    if (hex.size() - (hex.starts_with('#') ? 1 : 0) != 6 || !ParseHexColor(hex, rgb)) return false;
    v = rgb.WithAlpha(j[1].get<float>());
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

Json WriteLeaf(bool v) { return v; }
Json WriteLeaf(int v) { return v; }
Json WriteLeaf(float v) { return v; }
Json WriteLeaf(double v) { return v; }
Json WriteLeaf(const std::string& v) { return v; }
Json WriteLeaf(Vec2 v) { return Json::array({v.x, v.y}); }
Json WriteLeaf(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
}  // namespace

template <class T> void Tuner::Leaf(T& v) {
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

#define RF_TUNER_FIELD(T)                                                              \
  Tuner& Tuner::operator()(const char* key, T& v) {                                    \
    if (reading()) {                                                                   \
      if (const Json* j = Lookup(key)) {                                               \
        std::string expected;                                                          \
        if (!ReadLeaf(*j, v, expected)) Fail(key, "expected " + expected + ", got " + TypeWord(*j)); \
      }                                                                                \
    } else if (out_) {                                                                 \
      (*out_)[key] = WriteLeaf(v);                                                     \
    }                                                                                  \
    return *this;                                                                      \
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
    const Json* j = Lookup(key);
    if (!j) return;
    if (j->is_string()) {
      for (auto& [n, e] : names)
        if (n == j->get<std::string>()) { v = e; return; }
    }
    std::string list;
    for (auto& [n, e] : names) list += (list.empty() ? "" : ", ") + ("\"" + n + "\"");
    Fail(key, "expected one of " + list + ", got " + (j->is_string() ? "\"" + j->get<std::string>() + "\"" : TypeWord(*j)));
  } else if (out_) {
    for (auto& [n, e] : names)
      if (e == v) { (*out_)[key] = n; return; }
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
    const Json* j = Lookup(key);
    if (!j) { t.ok_ = false; return t; }
    if (!j->is_object()) {
      Fail(key, std::string("expected an object, got ") + TypeWord(*j));
      t.ok_ = false;
      return t;
    }
    t.in_ = j;
  } else {
    t.out_ = &(*out_)[key];
    *t.out_ = Json::object();
  }
  return t;
}

bool Tuner::BeginArrayRead(const char* key, size_t& n) {
  const Json* j = Lookup(key);
  if (!j) return false;
  if (!j->is_array()) {
    Fail(key, std::string("expected a list, got ") + TypeWord(*j));
    return false;
  }
  n = j->size();
  return true;
}

void Tuner::BeginArrayWrite(const char* key) { (*out_)[key] = Json::array(); }

Tuner Tuner::Element(const char* key, size_t index) {
  Tuner t;
  t.mode_ = mode_;
  t.where_ = where_;
  t.path_ = PathOf(key) + "[" + std::to_string(index) + "]";
  t.errors_ = errors_;
  if (reading()) t.in_ = &(*in_)[key][index];
  else t.out_ = &(*out_)[key][index];
  return t;
}

}  // namespace rf
