/*
 * Reads and checks the settings of the drawable components, keeps the table of sorting layers they
 * name, and advances trails and particles. SortingLayers::Load parses an asset into a temporary
 * LayerTable and then replaces the two process-wide lists; the components' Tune methods check
 * layer names against the first, so it has to be loaded before them. Sample and Simulate are
 * stepped by the renderer: Emit only queues particles, and the next Simulate spawns them at the
 * object's position.
 */
#include "platform/render_data.h"

#include <algorithm>
#include <set>

#include "platform/content.h"
#include "platform/gui_builder.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/text_lookup.h"
#include "platform/tuning.h"

namespace rf {

namespace SortingLayers {
namespace {
const std::string kDefault = "Default";

std::vector<std::string>& Table() {
  static std::vector<std::string> names = {kDefault};
  return names;
}
std::vector<std::pair<std::string, std::string>>& Defaults() {
  static std::vector<std::pair<std::string, std::string>> defaults;
  return defaults;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string known;
  for (auto& n : names) known += (known.empty() ? "" : ", ") + n;
  return known;
}

// The asset: the layers, then the defaults (each naming a component type and
// one of the layers), every problem reported with its field.
struct LayerTable {
  std::vector<std::string> layers;
  std::vector<std::pair<std::string, std::string>> defaults;

  void Tune(Tuner& t) {
    if (t.reading() && !t.Has("layers")) t.Fail("layers", "missing (the sorting layers, back to front)");
    t("layers", layers);
    // Searches only the names before this one, so the second and later copies are reported and the
    // first is not.
    for (auto it = layers.begin(); it != layers.end(); ++it)
      if (std::find(layers.begin(), it, *it) != it) t.Fail("layers", "\"" + *it + "\" is listed twice");
    // Done before the defaults are checked, so they may name "Default" even when the asset does
    // not list it.
    if (std::find(layers.begin(), layers.end(), kDefault) == layers.end()) layers.insert(layers.begin(), kDefault);
    const Content::Value* d = t.Raw("defaults");
    if (!d) return;
    if (!d->IsObject()) {
      t.Fail("defaults", "expected an object of component types and layer names");
      return;
    }
    for (const auto& [type, layer] : d->fields()) {
      if (!type.empty() && type[0] == '_') continue;  // notes
      std::string key = "defaults." + type;
      if (!Components::Known(type))
        t.Fail(key, "no component type \"" + type + "\"");
      else if (!layer.IsString())
        t.Fail(key, "expected a layer name");
      else if (std::find(layers.begin(), layers.end(), layer.AsString()) == layers.end())
        t.Fail(key, "no sorting layer \"" + layer.AsString() + "\" (layers: " + Listed(layers) + ")");
      else
        defaults.emplace_back(type, layer.AsString());
    }
  }
};
}  // namespace

const std::vector<std::string>& Names() { return Table(); }
void Set(std::vector<std::string> backToFront) {
  if (std::find(backToFront.begin(), backToFront.end(), kDefault) == backToFront.end())
    backToFront.insert(backToFront.begin(), kDefault);
  Table() = std::move(backToFront);
}
// The reference may point into the stored list, which SetDefaults replaces, so copy the name to
// keep it.
const std::string& DefaultFor(std::string_view componentType) {
  for (auto& [type, layer] : Defaults())
    if (type == componentType) return layer;
  return kDefault;
}
void SetDefaults(std::vector<std::pair<std::string, std::string>> typeAndLayer) {
  Defaults() = std::move(typeAndLayer);
}
void Load(std::string_view assetName) {
  LayerTable table;
  Content::LoadInto(assetName, table);
  // Reached only when LoadInto did not throw, so a bad asset leaves the old layers and defaults in
  // place.
  Set(std::move(table.layers));
  SetDefaults(std::move(table.defaults));
}
bool Exists(std::string_view name) {
  auto& t = Table();
  return std::find(t.begin(), t.end(), name) != t.end();
}
// An unknown name is remembered in the set so that it warns once, then the call repeats with
// "Default". That second call finds its layer because Set adds "Default" to any list lacking it.
int IndexOf(std::string_view name) {
  auto& t = Table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == name) return static_cast<int>(i);
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second)
    log::Warning("no sorting layer named \"" + std::string(name) + "\"; drawing it on \"Default\"");
  return IndexOf(kDefault);
}
}  // namespace SortingLayers

