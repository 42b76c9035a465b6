#pragma once
// The game's physics layers and which of them meet, as game data: the
// content asset "Collision Layers" (content/collision_layers.json):
//
//   { "layers": { "Default": 0, "Enemies": 8, "Enemy Hitbox": 9, ... },
//     "ignore": { "Enemy Hitbox": ["Enemies", "Enemy Hitbox", ...], ... } }
//
// "layers" names the layers (numbers 0..31, each used once). "ignore" gives,
// for a layer, every layer it neither collides with nor reports trigger
// contacts with; every other pair meets. Each row is the whole truth about
// its layer, so a pair must be listed in both rows (a pair in one row only
// is a content error). Layers without a row ignore nothing. Keys starting
// with "_" are notes.
//
// Applied once at start-up (RegisterRun): the names go to the layer table
// (platform/layers.h) so templates can give a collider's "layer" by name,
// and the matrix is set afresh. The camera then walls its own layer off
// from everything but the player's body (camera_follow_with_shake.h).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content.h"

namespace rf {

struct CollisionLayers {
  std::vector<std::pair<std::string, int>> layers;  // name, number
  std::vector<std::pair<int, int>> ignored;         // each pair once, lower number first

  // Reads the table. Throws ContentError naming `where`, the field and
  // what is wrong, with every problem found.
  static CollisionLayers Read(const Content::Value& source, const std::string& where);
  // Names the layers and sets the whole collision matrix (process-wide).
  void Apply() const;
};

// Loads the asset (default "Collision Layers") and applies it.
void ApplyCollisionLayers(std::string_view assetName = "Collision Layers");

}  // namespace rf
