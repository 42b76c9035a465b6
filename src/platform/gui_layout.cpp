/*
 * Places the children of row, column and grid groups, and runs the scroll view and the on-screen
 * stick. Rows and columns share one routine, Stack, with the two axes swapped; each Arrange
 * returns the size needed and writes child rectangles when `apply` is set. In the scroll view,
 * presses on the bar, drags, the wheel and the position setters end in Apply, which clamps the
 * offset and moves the content, while Bar gives the one geometry that hit tests, thumb drags and
 * painting share. The stick turns a pointer or a device into InputDirection, which Paint reads to
 * place the handle.
 */
#include "platform/gui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/gui_stick.h"
#include "platform/tuning.h"

namespace rf::gui {

namespace {
// The share of the free width that goes left of the children: with 60 units free, Center puts 30
// there. The left-hand alignments fall to the default, 0.
float HFrac(Align a) {
  switch (a) {
    case Align::Top:
    case Align::Center:
    case Align::Bottom:
      return 0.5f;
    case Align::TopRight:
    case Align::Right:
    case Align::BottomRight:
      return 1;
    default:
      return 0;
  }
}
float VFrac(Align a) {
  switch (a) {
    case Align::Left:
    case Align::Center:
    case Align::Right:
      return 0.5f;
    case Align::BottomLeft:
    case Align::Bottom:
    case Align::BottomRight:
      return 1;
    default:
      return 0;
  }
}

struct Item {
  RectTransform* rt;
  Vec2 size;
};
// The laid-out children of `self`, in a buffer kept from call to call (the
// layout runs every frame; arranging a group never arranges another inside it).
std::vector<Item>& Items(GameObject& self) {
  // Being static, the buffer is cleared by the next call for whichever group, so a caller must be
  // done with the returned reference by then.
  static std::vector<Item> out;
  out.clear();
  for (GameObject* ch : self.children()) {
    if (!ch->activeSelf()) continue;
    // The size is a copy, so Stack can stretch an item without changing the child's own sizeDelta.
    if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back({rt, rt->sizeDelta});
  }
  return out;
}

// One axis of a row or column: which coordinate, the padding before and
// after along it, where the alignment puts the children on it (0: at the
// start, 1: at the end) and whether the group sets the children's size on it.
struct Axis {
  // A pointer to member, so that the same code in Stack reads x or y depending on the axis it is
  // handed.
  float Vec2::*coord;
  float padBefore, padAfter;
  float alignFrac;
  bool controlSize;
};

// Places the children one after another along `along`, `spacing` apart, each
// aligned on `across`; returns the size they need, with padding.
Vec2 Stack(GameObject& self, const Rect& own, bool apply, float spacing, const Axis& along, const Axis& across) {
  auto& items = Items(self);
  float innerAcross = (own.max.*across.coord - own.min.*across.coord) - across.padBefore - across.padAfter;
  float total = 0, maxAcross = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // Stretching comes before the maximum is taken, so a group that controls this axis reports its
    // own inner size as the need, not the children's sizeDelta.
    if (across.controlSize) items[i].size.*across.coord = innerAcross;
    // Spacing goes between children only: three of 30 with spacing 8 make 30 + 38 + 38 = 106.
    total += items[i].size.*along.coord + (i ? spacing : 0);
    maxAcross = std::max(maxAcross, items[i].size.*across.coord);
  }
  if (apply) {
    float innerAlong = (own.max.*along.coord - own.min.*along.coord) - along.padBefore - along.padAfter;
    // With 200 inside and a total of 106, Center starts 47 past the padding. When the children
    // don't fit, the free space counts as 0, so they start at the padding and run over the far end
    // whatever the alignment.
    float at = own.min.*along.coord + along.padBefore + std::max(0.0f, innerAlong - total) * along.alignFrac;
    for (auto& it : items) {
      Vec2 lo;
      lo.*along.coord = at;
      // Free space may be negative here, unlike along the stack: a centred child of 120 in 100
      // starts 10 before the inner edge and sticks out equally on both sides.
      lo.*across.coord =
          own.min.*across.coord + across.padBefore + (innerAcross - it.size.*across.coord) * across.alignFrac;
      it.rt->SetLayoutRect({lo, {lo.x + it.size.x, lo.y + it.size.y}});
      at += it.size.*along.coord + spacing;
    }
  }
  Vec2 need;
  need.*along.coord = total + along.padBefore + along.padAfter;
  need.*across.coord = maxAcross + across.padBefore + across.padAfter;
  return need;
}
}  // namespace

