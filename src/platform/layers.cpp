/*
 * Keeps one table of layer names and numbers that the lookups, the query masks and the tuning
 * reader share. SetNames fills it anew and TuneLayer resolves names through it, so the names must
 * be set before content that uses them is read.
 */
#include "platform/layers.h"

#include <algorithm>

#include "platform/tuning.h"

namespace rf::Layers {
namespace {
std::vector<std::pair<std::string, int>>& Table() {
  static std::vector<std::pair<std::string, int>> table;
  return table;
}

std::string KnownList() {
  std::string list;
  for (auto& [name, number] : Table())
    list += (list.empty() ? "" : ", ") + ("\"" + name + "\" (" + std::to_string(number) + ")");
  return list.empty() ? "none are named" : list;
}
}  // namespace

void SetNames(const std::vector<std::pair<std::string, int>>& names) {
  auto& t = Table();
  t.clear();
  for (auto& [name, number] : names) {
    // Layers are bits of a 32-bit mask, hence 0 to 31; of two entries with the same name the first
    // wins.
    if (number < 0 || number > 31 || name.empty() || NameToLayer(name) >= 0) continue;
    t.emplace_back(name, number);
  }
  // Stable, so when names share a number LayerToName returns the one given first.
  std::stable_sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.second < b.second; });
}

void ClearNames() { Table().clear(); }

int NameToLayer(std::string_view name) {
  for (auto& [n, number] : Table())
    if (n == name) return number;
  return -1;
}

uint32_t QueryMask(std::initializer_list<std::string_view> names) {
  // Bit 0 is set from the start: a name for layer 8 gives 0x101, and no names give 1.
  uint32_t mask = 1u;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // One unknown name widens the query to every layer.
    if (layer < 0) return 0xffffffffu;
    mask |= 1u << layer;
  }
  return mask;
}

std::string LayerToName(int layer) {
  for (auto& [n, number] : Table())
    if (number == layer) return n;
  return "";
}

const std::vector<std::pair<std::string, int>>& Names() { return Table(); }

namespace {
// A layer given by number or by name.
void ReadLayer(Tuner& t, const char* key, int& layer) {
  const Content::Value* j = t.Raw(key);
  if (!j) return;
  if (j->IsString()) {
    const std::string& name = j->AsString();
    int n = NameToLayer(name);
    // On a failure layer keeps its former value.
    if (n < 0)
      t.Fail(key, "unknown layer \"" + name + "\" (layers: " + KnownList() + ")");
    else
      layer = n;
    return;
  }
  if (j->IsInteger()) {
    long long n = j->AsInt();
    if (n >= 0 && n <= 31) {
      layer = static_cast<int>(n);
      return;
    }
    t.Fail(key, "layer " + std::to_string(n) + " is out of range: expected 0..31 or a layer name");
    return;
  }
  std::string got = j->Dump();
  // 37 characters plus the dots make 40 at most.
  if (got.size() > 40) got = got.substr(0, 37) + "...";
  t.Fail(key, "expected a layer number 0..31 or a layer name, got " + got);
}
}  // namespace

void TuneLayer(Tuner& t, const char* key, int& layer) {
  // Written as a number; a compiled template replays the number found.
  if (!t.reading() || t.replaying()) {
    t(key, layer, Range{0, 31});
    return;
  }
  ReadLayer(t, key, layer);
  t.ReadAs(key, layer);
}

}  // namespace rf::Layers
