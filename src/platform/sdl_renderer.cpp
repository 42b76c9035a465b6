/*
 * Turns one frame into SDL draw calls: the background and grid, then the world's items in layer
 * order, then the widgets, which paint back through the same object. Shapes become coloured
 * triangles collected in one shared vertex and index batch. Pictures and text bypass that batch,
 * and a blend or clip change affects all of it, so pending triangles are submitted first to keep
 * the painting order. Soft edges are narrow bands of triangles fading to zero alpha. The view and
 * pixel density are refreshed at the start of Draw, and the steps after it size their pixels from
 * them.
 */
#include "platform/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/content.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render_data.h"
#include "platform/sprite_outline.h"
#include "platform/theme.h"
#include "platform/time.h"

namespace rf::sdl {
namespace {
// Channels outside 0 to 1 are clamped before scaling, so the cast to a byte cannot wrap; 0.5 gives
// 127.5, which rounds to 128.
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Outward unit normals (mitred) of a closed outline, whatever its winding.
std::vector<Vec2> Normals(const std::vector<Vec2>& p) {
  size_t n = p.size();
  std::vector<Vec2> out(n);
  // With fewer than two points there are no edges, so the result is zero vectors, one per point.
  if (n < 2) return out;
  float area = 0;
  // The shoelace sum: twice the signed area, of which only the sign is used, to point the edge
  // normals to the same side for either winding.
  for (size_t i = 0; i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
  float sign = area >= 0 ? 1.0f : -1.0f;
  auto perp = [sign](Vec2 e) { return Vec2{e.y, -e.x}.Normalized() * sign; };
  for (size_t i = 0; i < n; ++i) {
    Vec2 n0 = perp(p[i] - p[(i + n - 1) % n]);
    Vec2 n1 = perp(p[(i + 1) % n] - p[i]);
    Vec2 m = (n0 + n1).Normalized();
    // When the two edge normals cancel (the outline doubles back on itself) no mitre direction is
    // left, so the following edge's normal stands in.
    if (m.SqrLength() == 0) m = n1;
    // The mitre is lengthened so that both edges move by the full distance: at a right angle the
    // dot product is 0.707 and the normal becomes 1.414 long. At sharper corners the length stops
    // at 2.5, which keeps spikes short, so these "unit" normals may be longer than 1.
    float d = std::max(0.35f, Dot(m, n1));
    out[i] = m * std::min(1.0f / d, 2.5f);
  }
  // Screen y points down, so "positive area" winds the other way: flip if
  // the normals point inwards (tested on the first vertex against the centre).
  Vec2 c{};
  for (auto& q : p) c += q;
  c = c / static_cast<float>(n);
  float outward = 0;
  // Summed over all vertices, so single normals of a concave outline that lean towards the centre
  // do not decide the direction alone.
  for (size_t i = 0; i < n; ++i) outward += Dot(out[i], p[i] - c);
  if (outward < 0)
    for (auto& v : out) v = -v;
  return out;
}

// Bigger circles get more sides, within 12 to 96: a radius of 10 pixels gives 16, 100 gives 70,
// and from about 144 the upper limit holds.
int Segments(float radiusPx) { return std::clamp(static_cast<int>(radiusPx * 0.6f) + 10, 12, 96); }
}  // namespace

// Neither the renderer nor the text renderer is owned here; both must outlive this object.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, TextRenderer& text) : r_(renderer), text_(text) {}

// Must run before the SDL renderer is destroyed, because SDL frees a renderer's textures along
// with it. Null entries stand for pictures that failed to load.
FrameRenderer::~FrameRenderer() {
  for (auto& [n, t] : pictures_)
    if (t) SDL_DestroyTexture(t);
}

// ---------------------------------------------------------------- batching

void FrameRenderer::Flush() {
  // The whole batch goes out with the one blend mode in force, and without a texture, so the
  // vertex colours alone show.
  if (!idx_.empty()) {
    SDL_SetRenderDrawBlendMode(r_, blend_);
    SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
  }
  // Indices start again from zero after this, so a number returned by Vertex must not be used
  // across a flush.
  verts_.clear();
  idx_.clear();
}

// Triangles already waiting were meant for the old mode, so they are submitted before the switch;
// asking for the current mode costs nothing.
void FrameRenderer::SetBlend(SDL_BlendMode mode) {
  if (mode == blend_) return;
  Flush();
  blend_ = mode;
}

// Returns the vertex's place in the current batch, for use with Tri.
int FrameRenderer::Vertex(Vec2 p, Color c) {
  verts_.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(c), {0, 0}});
  return static_cast<int>(verts_.size()) - 1;
}