void LayoutGroup::Tune(Tuner& t) {
  t("paddingLeft", paddingLeft, Range{-1e4, 1e4})("paddingTop", paddingTop, Range{-1e4, 1e4})(
      "paddingRight", paddingRight, Range{-1e4, 1e4})("paddingBottom", paddingBottom, Range{-1e4, 1e4});
  t("spacing", spacing, Range{-1e4, 1e4})("controlChildWidth", controlChildWidth)(
      "controlChildHeight", controlChildHeight)("fitContent", fitContent);
  TuneAlign(t, "childAlignment", childAlignment);
}

Vec2 VerticalLayoutGroup::Arrange(GameObject& self, const Rect& own, bool apply) {
  // Stack reads controlSize from the across axis only, so a column can stretch widths while
  // heights stay the children's own.
  return Stack(self, own, apply, spacing, {&Vec2::y, paddingTop, paddingBottom, VFrac(childAlignment), false},
               {&Vec2::x, paddingLeft, paddingRight, HFrac(childAlignment), controlChildWidth});
}

Vec2 HorizontalLayoutGroup::Arrange(GameObject& self, const Rect& own, bool apply) {
  return Stack(self, own, apply, spacing, {&Vec2::x, paddingLeft, paddingRight, HFrac(childAlignment), false},
               {&Vec2::y, paddingTop, paddingBottom, VFrac(childAlignment), controlChildHeight});
}

void GridLayoutGroup::Tune(Tuner& t) {
  LayoutGroup::Tune(t);
  t("cellSize", cellSize, Range{0, 1e4})("cellSpacing", cellSpacing, Range{-1e4, 1e4})("columns", columns,
                                                                                       Range{0, 1000});
  if (t.reading() && columns < 0) t.Fail("columns", "must be >= 0");
}

Vec2 GridLayoutGroup::Arrange(GameObject& self, const Rect& own, bool apply) {
  auto& items = Items(self);
  float innerW = own.width() - paddingLeft - paddingRight;
  // n columns need n cells and n - 1 gaps, hence the extra gap added to the width: 430 inside,
  // cells of 100 and gaps of 8 give 438 / 108, so 4. The divisor is kept at 1 or more, and so is
  // the result, because the row count and the cell positions divide by it.
  int cols = columns > 0 ? columns
                         : std::max(1, static_cast<int>(std::floor((innerW + cellSpacing.x) /
                                                                   std::max(1.0f, cellSize.x + cellSpacing.x))));
  int n = static_cast<int>(items.size());
  // Rounds up: 7 items in 4 columns give 10 / 4 = 2 rows, and no items give 0.
  int rows = (n + cols - 1) / cols;
  // Only columns that hold something count, so a short single row is aligned by its real width. An
  // empty grid still asks for one cell of width.
  int usedCols = std::min(cols, std::max(n, 1));
  Vec2 need{usedCols * cellSize.x + (usedCols - 1) * cellSpacing.x + paddingLeft + paddingRight,
            rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y + paddingTop + paddingBottom};
  if (apply) {
    // `need` already includes the padding, so what is left of the own size is the free space.
    float x0 = own.min.x + paddingLeft + std::max(0.0f, own.width() - need.x) * HFrac(childAlignment);
    float y0 = own.min.y + paddingTop + std::max(0.0f, own.height() - need.y) * VFrac(childAlignment);
    for (int i = 0; i < n; ++i) {
      // Cells fill row by row, and a last row that is not full starts at the same left edge as the
      // others.
      float x = x0 + static_cast<float>(i % cols) * (cellSize.x + cellSpacing.x);
      float y = y0 + static_cast<float>(i / cols) * (cellSize.y + cellSpacing.y);
      items[i].rt->SetLayoutRect({{x, y}, {x + cellSize.x, y + cellSize.y}});
    }
  }
  return need;
}

// ---------------------------------------------------------------- ScrollRect

void ScrollRect::Tune(Tuner& t) {
  t("vertical", vertical)("horizontal", horizontal)("scrollSensitivity", scrollSensitivity, Range{-1e4, 1e4})(
      "showScrollbar", showScrollbar);
  t("scrollbarColor", scrollbarColor);
}

