#pragma once
// The widget toolkit: a retained tree of widgets drawn over the world in
// screen space. A widget tree is made of scene objects: a root object with a
// Canvas, and under it objects that carry a RectTransform (where the object
// sits) and widgets (what it shows and how it reacts). Showing and hiding a
// widget is activating its object; destroying the object removes it.
//
// Coordinates: canvas units with the origin at the top-left corner and y
// growing downwards (as on the screen). A Canvas scales canvas units to
// pixels so that its reference resolution fills the screen (blending between
// matching the width and the height), which keeps layouts right on phone and
// desktop aspect ratios. An object's local scale (GameObject::localScale)
// scales it and its children about its pivot (press animations, punches).
//
// Pointers: the mouse and every finger are separate pointers. A pointer that
// goes down on a widget belongs to it until it goes up (dragging a slider or
// a stick keeps working outside the widget). What a pointer hits is the
// frontmost visible widget with `raycastTarget` under it; the event goes to
// the nearest widget on that object or its ancestors that reacts to
// pointers. Fading groups (CanvasGroup) decide, for everything under them:
//   - alpha 0 (or blocksRaycasts off): the group is not hit at all, pointers
//     pass through it to whatever lies behind;
//   - interactable off: the group's widgets still block pointers but do not
//     react (and look disabled).
//
// Keys: a screen with a FocusScope (gui_focus.h) is worked by the arrows,
// Tab, the d-pad and the stick, and Confirm; hotkeys reach their widgets
// whatever has the focus.
//
// Widgets run on real time, so menus work while the game is paused, and
// every widget can be set without firing its change handler (the
// ...WithoutNotify setters).
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/event.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/rect.h"
#include "platform/vec2.h"

namespace rf {
class Engine;
class Tuner;
}  // namespace rf

namespace rf::gui {

enum class Align : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// Tunes an Align under `key` by its name ("topLeft", "top", ..., "bottomRight").
void TuneAlign(Tuner& t, const char* key, Align& a);

struct TextStyle {
  float size = 20;  // pixels
  Color color{1, 1, 1, 1};
  Align align = Align::Center;
  bool bold = false;
  bool wrap = false;
  bool shadow = false;
};

// What widgets draw with. The window backend supplies one; tests may record.
// All positions and sizes are in pixels.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Box(const Rect& r, Color fill, float cornerRadius) = 0;
  virtual void BoxOutline(const Rect& r, Color c, float cornerRadius, float width) = 0;
  virtual void Disc(Vec2 center, float radius, Color c) = 0;
  virtual void Ring(Vec2 center, float radius, float width, Color c) = 0;
  // A slice of a disc from `fromDeg` (0 = right, clockwise on screen) over `sweepDeg`.
  virtual void Pie(Vec2 center, float radius, float fromDeg, float sweepDeg, Color c) = 0;
  virtual void Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) = 0;
  // A named picture into `dest`, showing the part `uv` (0..1) of it.
  virtual void Picture(std::string_view name, const Rect& dest, const Rect& uv, Color tint) = 0;
  virtual void Text(std::string_view utf8, const Rect& r, const TextStyle& style) = 0;
  virtual Vec2 MeasureText(std::string_view utf8, float size, bool bold) = 0;
  virtual void PushClip(const Rect& r) = 0;
  virtual void PopClip() = 0;
};

class RectTransform;
class Canvas;
class CanvasGroup;
class LayoutGroup;
class ScrollRect;
class Widget;

// Paint-time facts about a widget.
struct PaintContext {
  Rect rect;        // pixels
  float alpha = 1;  // product of the fading groups above it
  float scale = 1;  // pixels per canvas unit
  bool interactable = true;
};

struct PointerEvent {
  int64_t pointerId = 0;  // kMousePointer, or a finger
  Vec2 position;          // pixels
  Vec2 pressPosition;     // where it went down
  Vec2 delta;             // since the last event
};
constexpr int64_t kMousePointer = -1;

