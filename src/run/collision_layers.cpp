#include "run/collision_layers.h"

#include <algorithm>
#include <set>

#include "platform/layers.h"
#include "platform/physics.h"

namespace rf {

namespace {
std::string Shown(const Content::Value& j) {
  std::string s = j.Dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}
}  // namespace

CollisionLayers CollisionLayers::Read(const Content::Value& source, const std::string& where) {
  CollisionLayers out;
  std::vector<std::string> errors;
  auto fail = [&](const std::string& path, const std::string& message) {
    errors.push_back(where + ": " + path + ": " + message);
  };
  auto finish = [&] {
    if (errors.empty()) return;
    std::string msg;
    for (auto& e : errors) msg += (msg.empty() ? "" : "\n") + e;
    throw ContentError(msg);
  };
  if (!source.IsObject()) {
    fail("top level", "expected an object with \"layers\" and \"ignore\"");
    finish();
  }
  for (const auto& [key, field] : source.fields())
    if (key != "layers" && key != "ignore" && (key.empty() || key[0] != '_')) fail(key, "unknown field");

  // Names and numbers.
  const Content::Value* layers = source.Find("layers");
  if (!layers) {
    fail("layers", "missing (the layer names and their numbers 0..31)");
  } else if (!layers->IsObject()) {
    fail("layers", "expected an object of layer names and numbers, got " + Shown(*layers));
  } else {
    for (const auto& [name, v] : layers->fields()) {
      if (!name.empty() && name[0] == '_') continue;  // "_comment" and the like
      if (name.empty()) {
        fail("layers", "a layer needs a name");
        continue;
      }
      if (!v.IsInteger() || v.AsInt() < 0 || v.AsInt() > 31) {
        fail("layers." + name, "expected a layer number 0..31, got " + Shown(v));
        continue;
      }
      int n = static_cast<int>(v.AsInt());
      auto same = std::find_if(out.layers.begin(), out.layers.end(), [n](auto& l) { return l.second == n; });
      if (same != out.layers.end()) {
        fail("layers." + name, "layer " + std::to_string(n) + " is already named \"" + same->first + "\"");
        continue;
      }
      out.layers.emplace_back(name, n);
    }
  }
  std::sort(out.layers.begin(), out.layers.end(), [](auto& a, auto& b) { return a.second < b.second; });
  auto numberOf = [&](const std::string& name) {
    for (auto& [n, number] : out.layers)
      if (n == name) return number;
    return -1;
  };
  auto unknown = [&](const std::string& name) {
    std::string list;
    for (auto& [n, number] : out.layers) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    return "unknown layer \"" + name + "\" (layers: " + (list.empty() ? "none" : list) + ")";
  };

  // Rows of ignored layers.
  std::set<std::pair<int, int>> listed;  // (row, ignored)
  const Content::Value* ignore = source.Find("ignore");
  if (ignore && !ignore->IsObject()) {
    fail("ignore", "expected an object of layer names and lists of layer names, got " + Shown(*ignore));
  } else if (ignore) {
    for (const auto& [key, list] : ignore->fields()) {
      if (!key.empty() && key[0] == '_') continue;  // notes beside the rows
      std::string path = "ignore." + key;
      int row = numberOf(key);
      if (row < 0) {
        fail(path, unknown(key));
        continue;
      }
      if (!list.IsList()) {
        fail(path, "expected a list of layer names, got " + Shown(list));
        continue;
      }
      for (size_t i = 0; i < list.size(); ++i) {
        const Content::Value& e = list[i];
        std::string at = path + "[" + std::to_string(i) + "]";
        if (!e.IsString()) {
          fail(at, "expected a layer name, got " + Shown(e));
          continue;
        }
        int other = numberOf(e.AsString());
        if (other < 0) {
          fail(at, unknown(e.AsString()));
          continue;
        }
        listed.emplace(row, other);
      }
    }
  }
  // Each row is complete: a pair stands in both rows.
  for (auto [a, b] : listed) {
    if (listed.count({b, a})) {
      if (a <= b) out.ignored.emplace_back(a, b);
      continue;
    }
    std::string nameA, nameB;
    for (auto& [n, number] : out.layers) {
      if (number == a) nameA = n;
      if (number == b) nameB = n;
    }
    fail("ignore." + nameB, "must list \"" + nameA + "\" too: ignore." + nameA + " lists \"" + nameB +
                                "\", and a pair stands in both rows");
  }
  finish();
  return out;
}

void CollisionLayers::Apply() const {
  Layers::SetNames(layers);
  Physics::ResetLayerCollisions();
  for (auto [a, b] : ignored) Physics::IgnoreLayerCollision(a, b);
}

void ApplyCollisionLayers(std::string_view assetName) {
  CollisionLayers::Read(Content::Load(assetName), Content::PathOf(assetName)).Apply();
}

}  // namespace rf