void ScrollRect::Start() {
  // Pins the default content, so that a child later placed ahead of it doesn't take its place.
  if (!content) content = Ref<GameObject>(contentObject());
}

GameObject* ScrollRect::contentObject() const {
  if (GameObject* c = content.get()) return c;
  for (GameObject* ch : gameObject().children())
    if (ch->GetComponent<RectTransform>()) return ch;
  return nullptr;
}

Vec2 ScrollRect::MaxOffset() const {
  GameObject* c = contentObject();
  auto* crt = c ? c->GetComponent<RectTransform>() : nullptr;
  if (!crt || !rectTransform()) return {};
  // With both anchors together on an axis, sizeDelta is the size itself; with them apart the size
  // depends on the parent, so the rectangle is used.
  Vec2 cs{crt->anchorMin.x == crt->anchorMax.x ? crt->sizeDelta.x : crt->rect().width(),
          crt->anchorMin.y == crt->anchorMax.y ? crt->sizeDelta.y : crt->rect().height()};
  Vec2 vs = rectTransform()->rect().size();
  // Content of 900 in a view of 300 can scroll by 600. Content that fits, or an axis that is
  // switched off, gives 0, which pins the offset there.
  return {horizontal ? std::max(0.0f, cs.x - vs.x) : 0, vertical ? std::max(0.0f, cs.y - vs.y) : 0};
}

void ScrollRect::ClampToContent() {
  Vec2 m = MaxOffset();
  // Content that has shrunk since the last pass pulls the offset back to its new end.
  offset_ = {rf::Clamp(offset_.x, 0, m.x), rf::Clamp(offset_.y, 0, m.y)};
  GameObject* c = contentObject();
  if (auto* crt = c ? c->GetComponent<RectTransform>() : nullptr) {
    // Scrolling down moves the content up, hence the minus. An axis that doesn't scroll keeps the
    // position it was given.
    if (vertical) crt->anchoredPosition.y = -offset_.y;
    if (horizontal) crt->anchoredPosition.x = -offset_.x;
  }
}