void FrameRenderer::Tri(int a, int b, int c) {
  idx_.push_back(a);
  idx_.push_back(b);
  idx_.push_back(c);
}

// The fan fills correctly only if every outline point can be seen from `center` in a straight
// line; a star meets this although it is concave.
void FrameRenderer::FillOutline(const std::vector<Vec2>& pts, Vec2 center, Color c, bool feather) {
  if (pts.size() < 3 || c.a <= 0) return;
  int mid = Vertex(center, c);
  int first = static_cast<int>(verts_.size());
  for (auto& p : pts) Vertex(p, c);
  int n = static_cast<int>(pts.size());
  // The remainder joins the last point to the first: with four points the fourth triangle uses
  // points 3 and 0.
  for (int i = 0; i < n; ++i) Tri(mid, first + i, first + (i + 1) % n);
  // The soft edge lies outside the outline, so a feathered shape reaches `density_` pixels further
  // than its points.
  if (feather) Band(pts, 0, density_, c, c.WithAlpha(0));
}

// Negative distances lie inside the outline, positive ones outside. The two colours blend across
// the band, which is how a fade to transparent is made.
void FrameRenderer::Band(const std::vector<Vec2>& pts, float inner, float outer, Color ci, Color co) {
  size_t n = pts.size();
  if (n < 2 || (ci.a <= 0 && co.a <= 0)) return;
  auto normals = Normals(pts);
  int base = static_cast<int>(verts_.size());
  for (size_t i = 0; i < n; ++i) {
    // Vertices go in pairs, inner then outer, so point i owns base + 2i and base + 2i + 1; the
    // loop below relies on this.
    Vertex(pts[i] + normals[i] * inner, ci);
    Vertex(pts[i] + normals[i] * outer, co);
  }
  for (size_t i = 0; i < n; ++i) {
    // Two triangles per edge, wrapping at the end: with four points the last edge joins the pair
    // at base + 6 to the pair at base.
    int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
    Tri(a, a + 1, b + 1);
    Tri(a, b + 1, b);
  }
}

