#pragma once
// What the world looks like: components that describe how an object is
// drawn. They hold data only; the window backend draws them every frame and
// the headless backend never looks at them (trails and particles do not even
// move without a window).
//
// Draw order: by sorting layer (SortingLayers, back to front), then by
// `sortingOrder` (lower first), then by creation.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/name.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/theme.h"
#include "platform/vec2.h"

namespace rf {

// The named drawing layers, back to front, as the game gives them at
// start-up (SortingLayers::Load from a content asset), and the layer each
// kind of renderer draws on when its description names none. Until then
// there is only "Default", and everything draws on it.
//
//   { "layers": ["Background", "Default", "Effects", ...],
//     "defaults": { "TrailRenderer": "Effects", ... } }
namespace SortingLayers {
const std::vector<std::string>& Names();
// "Default" is always a layer: first, unless the list places it.
void Set(std::vector<std::string> backToFront);
// The layer new renderers of a component type start on ("Default" unless
// set). Set before any such renderer is made.
const std::string& DefaultFor(std::string_view componentType);
void SetDefaults(std::vector<std::pair<std::string, std::string>> typeAndLayer);
// Reads the layers and the defaults from a content asset and sets them.
// Throws ContentError naming the file and the field for a bad table.
void Load(std::string_view assetName);
// Index of a layer; an unknown name draws with "Default" (and is logged once).
int IndexOf(std::string_view name);
bool Exists(std::string_view name);
}  // namespace SortingLayers

enum class SpriteShape : uint8_t {
  Image,    // the picture named by `sprite`
  Circle,   // disc of diameter size.x (an ellipse when size.y differs)
  Ring,     // circle with a hole of `innerRatio` of its radius
  Polygon,  // regular polygon with `sides` corners
  Star,     // star with `points` tips, inner radius `innerRatio` of the outer
  Capsule,  // a bar of length size.x and thickness size.y with round ends
  Box,      // rectangle size.x by size.y, corners rounded by `cornerRadius`
};
const char* SpriteShapeName(SpriteShape s);

class SpriteRenderer : public Component {
  RF_COMPONENT(SpriteRenderer)
 public:
  SpriteShape shape = SpriteShape::Circle;
  std::string sprite;  // picture name (shape "image"): content/sprites/<file stem>.png
  Vec2 size{1, 1};     // world units, before the object's scale
  Color color = CurrentTheme().sprite;
  Color outlineColor{1, 1, 1, 0};
  float outlineWidth = 0;       // world units, drawn inside the edge
  float glow = 0;               // world units of soft halo beyond the edge
  Color glowColor{1, 1, 1, 0};  // alpha 0: the fill colour at half strength
  int sides = 6;
  int points = 5;
  float innerRatio = 0.5f;
  float cornerRadius = 0;  // Box only, world units
  bool flipX = false, flipY = false;
  std::string sortingLayerName = SortingLayers::DefaultFor(kTypeName);
  int sortingOrder = 0;

  void Tune(Tuner& t) override;
};

// A fading ribbon behind a moving object (shots, dashes).
class TrailRenderer : public Component {
  RF_COMPONENT(TrailRenderer)
 public:
  float time = 0.25f;  // seconds a point stays (game time)
  float startWidth = 0.15f, endWidth = 0;
  Color startColor = CurrentTheme().trail;
  Color endColor = CurrentTheme().trail.WithAlpha(0);
  float minVertexDistance = 0.05f;
  bool emitting = true;
  std::string sortingLayerName = SortingLayers::DefaultFor(kTypeName);
  int sortingOrder = 0;

  void Tune(Tuner& t) override;
  // Forgets the ribbon (a pooled shot calls this when reused, so no streak
  // runs from where it was last).
  void Clear() { points_.clear(); }

  struct Point {
    Vec2 position;
    double time;
  };
  // Renderer side: records the object's position at game time `now` and drops old points.
  void Sample(double now);
  const std::deque<Point>& points() const { return points_; }

 private:
  std::deque<Point> points_;
};

// Small bursts and streams of dots (dust, sparks, hits).
class ParticleEmitter : public Component {
  RF_COMPONENT(ParticleEmitter)
 public:
  float rateOverTime = 10;  // particles per second while emitting
  int burstCount = 0;       // emitted each time the object is enabled
  bool emitting = true;
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
  float speedMin = 0.5f, speedMax = 1.5f;
  float spreadDegrees = 360;  // cone around the object's right axis
  float sizeStart = 0.15f, sizeEnd = 0;
  Color startColor = CurrentTheme().text.WithAlpha(0.8f);
  Color endColor = CurrentTheme().text.WithAlpha(0);
  float drag = 1;  // fraction of speed lost per second
  int maxParticles = 256;
  SpriteShape shape = SpriteShape::Circle;
  std::string sortingLayerName = SortingLayers::DefaultFor(kTypeName);
  int sortingOrder = 0;

  void Tune(Tuner& t) override;
  void OnEnable() override;
  // A burst of `count` particles at the next draw.
  void Emit(int count);
  void Clear();

  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
  };
  // Renderer side: emits and moves the particles by `dt` seconds.
  void Simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  std::vector<Particle> particles_;
  int pendingBurst_ = 0;
  float emitCarry_ = 0;
  Rng rng_{0x5eed};  // cosmetic draws stay off the run's own stream
  bool seeded_ = false;
};

// Many short texts in one WorldText's look, each at its own place and size
// (the damage numbers of a scene): their owner keeps them in plain records
// and hands them to the renderer one after the other, oldest first, when a
// frame is drawn. Nothing is built per text or per frame.
class WorldTextLines {
 public:
  struct Line {
    Vec2 position;          // world, the text's centre
    float scale;            // times the WorldText's fontSize
    std::string_view text;  // UTF-8, valid during the call only
  };
  class Sink {
   public:
    virtual void Draw(const Line& line) = 0;

   protected:
    ~Sink() = default;
  };
  virtual void ForEachLine(Sink& sink) const = 0;

 protected:
  ~WorldTextLines() = default;
};

// Text in the world, such as damage numbers. Scales with its object.
class WorldText : public Component {
  RF_COMPONENT(WorldText)
 public:
  std::string text;  // UTF-8
  Name textKey;      // when set, `text` is this key's text in the language in use (platform/text_lookup.h)
  // When set, the renderer draws these lines in this look instead of `text`
  // (the lines' owner sets it and outlives this component or clears it).
  const WorldTextLines* lines = nullptr;
  float fontSize = 0.5f;  // line height in world units
  Color color = CurrentTheme().text;
  Color outlineColor = CurrentTheme().shadow;  // a soft shadow under the glyphs; alpha 0 for none
  bool bold = true;
  std::string sortingLayerName = SortingLayers::DefaultFor(kTypeName);
  int sortingOrder = 0;

  void Tune(Tuner& t) override;
};

// Registers the component types above for templates and content.
void RegisterRenderComponents();

}  // namespace rf
