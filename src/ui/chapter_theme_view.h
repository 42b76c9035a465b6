#pragma once
// The picture of a chapter on the start menu's chapter panel, drawn by the
// game: a small animated scene that says where the chapter is set.
//   "coast"   a low sun over dark water, embers drifting up from the shore
//   "hollow"  bare trees in grey ash, flakes falling
//   "spire"   a glass tower of shards, light running up its edges
//   "endless" rings widening from the centre, without end
// It only shows: its motion runs on real time and draws no random numbers.
#include <string>

#include "platform/gui.h"

namespace rf {

class ChapterThemeView : public gui::Widget {
  RF_COMPONENT(ChapterThemeView)
 public:
  std::string theme = "coast";
  ChapterThemeView() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Update() override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;

 private:
  void PaintCoast(gui::Painter& p, const Rect& r, float a) const;
  void PaintHollow(gui::Painter& p, const Rect& r, float a) const;
  void PaintSpire(gui::Painter& p, const Rect& r, float a) const;
  void PaintEndless(gui::Painter& p, const Rect& r, float a) const;
  float clock_ = 0;  // seconds of real time since it showed
};

}  // namespace rf
