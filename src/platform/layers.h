#pragma once
// Named physics layers: a process-wide table of layer names (like the
// collision matrix in physics.h, which it sits beside), so content can say
// "Shots" where it means layer 11. The game fills the table at
// start-up from its content; the platform only keeps it.
//
// A layer tuning field (Collider's "layer") reads either a number 0..31 or
// a name from the table, and writes the number back out.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rf {

class Tuner;

namespace Layers {

// Replaces the whole table. Names must be unique and numbers 0..31 (the
// caller checks; a bad entry is skipped here).
void SetNames(const std::vector<std::pair<std::string, int>>& names);
void ClearNames();
// The number of a named layer, or -1 when no layer has that name.
int NameToLayer(std::string_view name);
// The mask of the named layers and of layer 0 (colliders made without a
// layer), for a query that looks for one kind of thing; every layer when a
// name is unknown, so a table without it misses nothing.
uint32_t QueryMask(std::initializer_list<std::string_view> names);
// The name of a layer, or "" when it has none.
std::string LayerToName(int layer);
// The table in number order (for messages and tools).
const std::vector<std::pair<std::string, int>>& Names();

// A layer field: `key` holds a number 0..31 or a layer name. An unknown
// name or a number out of range is reported through the tuner, naming the
// known layers. Writes the number.
void TuneLayer(Tuner& t, const char* key, int& layer);

}  // namespace Layers
}  // namespace rf