// Anchor presets: a point of the parent's rectangle that the anchors and the
// pivot share, or Stretch (anchors at the parent's corners, pivot in the middle).
enum class Anchor : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

// Where an object sits, relative to its parent's rectangle. Unity-like:
// the anchors are fractions of the parent's rectangle ((0, 0) top-left,
// (1, 1) bottom-right); the pivot is a fraction of the object's own
// rectangle; `anchoredPosition` places the pivot relative to the anchors'
// reference point; `sizeDelta` is the size beyond the anchors' span (the
// whole size when both anchors are one point). Content may name a preset
// ("anchor": "topLeft", ..., "stretch") instead of the anchors and pivot.
class RectTransform : public Component {
  RF_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  void Tune(Tuner& t) override;
  // Sets the anchors and the pivot to a preset.
  void SetAnchor(Anchor preset);

  // Results of the last layout pass.
  // The rectangle in the parent's canvas units (before this object's scale).
  const Rect& rect() const { return rect_; }
  Vec2 size() const { return rect_.size(); }
  // The rectangle on the screen in pixels, with every scale applied.
  const Rect& screenRect() const { return screenRect_; }
  // Pixels per canvas unit here (x and y).
  Vec2 screenScale() const { return mapScale_; }
  // Canvas point (in this object's frame) to screen pixels and back.
  Vec2 ToScreen(Vec2 p) const { return {mapOffset_.x + mapScale_.x * p.x, mapOffset_.y + mapScale_.y * p.y}; }
  Vec2 FromScreen(Vec2 s) const;

  // Layout side.
  void SetLayoutRect(const Rect& parentFrameRect) {
    forced_ = true;
    forcedRect_ = parentFrameRect;
  }

 private:
  friend struct LayoutPass;
  friend struct Dispatcher;
  Rect rect_, screenRect_;
  Vec2 mapOffset_, mapScale_{1, 1};  // this object's frame to pixels
  bool forced_ = false;
  Rect forcedRect_;
  // The object's other parts the layout and the key walk look at every
  // frame, found again only when its components change.
  struct Parts {
    std::uint32_t version = UINT32_MAX;  // the object's componentsVersion they were found at
    ScrollRect* scroll = nullptr;
    LayoutGroup* group = nullptr;
    CanvasGroup* canvasGroup = nullptr;
  };
  const Parts& parts() const;
  mutable Parts parts_;
};

// The root of a widget tree.
class Canvas : public Component {
  RF_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0: scale with the width, 1: with the height
  int sortingOrder = 0;             // higher draws in front and is hit first

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Pixels per canvas unit for a screen of this size.
  float ScaleFactor(int screenWidth, int screenHeight) const;

 private:
  friend struct LayoutPass;
  friend struct Dispatcher;
  // The last scale worked out and what it was worked out from: the layout
  // asks every frame, and the screen and the reference rarely change.
  struct ScaleSeen {
    int width = -1, height = -1;
    Vec2 reference;
    float match = 0, factor = 1;
  };
  mutable ScaleSeen scaleSeen_;
  // What the last layout of this tree saw: the objects it walked (depth
  // first) with their children, RectTransforms and the values it reads
  // there, and the widgets on them. A frame whose tree is the same as the
  // one a layout left without changing anything is not laid out again,
  // and the key walk looks only at the widgets noted here.
  struct Seen {
    struct Node {
      GameObject* object;
      RectTransform* rect;  // null: none on the object
      const std::type_info* rectType;
      std::uint32_t rectIndex, componentsVersion;
      std::uint32_t kidsBegin, kidsCount;  // in `kids`
      Vec2 scale;
      Vec2 place[5];  // anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
      bool forced;
      bool extras;  // a layout group or a scroll view on it
    };
    // A component found on a walked object; checked to be still there (the
    // same address, class and place) before use.
    struct Part {
      std::uint32_t node, index;
      Component* component;
      const std::type_info* type;
      Widget* widget;
    };
    std::vector<Node> nodes;
    std::vector<std::uintptr_t> kids;  // each child's address, with its activeSelf in the lowest bit
    std::vector<Part> widgets;
    std::vector<std::uint32_t> extras;  // the layout groups' and scroll views' values, as words
    int width = 0, height = 0;
    float scale = 0;
    bool valid = false;    // the above describe the tree as the last layout left it
    bool settled = false;  // and that layout changed nothing
  };
  Seen seen_;
};

