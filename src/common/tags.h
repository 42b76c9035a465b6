#pragma once
// The game's collider tags and the layer names that code asks for by name.
// Templates give the same strings in content; code uses these names, so a
// misspelt tag fails to build instead of silently matching nothing.
namespace rf::tags {

inline constexpr const char* kEnemyHitbox = "Enemy Hitbox";  // an enemy's damage collider; its parent is damageable
inline constexpr const char* kPlayerHitbox =
    "Player Hitbox";  // the player's damage collider; its parent carries the player
inline constexpr const char* kPlayerItemCollector = "Player Item Collector";  // the player's pickup collider
inline constexpr const char* kPlayer = "Player";                              // the player's body
inline constexpr const char* kHealingItem = "Healing Item";                   // healing pickups

}  // namespace rf::tags

// Physics layers that code asks for by name (content/collision_layers.json names them all).
namespace rf::layer_names {

inline constexpr const char* kEnemyHitbox = "Enemy Hitbox";
inline constexpr const char* kPickups = "Pickups";
inline constexpr const char* kEnemyProjectiles = "Enemy Projectiles";
inline constexpr const char* kPlayerGuards = "Player Guards";

}  // namespace rf::layer_names
