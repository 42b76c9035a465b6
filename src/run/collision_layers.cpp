/*
 * Turns a content table of layer names and ignored pairs into a checked CollisionLayers value and
 * installs it as the process's layer names and collision matrix. Read takes the names first,
 * because the ignore rows are resolved against them, then keeps a pair only when both rows list
 * it. Problems are gathered on one Tuner and thrown together, so a table with errors never reaches
 * Apply.
 */
#include "run/collision_layers.h"

#include <algorithm>
#include <set>

#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/tuning.h"

namespace rf {

namespace {
// Content text for a message, at most 40 characters: a longer one keeps its first 37 and gains
// three dots.
std::string Shown(const Content::Value& j) {
  std::string s = j.Dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}
}  // namespace

namespace {
// "layers": names and numbers 0..31, each number named once; sorted by number.
void ReadLayerNames(Tuner& t, CollisionLayers& out) {
  const Content::Value* layers = t.Raw("layers");
  if (!layers) {
    t.Fail("layers", "missing (the layer names and their numbers 0..31)");
    return;
  }
  if (!layers->IsObject()) {
    t.Fail("layers", "expected an object of layer names and numbers, got " + Shown(*layers));
    return;
  }
  for (const auto& [name, v] : layers->fields()) {
    if (!name.empty() && name[0] == '_') continue;  // "_comment" and the like
    if (name.empty()) {
      t.Fail("layers", "a layer needs a name");
      continue;
    }
    // The range is tested on the content's own integer, before the cast to int below could change
    // it.
    if (!v.IsInteger() || v.AsInt() < 0 || v.AsInt() > 31) {
      t.Fail("layers." + name, "expected a layer number 0..31, got " + Shown(v));
      continue;
    }
    int n = static_cast<int>(v.AsInt());
    auto same = std::find_if(out.layers.begin(), out.layers.end(), [n](auto& l) { return l.second == n; });
    if (same != out.layers.end()) {
      t.Fail("layers." + name, "layer " + std::to_string(n) + " is already named \"" + same->first + "\"");
      continue;
    }
    out.layers.emplace_back(name, n);
  }
  std::sort(out.layers.begin(), out.layers.end(), [](auto& a, auto& b) { return a.second < b.second; });
}

// Gives -1 for an unknown name, which cannot be mistaken for a layer because accepted numbers
// start at 0.
int NumberOf(const CollisionLayers& c, const std::string& name) {
  for (auto& [n, number] : c.layers)
    if (n == name) return number;
  return -1;
}

std::string Unknown(const CollisionLayers& c, const std::string& name) {
  std::string list;
  for (auto& [n, number] : c.layers) list += (list.empty() ? "\"" : ", \"") + n + "\"";
  return "unknown layer \"" + name + "\" (layers: " + (list.empty() ? "none" : list) + ")";
}

// "ignore": per layer, the layers it ignores; gives the (row, ignored) pairs as listed.
std::set<std::pair<int, int>> ReadIgnoreRows(Tuner& t, const CollisionLayers& c) {
  std::set<std::pair<int, int>> listed;
  const Content::Value* ignore = t.Raw("ignore");
  // A table without ignore rows is valid: every pair of layers then meets.
  if (!ignore) return listed;
  if (!ignore->IsObject()) {
    t.Fail("ignore", "expected an object of layer names and lists of layer names, got " + Shown(*ignore));
    return listed;
  }
  for (const auto& [key, list] : ignore->fields()) {
    if (!key.empty() && key[0] == '_') continue;  // notes beside the rows
    std::string path = "ignore." + key;
    // Only accepted layers are found here, so a layer refused for a bad number is also reported as
    // unknown wherever a row uses it.
    int row = NumberOf(c, key);
    if (row < 0) {
      t.Fail(path, Unknown(c, key));
      continue;
    }
    if (!list.IsList()) {
      t.Fail(path, "expected a list of layer names, got " + Shown(list));
      continue;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Content::Value& e = list[i];
      std::string at = path + "[" + std::to_string(i) + "]";
      if (!e.IsString()) {
        t.Fail(at, "expected a layer name, got " + Shown(e));
        continue;
      }
      int other = NumberOf(c, e.AsString());
      if (other < 0) {
        t.Fail(at, Unknown(c, e.AsString()));
        continue;
      }
      // The set absorbs a name repeated within a row. The pair keeps its direction, row first,
      // which the check of both rows depends on.
      listed.emplace(row, other);
    }
  }
  return listed;
}

// Each row is complete: a pair stands in both rows. Keeps each pair once, lower layer first.
void KeepPairsInBothRows(Tuner& t, const std::set<std::pair<int, int>>& listed, CollisionLayers& out) {
  for (auto [a, b] : listed) {
    if (listed.count({b, a})) {
      // With 8 and 9 listing each other, (8, 9) is kept and (9, 8) passes without being added. A
      // layer that ignores itself is its own mirror, so (9, 9) is kept too.
      if (a <= b) out.ignored.emplace_back(a, b);
      continue;
    }
    std::string nameA, nameB;
    for (auto& [n, number] : out.layers) {
      if (number == a) nameA = n;
      if (number == b) nameB = n;
    }
    t.Fail("ignore." + nameB, "must list \"" + nameA + "\" too: ignore." + nameA + " lists \"" + nameB +
                                  "\", and a pair stands in both rows");
  }
}
}  // namespace

CollisionLayers CollisionLayers::Read(const Content::Value& source, const std::string& where) {
  CollisionLayers out;
  Tuner t = Tuner::Reader(source, where);
  if (!source.IsObject()) {
    t.Fail("", "expected an object with \"layers\" and \"ignore\"");
    // Stops here for a source that is no object, since there are no fields to read.
    t.ThrowIfFailed();
  }
  ReadLayerNames(t, out);
  KeepPairsInBothRows(t, ReadIgnoreRows(t, out), out);
  t.Finish();  // any other field is unknown
  t.ThrowIfFailed();
  return out;
}

void CollisionLayers::Apply() const {
  Layers::SetNames(layers);
  // Clears the pairs of an earlier table first; the loop below only adds ignored pairs and would
  // leave old ones standing.
  Physics::ResetLayerCollisions();
  for (auto [a, b] : ignored) Physics::IgnoreLayerCollision(a, b);
}

void ApplyCollisionLayers(std::string_view assetName) {
  CollisionLayers::Read(Content::Load(assetName), Content::PathOf(assetName)).Apply();
}

}  // namespace rf