// A fading group: alpha, interactable and blocksRaycasts for the object and
// everything below it.
class CanvasGroup : public Component {
  RF_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  void Tune(Tuner& t) override;
};

// The base of everything a widget tree draws or touches.
class Widget : public Component {
 public:
  bool raycastTarget = true;

  void Awake() override;
  RectTransform* rectTransform() const { return rect_; }
  const Rect& screenRect() const;
  // Alpha of the fading groups above (1 without any).
  float groupAlpha() const;
  // False when an interactable flag of this widget or of a group above is off.
  bool IsInteractable() const;
  // Own interactable flag (widgets that react to pointers have one).
  virtual bool interactableSelf() const { return true; }

  virtual void Paint(Painter& /*p*/, const PaintContext& /*c*/) {}
  // Paints over every canvas (an open drop-down list).
  virtual void PaintOverlay(Painter& /*p*/) {}
  virtual bool HitsOverlay(Vec2 /*screen*/) const { return false; }

  // Pointer handling; only widgets whose HandlesPointer is true receive these.
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  // `over`: the pointer went up over this widget.
  virtual void OnPointerUp(const PointerEvent& /*e*/, bool /*over*/) {}
  // The pointer was taken away before it went up (the widget was hidden or
  // a scroll view took over the drag).
  virtual void OnPointerCancel() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  // Scroll wheel over the widget; true when used.
  virtual bool OnScroll(float /*amount*/) { return false; }
  // Keys, every frame while interactable.
  virtual void OnKeys(const InputState& /*in*/) {}
  // True when OnKeys would change nothing for this input (no hotkey went
  // down, nothing typed): a frame where every widget says so skips the key
  // walk. A widget that overrides OnKeys overrides this too.
  virtual bool KeysIdle(const InputState& /*in*/) const { return true; }
  // Keyboard focus (text fields).
  virtual bool TakesFocus() const { return false; }
  // Whether the arrows, Tab and the d-pad can move the key focus to it
  // (buttons, toggles, sliders, drop-down lists, text fields; gui_focus.h).
  virtual bool TakesKeyFocus() const { return false; }
  virtual void OnFocus(bool /*focused*/) {}
  // Dragging this widget may become a scroll of a scroll view around it.
  virtual bool PassesDragToScroll() const { return false; }

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

 protected:
  friend struct Dispatcher;
  bool hovered_ = false;
  bool pressed_ = false;
  RectTransform* rect_ = nullptr;
};

// Frame-level entry points (the engine's frame, the window backend and tests use these).
// Lays out every canvas of `engine` for a screen of the given size.
void LayoutAll(Engine& engine, int screenWidth, int screenHeight);
// Paints every canvas of `engine`, back to front.
void PaintAll(Engine& engine, Painter& painter);
// Runs the pointer, key and text handling of every canvas for this frame
// (Engine::Frame calls it once, before the fixed steps).
void DispatchInput(Engine& engine, const InputState& input);
// The frontmost widget that blocks pointers at a screen point, or null (the
// backend asks this so that a click on a button does not also fire the gun).
Widget* HitTest(Engine& engine, Vec2 screen);
// Whether a pointer of the last dispatch is held by a widget.
bool PointerCaptured(Engine& engine, int64_t pointerId);
// The widget with the keyboard focus, or null.
Widget* FocusedWidget(Engine& engine);
void SetFocus(Engine& engine, Widget* w);
// Toolkit side: the widget painted over everything and given every press
// while set (an open drop-down list).
void SetOverlay(Engine& engine, Widget* w);
Widget* Overlay(Engine& engine);

}  // namespace rf::gui
