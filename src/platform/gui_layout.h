#pragma once
// Layout groups (row, column, grid) that place their children, and the
// scroll view. See gui.h.
#include "platform/gui.h"
#include "platform/theme.h"

namespace rf::gui {

// Places the active children with a RectTransform one after another. A
// child keeps its own size (sizeDelta) unless the group controls that axis.
// With `fitContent` the group's own size follows its children along the
// axes it stacks on.
class LayoutGroup : public Component {
 public:
  float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
  float spacing = 8;
  Align childAlignment = Align::TopLeft;
  bool controlChildWidth = false, controlChildHeight = false;  // stretch across
  bool fitContent = false;

  void Tune(Tuner& t) override;
  // Sets the children's rectangles inside `own` (this object's rectangle);
  // returns the size the children need (with padding).
  virtual Vec2 Arrange(GameObject& self, const Rect& own, bool apply) = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
  RF_COMPONENT(HorizontalLayoutGroup)
 public:
  Vec2 Arrange(GameObject& self, const Rect& own, bool apply) override;
};

class VerticalLayoutGroup : public LayoutGroup {
  RF_COMPONENT(VerticalLayoutGroup)
 public:
  Vec2 Arrange(GameObject& self, const Rect& own, bool apply) override;
};

class GridLayoutGroup : public LayoutGroup {
  RF_COMPONENT(GridLayoutGroup)
 public:
  Vec2 cellSize{100, 100};
  Vec2 cellSpacing{8, 8};
  int columns = 0;  // 0: as many as fit the width
  void Tune(Tuner& t) override;
  Vec2 Arrange(GameObject& self, const Rect& own, bool apply) override;
};

// A viewport onto a larger content object (by default its first child),
// dragged by a pointer or the wheel, with a scrollbar; children are clipped
// to it. The content should be anchored at the top (a column with
// fitContent is the usual content). The bar's thumb can be dragged (the
// content follows in proportion), and a press on the bar beside the thumb
// pages by a viewport that way.
class ScrollRect : public Widget {
  RF_COMPONENT(ScrollRect)
 public:
  bool vertical = true, horizontal = false;
  float scrollSensitivity = 40;  // canvas units per wheel step
  bool showScrollbar = true;
  Color scrollbarColor = CurrentTheme().textDim.WithAlpha(0.6f);
  Ref<GameObject> content;

  Event<Vec2> onValueChanged;  // the normalized position

  // 1: the top of the content is shown, 0: the bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float h);

  void Tune(Tuner& t) override;
  void Start() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnPointerCancel() override;
  bool OnScroll(float amount) override;
  void Paint(Painter& p, const PaintContext& c) override;

  // Whether a screen point is on the scroll bar (a little wider than drawn, for fingers).
  bool BarContains(Vec2 screen) const;
  // Scrolls the least that shows a screen rectangle (a focused row) whole, or its top.
  void ScrollToShow(const Rect& screen);

  // Layout side: keeps the offset inside the content after a layout pass.
  void ClampToContent();
  GameObject* contentObject() const;

 private:
  friend struct LayoutPass;
  Vec2 MaxOffset() const;
  void Apply(Vec2 offset, bool notify);
  // The bar's track and thumb on the screen; false without a bar.
  bool Bar(Rect& track, Rect& thumb) const;
  Vec2 offset_;  // canvas units scrolled (down and right)
  enum class Grab : uint8_t { Content, Thumb, Page } grab_ = Grab::Content;
  float grabAt_ = 0;  // where on the thumb it was taken (pixels from its top)
};

}  // namespace rf::gui
