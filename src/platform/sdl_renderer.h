#pragma once
// Draws a frame on an SDL renderer: the arena, the world's renderers
// (render_data.h) through the camera, then the widget trees. It is also the
// widgets' Painter. Internal to the window backend.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/render_view.h"
#include "platform/sdl_text.h"

namespace rf {
class Engine;
class SpriteRenderer;
class TrailRenderer;
class ParticleEmitter;
class WorldText;
}  // namespace rf

namespace rf::sdl {

class FrameRenderer final : public gui::Painter {
 public:
  FrameRenderer(SDL_Renderer* renderer, TextRenderer& text);
  ~FrameRenderer() override;

  // Draws everything into the back buffer; `dt` moves trails and particles
  // (0 redraws the same frame).
  void Draw(Engine& engine, float dt);
  const WorldView& view() const { return view_; }

  // Painter.
  void Box(const Rect& r, Color fill, float cornerRadius) override;
  void BoxOutline(const Rect& r, Color c, float cornerRadius, float width) override;
  void Disc(Vec2 center, float radius, Color c) override;
  void Ring(Vec2 center, float radius, float width, Color c) override;
  void Pie(Vec2 center, float radius, float fromDeg, float sweepDeg, Color c) override;
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) override;
  void Picture(std::string_view name, const Rect& dest, const Rect& uv, Color tint) override;
  void Text(std::string_view utf8, const Rect& r, const gui::TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, float size, bool bold) override;
  void PushClip(const Rect& r) override;
  void PopClip() override;

 private:
  void DrawArena();
  void DrawWorld(Engine& engine, float dt);
  void DrawSprite(const SpriteRenderer& s);
  void DrawTrail(const TrailRenderer& t);
  void DrawParticles(const ParticleEmitter& p);
  void DrawWorldText(const WorldText& t);
  // `text` in the look of `look`, centred on `world`, `scale` times its font
  // size; batched: into the text renderer's batch (flushed by the caller).
  void DrawCentredText(const WorldText& look, std::string_view text, Vec2 world, float scale, bool batched = false);

  // Geometry batching.
  void Flush();
  void SetBlend(SDL_BlendMode mode);
  int Vertex(Vec2 p, Color c);
  void Tri(int a, int b, int c);
  // A filled closed outline (fan from `center`) with a soft 1-pixel edge.
  void FillOutline(const std::vector<Vec2>& pts, Vec2 center, Color c, bool feather = true);
  // A band between `pts` moved `inner` and `outer` pixels along their normals.
  void Band(const std::vector<Vec2>& pts, float inner, float outer, Color ci, Color co);
  std::vector<Vec2> RoundedRect(const Rect& r, float radius) const;
  SDL_Texture* PictureTexture(std::string_view name);

  SDL_Renderer* r_;
  TextRenderer& text_;
  WorldView view_;
  float density_ = 1;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Rect> clips_;
  std::map<std::string, SDL_Texture*, std::less<>> pictures_;
};

}  // namespace rf::sdl