void ScrollRect::Apply(Vec2 offset, bool notify) {
  Vec2 old = offset_;
  offset_ = offset;
  ClampToContent();
  // The comparison comes after clamping, so pushing on against an end raises nothing: at 600 of
  // 600, a request for 650 is still 600. Listeners find the content already moved.
  if (notify && !(offset_ == old)) onValueChanged.Raise({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() const {
  Vec2 m = MaxOffset();
  // Counted from the bottom: an offset of 150 out of 600 is 0.75. Content that fits reads as being
  // at the top, which also avoids dividing by zero.
  return m.y <= 0 ? 1.0f : 1.0f - Clamp01(offset_.y / m.y);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  Apply({offset_.x, (1.0f - Clamp01(v)) * MaxOffset().y}, true);
}
float ScrollRect::horizontalNormalizedPosition() const {
  Vec2 m = MaxOffset();
  return m.x <= 0 ? 0.0f : Clamp01(offset_.x / m.x);
}
void ScrollRect::SetHorizontalNormalizedPosition(float h) { Apply({Clamp01(h) * MaxOffset().x, offset_.y}, true); }

namespace {
constexpr float kShowMargin = 10;  // canvas units
}

bool ScrollRect::Bar(Rect& track, Rect& thumb) const {
  if (!showScrollbar || !vertical || !rectTransform()) return false;
  Vec2 m = MaxOffset();
  if (m.y <= 0) return false;
  const Rect& r = screenRect();
  float k = std::fabs(rectTransform()->screenScale().y);
  float w = 6 * k, pad = 4 * k;
  track = {{r.max.x - w - pad, r.min.y + pad}, {r.max.x - pad, r.max.y - pad}};
  float viewH = rectTransform()->rect().height();
  // viewH + m.y is the content's height, so the thumb covers the visible share of it: a view of
  // 300 with 600 to scroll gives a third of the track.
  float frac = viewH / (viewH + m.y);
  // At least 24 canvas units long so that it can be gripped, but the track's length has the last
  // word.
  float thumbH = std::min(track.height(), std::max(track.height() * frac, 24 * k));
  // The thumb travels over the track less its own length, so it meets the track's end exactly at
  // the full offset, even when lengthened to the minimum.
  float top = track.min.y + (track.height() - thumbH) * (offset_.y / m.y);
  thumb = {{track.min.x, top}, {track.max.x, top + thumbH}};
  return true;
}

bool ScrollRect::BarContains(Vec2 s) const {
  Rect track, thumb;
  if (!Bar(track, thumb)) return false;
  float k = std::fabs(rectTransform()->screenScale().y);
  Rect grip{{track.min.x - 10 * k, track.min.y}, {screenRect().max.x, track.max.y}};
  return grip.Contains(s);
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
  grab_ = Grab::Content;
  Rect track, thumb;
  if (!BarContains(e.position) || !Bar(track, thumb)) return;
  if (e.position.y >= thumb.min.y && e.position.y <= thumb.max.y) {
    grab_ = Grab::Thumb;
    // Remembering where the thumb was taken keeps it from jumping under the pointer on the first
    // drag.
    grabAt_ = e.position.y - thumb.min.y;
    return;
  }
  // Beside the thumb: a page towards the press.
  grab_ = Grab::Page;
  // A page is in canvas units, like offset_, although the press is compared in pixels. Apply stops
  // it at the ends.
  float page = rectTransform()->rect().height();
  Apply({offset_.x, offset_.y + (e.position.y < thumb.min.y ? -page : page)}, true);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  // A press that paged has done its work; moving on must not drag the content as well.
  if (grab_ == Grab::Page) return;
  if (grab_ == Grab::Thumb) {
    Rect track, thumb;
    if (!Bar(track, thumb)) return;
    float room = track.height() - thumb.height();
    // The reverse of the thumb placement in Bar: 35 pixels down a room of 140 is 0.25, or 150 of
    // 600. It uses the pointer's position rather than its movement, so a pointer that overshoots
    // an end picks the thumb up again at the same spot.
    float t = room > 0 ? Clamp01((e.position.y - grabAt_ - track.min.y) / room) : 0;
    Apply({offset_.x, t * MaxOffset().y}, true);
    return;
  }
  Vec2 k = rectTransform() ? rectTransform()->screenScale() : Vec2{1, 1};
  // Pixels become canvas units: at scale 2, a move of 30 pixels down takes 15 off the offset, and
  // the content keeps up with the pointer.
  Vec2 d{k.x != 0 ? e.delta.x / k.x : 0, k.y != 0 ? e.delta.y / k.y : 0};
  Apply({offset_.x - (horizontal ? d.x : 0), offset_.y - (vertical ? d.y : 0)}, true);
}

void ScrollRect::OnPointerUp(const PointerEvent&, bool) { grab_ = Grab::Content; }
void ScrollRect::OnPointerCancel() { grab_ = Grab::Content; }

void ScrollRect::ScrollToShow(const Rect& shown) {
  if (!rectTransform()) return;
  const Rect& view = screenRect();
  Vec2 k = rectTransform()->screenScale();
  // A little room around it, as the content's padding gives the first and last rows.
  Vec2 room{std::fabs(k.x) * kShowMargin, std::fabs(k.y) * kShowMargin};
  Rect s{shown.min - room, shown.max + room};
  Vec2 by;
  if (vertical && k.y != 0) {
    // The top is tested first and also wins when the rectangle is taller than the view, since
    // lining up the bottom would then push the top out of sight.
    if (s.min.y < view.min.y || s.height() > view.height())
      by.y = (s.min.y - view.min.y) / k.y;
    else if (s.max.y > view.max.y)
      by.y = (s.max.y - view.max.y) / k.y;
  }
  if (horizontal && k.x != 0) {
    if (s.min.x < view.min.x || s.width() > view.width())
      by.x = (s.min.x - view.min.x) / k.x;
    else if (s.max.x > view.max.x)
      by.x = (s.max.x - view.max.x) / k.x;
  }
  // The margin may ask for more than there is at the first or last row; Apply clamps that.
  if (by.x != 0 || by.y != 0) Apply(offset_ + by, true);
}

// A positive amount scrolls towards the top or left. The wheel goes to the vertical axis if it has
// room to scroll, otherwise to the horizontal one. The result is true even when already at an end,
// and false only when neither axis can scroll.
bool ScrollRect::OnScroll(float amount) {
  Vec2 m = MaxOffset();
  if (vertical && m.y > 0) {
    Apply({offset_.x, offset_.y - amount * scrollSensitivity}, true);
    return true;
  }
  if (horizontal && m.x > 0) {
    Apply({offset_.x - amount * scrollSensitivity, offset_.y}, true);
    return true;
  }
  return false;
}

void ScrollRect::Paint(Painter& p, const PaintContext& c) {
  Rect track, thumb;
  if (!Bar(track, thumb)) return;
  float w = track.width();
  bool held = pressed_ && grab_ == Grab::Thumb;
  Color tc = held ? CurrentTheme().accent : scrollbarColor;
  p.Box(track, CurrentTheme().track.WithAlpha(0.5f * c.alpha), w * 0.5f);
  p.Box(thumb, tc.WithAlpha(tc.a * c.alpha), w * 0.5f);
}

// ---------------------------------------------------------------- Joystick

void Joystick::Tune(Tuner& t) {
  t("deviceFeed", deviceFeed, {{"none", StickFeed::None}, {"move", StickFeed::Move}, {"aim", StickFeed::Aim}});
  t("baseColor", baseColor)("ringColor", ringColor)("handleColor", handleColor)("handleRatio", handleRatio, kUnitRange);
}

void Joystick::Follow(Vec2 s) {
  const Rect& r = screenRect();
  Vec2 half = r.size() * 0.5f;
  // An empty rectangle leaves the last direction alone instead of dividing by zero.
  if (half.x <= 0 || half.y <= 0) return;
  Vec2 c = r.center();
  // For a stick of 200 by 200, a pointer 50 right of and 50 above the centre gives (0.5, 0.5); at
  // the corner, (1, 1) is shortened to about (0.71, 0.71).
  InputDirection = Vec2{(s.x - c.x) / half.x, -(s.y - c.y) / half.y}.ClampedLength(1.0f);
}

void Joystick::OnPointerDown(const PointerEvent& e) { Follow(e.position); }
void Joystick::OnDrag(const PointerEvent& e) { Follow(e.position); }
void Joystick::OnPointerUp(const PointerEvent&, bool) { InputDirection = {}; }
void Joystick::OnPointerCancel() { InputDirection = {}; }
void Joystick::OnDisable() {
  // Update returns early while pressed_ is set, so a stick disabled in mid-press would otherwise
  // ignore its device once enabled again.
  pressed_ = false;
  InputDirection = {};
}

void Joystick::Update() {
  // A pointer on the stick takes precedence over the device.
  if (pressed_) return;
  const InputState& in = Input::Current();
  switch (deviceFeed) {
    case StickFeed::None:
      // Written on each update without a pointer, so a direction set from elsewhere doesn't last.
      InputDirection = {};
      break;
    case StickFeed::Move:
      InputDirection = in.moveStick.ClampedLength(1.0f);
      break;
    case StickFeed::Aim:
      InputDirection = in.aimStick.ClampedLength(1.0f);
      break;
  }
}

Vec2 Joystick::HandleOffset() const {
  Vec2 half = rectTransform() ? rectTransform()->rect().size() * 0.5f : Vec2{};
  return {InputDirection.x * half.x, -InputDirection.y * half.y};
}

void Joystick::Paint(Painter& p, const PaintContext& c) {
  const Rect& r = c.rect;
  Vec2 centre = r.center();
  float radius = std::min(r.width(), r.height()) * 0.5f;
  auto fade = [&](Color col) { return col.WithAlpha(col.a * c.alpha); };
  p.Disc(centre, radius, fade(baseColor));
  // The lower bound keeps the ring visible on a small canvas; it applies below a scale of 0.75.
  p.Ring(centre, radius, std::max(1.5f, 2 * c.scale), fade(ringColor));
  Vec2 at = centre + Vec2{InputDirection.x * r.width() * 0.5f, -InputDirection.y * r.height() * 0.5f};
  float hr = radius * handleRatio;
  // The halo of a held stick goes down before the handle, which then covers its middle.
  if (pressed_) p.Disc(at, hr * 1.35f, fade(handleColor.WithAlpha(0.25f)));
  p.Disc(at, hr, fade(handleColor));
  p.Ring(at, hr, std::max(1.0f, 1.5f * c.scale), fade(CurrentTheme().text.WithAlpha(0.5f)));
}

}  // namespace rf::gui
