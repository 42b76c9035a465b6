#include "run/collision_layers.h"

#include <algorithm>
#include <set>

#include "platform/layers.h"
#include "platform/physics.h"

namespace rf {

namespace {
std::string Shown(const Content::Json& j) {
  std::string s = j.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}
}  // namespace

CollisionLayers CollisionLayers::Read(const Content::Json& source, const std::string& where) {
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
  if (!source.is_object()) {
    fail("top level", "expected an object with \"layers\" and \"ignore\"");
    finish();
  }
  for (auto it = source.begin(); it != source.end(); ++it)
    if (it.key() != "layers" && it.key() != "ignore" && (it.key().empty() || it.key()[0] != '_'))
      fail(it.key(), "unknown field");

  // Names and numbers.
  auto layers = source.find("layers");
  if (layers == source.end()) {
    fail("layers", "missing (the layer names and their numbers 0..31)");
  } else if (!layers->is_object()) {
    fail("layers", "expected an object of layer names and numbers, got " + Shown(*layers));
  } else {
    for (auto it = layers->begin(); it != layers->end(); ++it) {
      const std::string& name = it.key();
      const Content::Json& v = it.value();
      if (!name.empty() && name[0] == '_') continue;  // "_comment" and the like
      if (name.empty()) {
        fail("layers", "a layer needs a name");
        continue;
      }
      if (!(v.is_number_integer() || v.is_number_unsigned()) || v.get<long long>() < 0 || v.get<long long>() > 31) {
        fail("layers." + name, "expected a layer number 0..31, got " + Shown(v));
        continue;
      }
      int n = v.get<int>();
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
  auto ignore = source.find("ignore");
  if (ignore != source.end() && !ignore->is_object()) {
    fail("ignore", "expected an object of layer names and lists of layer names, got " + Shown(*ignore));
  } else if (ignore != source.end()) {
    for (auto it = ignore->begin(); it != ignore->end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;  // notes beside the rows
      std::string path = "ignore." + it.key();
      int row = numberOf(it.key());
      if (row < 0) {
        fail(path, unknown(it.key()));
        continue;
      }
      if (!it.value().is_array()) {
        fail(path, "expected a list of layer names, got " + Shown(it.value()));
        continue;
      }
      for (size_t i = 0; i < it.value().size(); ++i) {
        const Content::Json& e = it.value()[i];
        std::string at = path + "[" + std::to_string(i) + "]";
        if (!e.is_string()) {
          fail(at, "expected a layer name, got " + Shown(e));
          continue;
        }
        int other = numberOf(e.get<std::string>());
        if (other < 0) {
          fail(at, unknown(e.get<std::string>()));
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
