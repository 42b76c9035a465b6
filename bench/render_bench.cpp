// The window front end's own costs: drawing a crowded arena (tessellating
// shapes, trails, particles and text, on SDL's software renderer into a
// memory surface, so no display is needed), drawing N short texts through
// one WorldText's lines (the damage numbers of a crowd), and a frame of the
// widget toolkit (layout, hit tests, key handling) for a full menu.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "common/palette.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/render_data.h"
#include "platform/screen.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_text.h"

namespace {
using namespace rf;

void Crowd(Scene& s, int n) {
  const SpriteShape shapes[] = {SpriteShape::Circle, SpriteShape::Polygon, SpriteShape::Star, SpriteShape::Capsule,
                                SpriteShape::Ring};
  for (int i = 0; i < n; ++i) {
    GameObject* o = s.CreateObject("Enemy");
    o->SetPosition({-8 + 16.0f * (i % 40) / 40, -4.5f + 9.0f * (i / 40) / (n / 40.0f + 1)});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->shape = shapes[i % 5];
    r->size = {0.6f, 0.6f};
    r->glow = 0.2f;
    r->color = palette::kEnemy;
    r->sortingLayerName = "Enemies";
    if (i % 4 == 0) o->AddComponent<TrailRenderer>();
    if (i % 10 == 0) o->AddComponent<ParticleEmitter>()->rateOverTime = 30;
    if (i % 8 == 0) {
      auto* t = o->AddComponent<WorldText>();
      t->text = "12.5";
      t->fontSize = 0.4f;
    }
  }
}

// N short numbers spread over the screen, each at its own size.
class Numbers final : public WorldTextLines {
 public:
  explicit Numbers(int n) : n_(n) {}
  void ForEachLine(Sink& sink) const override {
    static const char* const kTexts[] = {"1", "7.5", "12", "3.2", "250", "48.5"};
    for (int i = 0; i < n_; ++i)
      sink.Draw({{-8 + 16.0f * static_cast<float>(i % 97) / 97, -4.5f + 9.0f * static_cast<float>(i % 89) / 89},
                 0.4f + 0.6f * static_cast<float>(i % 5) / 4,
                 kTexts[i % 6]});
  }

 private:
  int n_;
};

// Draws the scene `build` makes, on SDL's software renderer into a 1280 x
// 720 surface, once per iteration; N items a frame, N from the argument.
template <class Build>
void DrawEveryIteration(benchmark::State& state, const char* name, Build build) {
  palette::UseGamePalette();
  RegisterRenderComponents();
  SortingLayers::Load("Sorting Layers");
  SDL_Init(0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  sdl::TextRenderer text;
  std::string error;
  if (!text.Open(r, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Screen::SetSize(1280, 720);
  {
    sdl::FrameRenderer frame(r, text);
    Engine e(1);
    e.RegisterScene(name, build);
    e.LoadScene(name);
    e.Frame(1.0 / 60);
    for (auto _ : state) {
      frame.Draw(e, 1.0f / 60);
      benchmark::ClobberMemory();
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawArena(benchmark::State& state) {
  DrawEveryIteration(state, "Crowd", [&](Scene& s) { Crowd(s, static_cast<int>(state.range(0))); });
}
BENCHMARK(BM_DrawArena)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_DrawWorldTextLines(benchmark::State& state) {
  Numbers numbers(static_cast<int>(state.range(0)));
  DrawEveryIteration(state, "Numbers", [&](Scene& s) {
    auto* t = s.CreateObject("Numbers")->AddComponent<WorldText>();
    t->fontSize = 0.45f;
    t->lines = &numbers;
  });
}
BENCHMARK(BM_DrawWorldTextLines)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_WidgetFrame(benchmark::State& state) {
  palette::UseGamePalette();
  Screen::SetSize(1280, 720);
  Engine e(1);
  e.RegisterScene("Menu", [](Scene& s) {
    GameObject* canvas = gui::MakeCanvas(s, "Canvas");
    auto* list = gui::AddScrollView(canvas, "List", {gui::Anchor::Center, {}, {500, 600}});
    for (int i = 0; i < 100; ++i) {
      GameObject* row = gui::AddNode(list->contentObject(), "Row", {gui::Anchor::TopLeft, {}, {0, 48}});
      row->AddComponent<gui::HorizontalLayoutGroup>();
      gui::AddLabel(row, "Name", "Gun", {gui::Anchor::TopLeft, {}, {200, 48}});
      gui::AddButton(row, "Buy", "Buy", {gui::Anchor::TopLeft, {}, {120, 48}});
      gui::AddToggle(row, "On", "", {gui::Anchor::TopLeft, {}, {80, 32}});
    }
  });
  e.LoadScene("Menu");
  e.input().pointerPresent = true;
  e.input().pointerScreen = {640, 360};
  for (auto _ : state) e.Frame(1.0 / 60);
}
BENCHMARK(BM_WidgetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