std::vector<Vec2> FrameRenderer::RoundedRect(const Rect& r, float radius) const {
  // Limiting the radius to half the shorter side keeps the corner arcs from overlapping; an
  // oversized radius gives a pill or a circle.
  radius = std::clamp(radius, 0.0f, std::min(r.width(), r.height()) * 0.5f);
  std::vector<Vec2> pts;
  if (radius < 0.5f) return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  // A radius of 8 pixels gives 7 steps, so 8 points per corner and 32 in all.
  int seg = std::clamp(static_cast<int>(radius * 0.5f) + 3, 3, 12);
  const Vec2 centres[4] = {{r.max.x - radius, r.min.y + radius},
                           {r.max.x - radius, r.max.y - radius},
                           {r.min.x + radius, r.max.y - radius},
                           {r.min.x + radius, r.min.y + radius}};
  for (int k = 0; k < 4; ++k) {
    // The corners run clockwise on the screen from the top right, each arc starting at the angle
    // where the previous one ended; the straight sides are simply the gaps between arcs.
    float a0 = -90.0f + 90.0f * k;
    for (int i = 0; i <= seg; ++i) {
      float a = (a0 + 90.0f * i / seg) * kDeg2Rad;
      pts.push_back(centres[k] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  return pts;
}

// ---------------------------------------------------------------- frame

void FrameRenderer::Draw(Engine& engine, float dt) {
  // The whole output, even when the window system did not announce a new size.
  SDL_RenderSetViewport(r_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  if (w < 1 || h < 1) return;  // minimised: nothing shows, and the layouts keep their last size
  // View and density come before any drawing, since the helpers read these members instead of
  // taking parameters.
  view_ = CurrentWorldView(w, h);
  density_ = Display::pixelDensity();
  // Starts without clipping, whatever the last frame left on the stack.
  clips_.clear();
  SDL_RenderSetClipRect(r_, nullptr);
  DrawArena();
  DrawWorld(engine, dt);
  Flush();
  // Layout precedes painting so that the widgets are painted with rectangles made for this frame's
  // size.
  gui::LayoutAll(engine, w, h);
  gui::PaintAll(engine, *this);
  Flush();
  clips_.clear();
  SDL_RenderSetClipRect(r_, nullptr);
}

void FrameRenderer::DrawArena() {
  const Theme& theme = CurrentTheme();
  SDL_Color bg = ToSdl(theme.background);
  SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r_);
  float W = static_cast<float>(view_.pixelWidth), H = static_cast<float>(view_.pixelHeight);
  float ppu = view_.PixelsPerUnit();
  // Screen y grows downwards and world y upwards, so the bottom left pixel gives the lowest world
  // corner and the top right the highest.
  Vec2 lo = view_.ScreenToWorld({0, H}), hi = view_.ScreenToWorld({W, 0});
  // Below 10 pixels per unit the single-unit lines would crowd together, so just the multiples of
  // five remain.
  bool minor = ppu >= 10;
  // A line is a quad with half its thickness on either side of the segment from a to b.
  auto line = [&](Vec2 a, Vec2 b, float thick, Color c) {
    Vec2 d = (b - a).Normalized();
    Vec2 n{-d.y * thick * 0.5f, d.x * thick * 0.5f};
    int i0 = Vertex(a + n, c), i1 = Vertex(b + n, c), i2 = Vertex(b - n, c), i3 = Vertex(a - n, c);
    Tri(i0, i1, i2);
    Tri(i0, i2, i3);
  };
  // Rounding outwards covers lines at the very edge: a view from -3.2 to 3.2 visits -4 to 4.
  for (int x = static_cast<int>(std::floor(lo.x)); x <= static_cast<int>(std::ceil(hi.x)); ++x) {
    // Holds for negative coordinates too, as -5 % 5 is 0. Zero also counts as major, so the axis
    // stays when minor lines are dropped.
    bool major = x % 5 == 0;
    if (!major && !minor) continue;
    float sx = view_.WorldToScreen({static_cast<float>(x), 0}).x;
    Color c = x == 0 ? theme.gridAxis : (major ? theme.gridMajor : theme.gridMinor);
    line({sx, 0}, {sx, H}, (x == 0 ? 2.0f : major ? 1.5f : 1.0f) * density_, c);
  }
  for (int y = static_cast<int>(std::floor(lo.y)); y <= static_cast<int>(std::ceil(hi.y)); ++y) {
    bool major = y % 5 == 0;
    if (!major && !minor) continue;
    float sy = view_.WorldToScreen({0, static_cast<float>(y)}).y;
    Color c = y == 0 ? theme.gridAxis : (major ? theme.gridMajor : theme.gridMinor);
    line({0, sy}, {W, sy}, (y == 0 ? 2.0f : major ? 1.5f : 1.0f) * density_, c);
  }
  // A soft darkening towards the screen's edges (a frame, so the middle costs nothing).
  Color edge = theme.backgroundEdge.WithAlpha(0.5f), clear = edge.WithAlpha(0);
  // Measured on the shorter side so the frame is equally wide all round: 1280 by 720 gives about
  // 158 pixels.
  float inset = std::min(W, H) * 0.22f;
  Vec2 o[4] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
  Vec2 in[4] = {{inset, inset}, {W - inset, inset}, {W - inset, H - inset}, {inset, H - inset}};
  for (int k = 0; k < 4; ++k) {
    int a = Vertex(o[k], edge), b = Vertex(o[(k + 1) % 4], edge);
    int c = Vertex(in[(k + 1) % 4], clear), d = Vertex(in[k], clear);
    Tri(a, b, c);
    Tri(a, c, d);
  }
}

void FrameRenderer::DrawWorld(Engine& engine, float dt) {
  struct Item {
    int layer, order;
    // Says which class `c` really points to; the static_casts in the drawing loop depend on the
    // number pushed with each item.
    int kind;
    Component* c;
  };
  std::vector<Item> items;
  for (auto* s : engine.FindObjectsOfType<SpriteRenderer>())
    items.push_back({SortingLayers::IndexOf(s->sortingLayerName), s->sortingOrder, 0, s});
  for (auto* t : engine.FindObjectsOfType<TrailRenderer>()) {
    // Trails and particles advance only when time has passed, so a redraw with a zero `dt` does
    // not add samples or move anything.
    if (dt > 0) t->Sample(Time::time());
    items.push_back({SortingLayers::IndexOf(t->sortingLayerName), t->sortingOrder, 1, t});
  }
  for (auto* p : engine.FindObjectsOfType<ParticleEmitter>()) {
    if (dt > 0) p->Simulate(dt);
    items.push_back({SortingLayers::IndexOf(p->sortingLayerName), p->sortingOrder, 2, p});
  }
  for (auto* t : engine.FindObjectsOfType<WorldText>())
    items.push_back({SortingLayers::IndexOf(t->sortingLayerName), t->sortingOrder, 3, t});
  // Layer first, then order within it. The sort is stable, so equal items keep the order of
  // collection: sprites lowest, then trails, particles and text on top.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  for (auto& it : items) {
    switch (it.kind) {
      case 0:
        DrawSprite(*static_cast<SpriteRenderer*>(it.c));
        break;
      case 1:
        DrawTrail(*static_cast<TrailRenderer*>(it.c));
        break;
      case 2:
        DrawParticles(*static_cast<ParticleEmitter*>(it.c));
        break;
      case 3:
        DrawWorldText(*static_cast<WorldText*>(it.c));
        break;
    }
  }
}

void FrameRenderer::DrawSprite(const SpriteRenderer& s) {
  const GameObject& o = s.gameObject();
  Vec2 pos = o.position(), scale = o.lossyScale();
  float rot = o.rotation();
  float fx = s.flipX ? -1.0f : 1.0f, fy = s.flipY ? -1.0f : 1.0f;
  float ppu = view_.PixelsPerUnit();
  // Takes a point of the sprite's own space to the screen: flip and scale first, then rotate, then
  // move. Scaling after the rotation would skew a turned sprite that is scaled unevenly.
  auto X = [&](Vec2 l) {
    Vec2 w = pos + Vec2{l.x * fx * scale.x, l.y * fy * scale.y}.Rotated(rot);
    return view_.WorldToScreen(w);
  };
  Vec2 centre = view_.WorldToScreen(pos);
  Vec2 half = s.size * 0.5f;
  // Widths such as glow and outline have a single value, so under uneven scaling they follow the
  // larger axis.
  float pxScale = ppu * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // Less than 0.4 pixels across in both directions: too small to show.
  if (half.x * pxScale < 0.2f && half.y * pxScale < 0.2f) return;
  // Cull what lies well outside the screen.
  float reach = (std::max(half.x, half.y) + s.glow) * pxScale + 4;
  if (centre.x < -reach || centre.y < -reach || centre.x > view_.pixelWidth + reach ||
      centre.y > view_.pixelHeight + reach)
    return;

  if (s.shape == SpriteShape::Image) {
    SDL_Texture* tex = PictureTexture(s.sprite);
    if (tex) {
      // The copy below is drawn at once, so shapes queued earlier must reach the screen first or
      // they would cover the picture.
      Flush();
      SDL_Color c = ToSdl(s.color);
      // The tint is stored on the texture, which sprites of the same name share, so it is set
      // again before each copy.
      SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex, c.a);
      float w = s.size.x * std::fabs(scale.x) * ppu, h = s.size.y * std::fabs(scale.y) * ppu;
      SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
      // A flip and a negative scale on the same axis cancel out. The size above uses absolute
      // scales, so mirroring comes from these flags alone.
      int flip =
          (s.flipX != (scale.x < 0) ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY != (scale.y < 0) ? SDL_FLIP_VERTICAL : 0);
      // SDL turns clockwise for positive angles, opposite to the world's rotation, hence the
      // minus; the null centre means the middle of `dst`.
      SDL_RenderCopyExF(r_, tex, nullptr, &dst, -rot, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
  }

  // The outline of the shape, in screen pixels.
  std::vector<Vec2> pts;
  int seg = Segments(std::max(half.x, half.y) * pxScale);
  SpriteOutline({s.shape, half, s.cornerRadius, s.sides, s.points, s.innerRatio}, seg, pts);
  for (Vec2& p : pts) p = X(p);
  // Points that coincide have no edge between them from which Band could take a normal.
  DropRepeatedPoints(pts, 0.01f);
  if (pts.size() < 3) return;

  Color fill = s.color;
  if (s.glow > 0) {
    // A glow colour with zero alpha means none was chosen: the fill colour at half its alpha
    // serves instead.
    Color g = s.glowColor.a > 0 ? s.glowColor : fill.WithAlpha(fill.a * 0.5f);
    // The glow goes down before the body, and adds its light to what lies beneath.
    SetBlend(SDL_BLENDMODE_ADD);
    // Sharp corners would throw long spikes: a star glows as a soft disc.
    if (s.shape == SpriteShape::Star) {
      std::vector<Vec2> disc;
      EllipseOutline({half.x * 0.75f, half.y * 0.75f}, seg, disc);
      for (Vec2& p : disc) p = X(p);
      FillOutline(disc, centre, g, false);
      Band(disc, 0, s.glow * pxScale, g, g.WithAlpha(0));
    } else {
      Band(pts, 0, s.glow * pxScale, g, g.WithAlpha(0));
    }
    // Back to normal blending, or the body and everything after it would be added as light too.
    SetBlend(SDL_BLENDMODE_BLEND);
  }
  if (s.shape == SpriteShape::Ring) {
    // The ring's thickness grows inwards from the outline: a half size of 1 with an inner ratio of
    // 0.8 at 50 pixels per unit is 10 pixels. The three bands are the body, its outer soft edge
    // and its inner one.
    float thick = std::max(half.x, half.y) * (1 - s.innerRatio) * pxScale;
    Band(pts, -thick, 0, fill, fill);
    Band(pts, 0, density_, fill, fill.WithAlpha(0));
    Band(pts, -thick - density_, -thick, fill.WithAlpha(0), fill);
    return;
  }
  bool outline = s.outlineWidth > 0 && s.outlineColor.a > 0;
  // With an outline, the soft edge belongs to the outline's outer rim, so the fill goes without
  // one.
  FillOutline(pts, centre, fill, !outline);
  if (outline) {
    float ow = s.outlineWidth * pxScale;
    // The outline covers the rim of the fill from within, so it does not make the sprite larger.
    Band(pts, -ow, 0, s.outlineColor, s.outlineColor);
    Band(pts, 0, density_, s.outlineColor, s.outlineColor.WithAlpha(0));
  }
}

void FrameRenderer::DrawTrail(const TrailRenderer& t) {
  const auto& pts = t.points();
  if (pts.empty() || t.time <= 0) return;
  double now = Time::time();
  std::vector<std::pair<Vec2, float>> chain;  // screen point, age fraction
  // The second value is the age as a share of the trail's lifetime: a point 0.3 seconds old in a
  // 0.6 second trail gets 0.5.
  for (auto& p : pts) chain.push_back({view_.WorldToScreen(p.position), static_cast<float>((now - p.time) / t.time)});
  Vec2 head = view_.WorldToScreen(t.gameObject().position());
  // Ties the ribbon to where the object is now, with age zero, unless the newest sample is already
  // within half a pixel.
  if (Distance(chain.back().first, head) > 0.5f) chain.push_back({head, 0});
  if (chain.size() < 2) return;
  float ppu = view_.PixelsPerUnit();
  int prevA = -1, prevB = -1;
  for (size_t i = 0; i < chain.size(); ++i) {
    Vec2 p = chain[i].first;
    Vec2 d = i + 1 < chain.size() ? chain[i + 1].first - p : p - chain[i - 1].first;
    // Inner points take the direction between their two neighbours, which smooths the bends; the
    // end points have just one segment to go by.
    if (i > 0 && i + 1 < chain.size()) d = chain[i + 1].first - chain[i - 1].first;
    Vec2 n = Vec2{-d.y, d.x}.Normalized();
    float f = Clamp01(chain[i].second);
    float w = LerpF(t.startWidth, t.endWidth, f) * ppu * 0.5f;
    Color c = LerpColor(t.startColor, t.endColor, f);
    int a = Vertex(p + n * w, c), b = Vertex(p - n * w, c);
    // Each point shares its pair of vertices with the next quad, so the ribbon has no gaps. The
    // saved indices stay valid because nothing flushes inside this loop.
    if (prevA >= 0) {
      Tri(prevA, a, b);
      Tri(prevA, b, prevB);
    }
    prevA = a;
    prevB = b;
  }
}

void FrameRenderer::DrawParticles(const ParticleEmitter& e) {
  float ppu = view_.PixelsPerUnit();
  for (auto& p : e.particles()) {
    // A particle without a positive lifetime is drawn with its end size and colour, which also
    // avoids a division by zero.
    float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
    float r = LerpF(e.sizeStart, e.sizeEnd, t) * 0.5f * ppu;
    if (r < 0.3f) continue;
    Color c = LerpColor(e.startColor, e.endColor, t);
    Vec2 at = view_.WorldToScreen(p.position);
    std::vector<Vec2> pts;
    // A star has 8 vertices for its 4 tips, with every second one pulled in to 0.45 of the radius
    // below. Round particles get 6 to 16 sides: a radius of 5 pixels gives 11.
    int n = e.shape == SpriteShape::Box
                ? 4
                : (e.shape == SpriteShape::Star ? 8 : std::clamp(static_cast<int>(r) + 6, 6, 16));
    for (int i = 0; i < n; ++i) {
      // The eighth of a turn makes a box stand on its side instead of on a corner.
      float a = kPi * 2 * i / n + (e.shape == SpriteShape::Box ? kPi * 0.25f : 0);
      float k = e.shape == SpriteShape::Star && i % 2 ? 0.45f : 1.0f;
      pts.push_back(at + Vec2{std::cos(a), std::sin(a)} * r * k);
    }
    // Tiny particles skip the soft edge, which would be a large part of their size and doubles as
    // extra triangles.
    FillOutline(pts, at, c, r > 2);
  }
}

// A WorldText draws its own text on its object, or, with `lines` set, every
// line its owner hands over, all in one pass (the damage numbers).
void FrameRenderer::DrawWorldText(const WorldText& t) {
  // Text goes through the text renderer and not through this batch, so the shapes below it must be
  // drawn first.
  Flush();
  if (t.lines) {
    struct Sink final : WorldTextLines::Sink {
      FrameRenderer& r;
      const WorldText& look;
      Sink(FrameRenderer& r, const WorldText& look) : r(r), look(look) {}
      void Draw(const WorldTextLines::Line& line) override {
        r.DrawCentredText(look, line.text, line.position, std::fabs(line.scale), true);
      }
    } sink(*this, t);
    t.lines->ForEachLine(sink);
    // The sink only queued the lines; this draws them together, before any later item in the sort
    // order.
    text_.FlushBatch();
    return;
  }
  const GameObject& o = t.gameObject();
  DrawCentredText(t, t.text, o.position(), std::fabs(o.lossyScale().y));
}

void FrameRenderer::DrawCentredText(const WorldText& look, std::string_view text, Vec2 world, float scale,
                                    bool batched) {
  if (text.empty()) return;
  // The font size is in world units: 0.5 at 40 pixels per unit and scale 1 is 20 pixels. Under 2
  // pixels nothing is drawn, and 400 is the ceiling.
  float px = look.fontSize * view_.PixelsPerUnit() * scale;
  if (px < 2) return;
  px = std::min(px, 400.0f);
  Vec2 at = view_.WorldToScreen(world);
  // Off the screen by more than the widest the text can be: nothing to draw.
  float reach = px * 2 * static_cast<float>(text.size());
  if (at.x < -reach || at.y < -px * 2 || at.x > view_.pixelWidth + reach || at.y > view_.pixelHeight + px * 2) return;
  if (batched) {
    text_.BatchCentred(text, at, px, look.bold, look.color, look.outlineColor, std::max(1.0f, px * 0.06f));
    return;
  }
  Vec2 size = text_.Measure(text, px, look.bold);
  // Unbatched text gets one offset copy beneath it in the outline colour, shifted by 6% of its
  // size but at least one pixel.
  if (look.outlineColor.a > 0) {
    float d = std::max(1.0f, px * 0.06f);
    text_.DrawLine(text, at.x - size.x * 0.5f + d, at.y - size.y * 0.5f + d, px, look.bold, look.outlineColor);
  }
  text_.DrawLine(text, at.x - size.x * 0.5f, at.y - size.y * 0.5f, px, look.bold, look.color);
}

SDL_Texture* FrameRenderer::PictureTexture(std::string_view name) {
  auto it = pictures_.find(name);
  // A cached null is returned as well, so a picture that failed is neither loaded nor logged again
  // on later frames.
  if (it != pictures_.end()) return it->second;
  std::string path = Content::Root() + "/sprites/" + Content::FileStem(name) + ".png";
  SDL_Texture* tex = IMG_LoadTexture(r_, path.c_str());
  if (!tex)
    log::Warning("picture \"" + std::string(name) + "\": cannot load \"" + path + "\" (" + IMG_GetError() + ")");
  else
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  pictures_.emplace(std::string(name), tex);
  return tex;
}

// ---------------------------------------------------------------- Painter

void FrameRenderer::Box(const Rect& r, Color fill, float radius) {
  if (fill.a <= 0 || r.width() <= 0 || r.height() <= 0) return;
  // Square boxes keep a hard edge; the soft one is for rounded corners.
  FillOutline(RoundedRect(r, radius), r.center(), fill, radius >= 1);
}

// The line lies inside the rectangle, so a box and its outline with the same arguments share their
// outer edge.
void FrameRenderer::BoxOutline(const Rect& r, Color c, float radius, float width) {
  if (c.a <= 0) return;
  auto pts = RoundedRect(r, radius);
  Band(pts, -width, 0, c, c);
  if (radius >= 1) {
    Band(pts, 0, density_ * 0.8f, c, c.WithAlpha(0));
    Band(pts, -width - density_ * 0.8f, -width, c.WithAlpha(0), c);
  }
}

void FrameRenderer::Disc(Vec2 center, float radius, Color c) {
  if (c.a <= 0 || radius <= 0) return;
  int n = Segments(radius);
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = kPi * 2 * i / n;
    pts.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  FillOutline(pts, center, c);
}

// `radius` is the outer edge and `width` runs inwards from it, with a soft edge on both sides.
void FrameRenderer::Ring(Vec2 center, float radius, float width, Color c) {
  if (c.a <= 0 || radius <= 0) return;
  int n = Segments(radius);
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = kPi * 2 * i / n;
    pts.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  Band(pts, -width, 0, c, c);
  Band(pts, 0, density_, c, c.WithAlpha(0));
  Band(pts, -width - density_, -width, c.WithAlpha(0), c);
}

void FrameRenderer::Pie(Vec2 center, float radius, float fromDeg, float sweepDeg, Color c) {
  if (c.a <= 0 || radius <= 0 || sweepDeg == 0) return;
  // The sweep takes its share of a full circle's segments: 90 degrees at radius 100 gives 17 of
  // 70. The minimum of two keeps thin slices drawable.
  int n = std::max(2, static_cast<int>(Segments(radius) * std::fabs(sweepDeg) / 360.0f));
  int mid = Vertex(center, c);
  int first = static_cast<int>(verts_.size());
  // One point more than there are slices, because the arc is open. With y pointing down, angles
  // start at the right and positive sweeps run clockwise.
  for (int i = 0; i <= n; ++i) {
    float a = (fromDeg + sweepDeg * i / n) * kDeg2Rad;
    Vertex(center + Vec2{std::cos(a), std::sin(a)} * radius, c);
  }
  for (int i = 0; i < n; ++i) Tri(mid, first + i, first + i + 1);
}

void FrameRenderer::Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  if (col.a <= 0) return;
  // C++ leaves open which Vertex call runs first, but each index still names its own corner, and
  // SDL draws either winding.
  Tri(Vertex(a, col), Vertex(b, col), Vertex(c, col));
}

void FrameRenderer::Picture(std::string_view name, const Rect& dest, const Rect& uv, Color tint) {
  SDL_Texture* tex = PictureTexture(name);
  // A picture that cannot be loaded leaves a plain box in the tint colour, so its place stays
  // visible.
  if (!tex) {
    Box(dest, tint, 0);
    return;
  }
  Flush();
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // `uv` holds fractions of the texture: 0.25 to 0.5 of a 64 pixel width is 16 pixels from 16 on.
  // At least one pixel is taken each way, so the source is never empty.
  SDL_Rect src{static_cast<int>(uv.min.x * tw), static_cast<int>(uv.min.y * th),
               std::max(1, static_cast<int>(uv.width() * tw)), std::max(1, static_cast<int>(uv.height() * th))};
  SDL_FRect dst{dest.min.x, dest.min.y, dest.width(), dest.height()};
  SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopyF(r_, tex, &src, &dst);
}

Vec2 FrameRenderer::MeasureText(std::string_view utf8, float size, bool bold) {
  return text_.Measure(utf8, size, bold);
}

void FrameRenderer::Text(std::string_view utf8, const Rect& r, const gui::TextStyle& st) {
  if (utf8.empty() || st.color.a <= 0 || st.size < 1) return;
  Flush();
  std::vector<std::string> lines;
  if (st.wrap)
    lines = text_.Wrap(utf8, st.size, st.bold, r.width());
  else {
    size_t start = 0;
    for (;;) {
      size_t nl = utf8.find('\n', start);
      // Empty lines count: text ending in a newline yields a last empty line, which takes up
      // height when the block is aligned.
      lines.emplace_back(utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
  }
  float lineH = text_.LineHeight(st.size, st.bold);
  float total = lineH * static_cast<float>(lines.size());
  float vy = 0, hx = 0;
  // `vy` and `hx` are the shares of the free space left above and to the left; alignments not
  // listed keep 0, meaning top or left.
  switch (st.align) {
    case gui::Align::Left:
    case gui::Align::Center:
    case gui::Align::Right:
      vy = 0.5f;
      break;
    case gui::Align::BottomLeft:
    case gui::Align::Bottom:
    case gui::Align::BottomRight:
      vy = 1;
      break;
    default:
      break;
  }
  switch (st.align) {
    case gui::Align::Top:
    case gui::Align::Center:
    case gui::Align::Bottom:
      hx = 0.5f;
      break;
    case gui::Align::TopRight:
    case gui::Align::Right:
    case gui::Align::BottomRight:
      hx = 1;
      break;
    default:
      break;
  }
  // Two lines of 20 in a box 100 high leave 60, so centred text starts 30 down. Text taller than
  // the box makes this negative and sticks out equally at both ends when centred.
  float y = r.min.y + (r.height() - total) * vy;
  for (auto& line : lines) {
    float w = text_.Measure(line, st.size, st.bold).x;
    float x = r.min.x + (r.width() - w) * hx;
    // Drawn before the line itself so that it lies underneath, and fading along with the text's
    // own alpha.
    if (st.shadow) {
      float d = std::max(1.0f, st.size * 0.06f);
      text_.DrawLine(line, x + d, y + d, st.size, st.bold, Color{0, 0, 0, 0.5f * st.color.a});
    }
    text_.DrawLine(line, x, y, st.size, st.bold, st.color);
    y += lineH;
  }
}

void FrameRenderer::PushClip(const Rect& r) {
  // Clipping applies when triangles are submitted, so those queued so far must go out under the
  // old clip.
  Flush();
  SDL_Rect c{static_cast<int>(std::floor(r.min.x)), static_cast<int>(std::floor(r.min.y)),
             static_cast<int>(std::ceil(r.width())), static_cast<int>(std::ceil(r.height()))};
  if (!clips_.empty()) {
    SDL_Rect out;
    // A clip that misses its parent altogether becomes zero-sized; otherwise a nested widget could
    // draw outside the parent.
    if (!SDL_IntersectRect(&clips_.back(), &c, &out)) out = {c.x, c.y, 0, 0};
    c = out;
  }
  // The stored rectangle is already cut to its parents, so PopClip can restore it without
  // recalculating.
  clips_.push_back(c);
  SDL_RenderSetClipRect(r_, &clips_.back());
}

void FrameRenderer::PopClip() {
  // What was queued inside the clip is drawn before the clip goes. With the stack empty, null
  // switches clipping off.
  Flush();
  if (!clips_.empty()) clips_.pop_back();
  SDL_RenderSetClipRect(r_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace rf::sdl