const char* SpriteShapeName(SpriteShape s) {
  switch (s) {
    case SpriteShape::Image:
      return "image";
    case SpriteShape::Circle:
      return "circle";
    case SpriteShape::Ring:
      return "ring";
    case SpriteShape::Polygon:
      return "polygon";
    case SpriteShape::Star:
      return "star";
    case SpriteShape::Capsule:
      return "capsule";
    case SpriteShape::Box:
      return "box";
  }
  return "?";
}

namespace {
void TuneShape(Tuner& t, SpriteShape& shape) {
  t("shape", shape,
    {{"image", SpriteShape::Image},
     {"circle", SpriteShape::Circle},
     {"ring", SpriteShape::Ring},
     {"polygon", SpriteShape::Polygon},
     {"star", SpriteShape::Star},
     {"capsule", SpriteShape::Capsule},
     {"box", SpriteShape::Box}});
}

// A colour given as a role the game named ("paletteColor": "<role>") instead of a value.
void TunePaletteColor(Tuner& t, const char* key, Color& color) {
  if (!t.reading() || !t.Has(key)) return;
  std::string name;
  t(key, name);
  Color c;
  // The alpha already in color scales the palette's: 0.8 from the palette with 0.5 gives 0.4.
  // Callers therefore read "color" before calling this.
  if (NamedColors::Find(name, c))
    color = c.WithAlpha(c.a * color.a);
  else
    t.Fail(key, "unknown palette colour \"" + name + "\"");
}

void TuneLayer(Tuner& t, std::string& layer, int& order) {
  t("sortingLayerName", layer)("sortingOrder", order, Range{-100000, 100000});
  // Only a checking pass rejects an unknown layer; otherwise the name stays and IndexOf falls back
  // to "Default" for it.
  if (t.checking() && !SortingLayers::Exists(layer)) {
    std::string known;
    for (auto& n : SortingLayers::Names()) known += (known.empty() ? "" : ", ") + n;
    t.Fail("sortingLayerName", "no sorting layer \"" + layer + "\" (layers: " + known + ")");
  }
}

void CheckPositive(Tuner& t, const char* key, float v) {
  // Written as a negation so that NaN fails too; zero passes.
  if (t.reading() && !(v >= 0)) t.Fail(key, "must be >= 0");
}
}  // namespace

void SpriteRenderer::Tune(Tuner& t) {
  TuneShape(t, shape);
  t("sprite", sprite)("size", size, Range{0, 1000})("color", color);
  TunePaletteColor(t, "paletteColor", color);
  t("outlineColor", outlineColor)("outlineWidth", outlineWidth, Range{0, 1000})("glow", glow, Range{0, 1000})(
      "glowColor", glowColor);
  t("sides", sides, Range{0, 64})("points", points, Range{0, 64})("innerRatio", innerRatio, kUnitRange)(
      "cornerRadius", cornerRadius, Range{0, 1000});
  t("flipX", flipX)("flipY", flipY);
  TuneLayer(t, sortingLayerName, sortingOrder);
  if (t.reading()) {
    if (shape == SpriteShape::Image && sprite.empty()) t.Fail("sprite", "shape \"image\" needs a sprite name");
    // Checked whatever the shape is, so a circle with sides 2 is reported as well.
    if (sides < 3) t.Fail("sides", "a polygon needs at least 3 sides");
    if (points < 2) t.Fail("points", "a star needs at least 2 points");
    if (!(innerRatio >= 0 && innerRatio < 1)) t.Fail("innerRatio", "must be in [0, 1)");
    CheckPositive(t, "outlineWidth", outlineWidth);
    CheckPositive(t, "glow", glow);
  }
}

void TrailRenderer::Tune(Tuner& t) {
  t("time", time, Range{0, 60})("startWidth", startWidth, Range{0, 1000})("endWidth", endWidth, Range{0, 1000})(
      "startColor", startColor)("endColor", endColor);
  t("minVertexDistance", minVertexDistance, Range{0, 1000})("emitting", emitting);
  TuneLayer(t, sortingLayerName, sortingOrder);
  CheckPositive(t, "time", time);
}

// Points are stored oldest first, so dropping from the front stops at the first one young enough.
// This runs before the emitting check, so a stopped trail still dies away; the loop at the end
// caps it at 512 points.
void TrailRenderer::Sample(double now) {
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  if (!emitting) return;
  Vec2 p = gameObject().position();
  if (points_.empty() || Distance(points_.back().position, p) >= minVertexDistance) {
    points_.push_back({p, now});
  } else {
    // The head follows the object between recorded points.
    if (points_.size() >= 2) points_.back() = {p, now};
  }
  while (points_.size() > 512) points_.pop_front();
}

void ParticleEmitter::Tune(Tuner& t) {
  t("rateOverTime", rateOverTime, Range{0, 1000})("burstCount", burstCount, Range{0, 10000})("emitting", emitting);
  t("lifetimeMin", lifetimeMin, Range{0, 60})("lifetimeMax", lifetimeMax, Range{0, 60})(
      "speedMin", speedMin, Range{-1000, 1000})("speedMax", speedMax, Range{-1000, 1000});
  t("spreadDegrees", spreadDegrees, Range{0, 360})("sizeStart", sizeStart, Range{0, 1000})("sizeEnd", sizeEnd,
                                                                                           Range{0, 1000});
  t("startColor", startColor)("endColor", endColor)("drag", drag, Range{0, 1000})("maxParticles", maxParticles,
                                                                                  Range{0, 10000});
  TuneShape(t, shape);
  TuneLayer(t, sortingLayerName, sortingOrder);
  if (t.reading()) {
    CheckPositive(t, "rateOverTime", rateOverTime);
    if (lifetimeMax < lifetimeMin) t.Fail("lifetimeMax", "must be >= lifetimeMin");
    if (maxParticles < 0) t.Fail("maxParticles", "must be >= 0");
    if (shape == SpriteShape::Image) t.Fail("shape", "particles are drawn as shapes, not images");
  }
}

void ParticleEmitter::OnEnable() {
  if (burstCount > 0) Emit(burstCount);
}

void ParticleEmitter::Emit(int count) {
  // Requests add up until the next Simulate, capped at maxParticles: with 200 waiting and a cap of
  // 256, Emit(100) leaves 256. The inner max treats a negative cap as 0.
  if (count > 0) pendingBurst_ = std::min(pendingBurst_ + count, std::max(maxParticles, 0));
}

void ParticleEmitter::Clear() {
  particles_.clear();
  pendingBurst_ = 0;
  // Drops the fraction of a particle still owed too, so a restarted stream begins from nothing.
  emitCarry_ = 0;
}

// Ages and moves the live particles, removes the expired ones, then spawns; newcomers start with
// age 0 and first move on the next call. Removing first frees places under maxParticles.
void ParticleEmitter::Simulate(float dt) {
  if (!seeded_) {
    // The address sets emitters apart so they don't scatter alike. It can change from run to run,
    // so nothing that must replay may depend on these particles.
    rng_.Seed(reinterpret_cast<uintptr_t>(this) >> 4);
    seeded_ = true;
  }
  for (auto& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
    // Clamped so a long step stops a particle instead of reversing it: drag 20 with dt 0.1 would
    // give -1.
    p.velocity *= std::max(0.0f, 1.0f - drag * dt);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  int spawn = pendingBurst_;
  pendingBurst_ = 0;
  if (emitting && rateOverTime > 0) {
    // Carries the fraction over: rate 10 at dt 0.016 adds 0.16 a call, so the seventh reaches
    // 1.12, spawns one and keeps 0.12.
    emitCarry_ += rateOverTime * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    spawn += n;
  }
  Vec2 origin = gameObject().position();
  float facing = gameObject().rotation();
  // What doesn't fit under maxParticles is discarded, as the queue and the carry have already been
  // reduced.
  for (int i = 0; i < spawn && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A spread of 90 gives up to 45 degrees either side of the object's rotation.
    float angle = facing + rng_.Range(-spreadDegrees * 0.5f, spreadDegrees * 0.5f);
    float speed = rng_.Range(speedMin, speedMax);
    particles_.push_back({origin, Vec2::FromAngleDeg(angle) * speed, 0.0f, rng_.Range(lifetimeMin, lifetimeMax)});
  }
}

void WorldText::Tune(Tuner& t) {
  t("text", text)("fontSize", fontSize, Range{0.001, 1000})("color", color)("outlineColor", outlineColor)("bold", bold);
  TuneTextKey(t, "textKey", textKey, text, "text");
  TunePaletteColor(t, "paletteColor", color);
  TuneLayer(t, sortingLayerName, sortingOrder);
  // Zero is refused here, unlike in CheckPositive.
  if (t.reading() && !(fontSize > 0)) t.Fail("fontSize", "must be > 0");
}

void RegisterRenderComponents() {
  Components::Register<SpriteRenderer>();
  Components::Register<TrailRenderer>();
  Components::Register<ParticleEmitter>();
  Components::Register<WorldText>();
  gui::RegisterGuiComponents();
}

}  // namespace rf
