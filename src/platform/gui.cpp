#include "platform/gui.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/gui_focus.h"
#include "platform/gui_layout.h"
#include "platform/gui_state.h"
#include "platform/gui_widgets.h"
#include "platform/input_extra.h"
#include "platform/screen.h"
#include "platform/snapshot.h"
#include "platform/tuning.h"

namespace rf::gui {

void TuneAlign(Tuner& t, const char* key, Align& a) {
  t(key, a,
    {{"topLeft", Align::TopLeft},
     {"top", Align::Top},
     {"topRight", Align::TopRight},
     {"left", Align::Left},
     {"center", Align::Center},
     {"right", Align::Right},
     {"bottomLeft", Align::BottomLeft},
     {"bottom", Align::Bottom},
     {"bottomRight", Align::BottomRight}});
}

// ---------------------------------------------------------------- RectTransform

void RectTransform::Tune(Tuner& t) {
  // A preset is only read (the defaults are written as anchors and pivot);
  // anchors or a pivot given beside it win.
  if (t.reading() && t.Has("anchor")) {
    Anchor preset = Anchor::Center;
    t("anchor", preset,
      {{"topLeft", Anchor::TopLeft},
       {"top", Anchor::Top},
       {"topRight", Anchor::TopRight},
       {"left", Anchor::Left},
       {"center", Anchor::Center},
       {"right", Anchor::Right},
       {"bottomLeft", Anchor::BottomLeft},
       {"bottom", Anchor::Bottom},
       {"bottomRight", Anchor::BottomRight},
       {"stretch", Anchor::Stretch}});
    SetAnchor(preset);
  }
  t("anchorMin", anchorMin, kUnitRange)("anchorMax", anchorMax, kUnitRange)("pivot", pivot, Range{-10, 10})(
      "anchoredPosition", anchoredPosition, Range{-1e5, 1e5})("sizeDelta", sizeDelta, Range{-1e5, 1e5});
}

void RectTransform::SetAnchor(Anchor preset) {
  static constexpr Vec2 points[] = {{0, 0},    {0.5f, 0}, {1, 0},    {0, 0.5f}, {0.5f, 0.5f},
                                    {1, 0.5f}, {0, 1},    {0.5f, 1}, {1, 1}};
  if (preset == Anchor::Stretch) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
  } else {
    anchorMin = anchorMax = pivot = points[static_cast<int>(preset)];
  }
}

Vec2 RectTransform::FromScreen(Vec2 s) const {
  return {mapScale_.x != 0 ? (s.x - mapOffset_.x) / mapScale_.x : 0,
          mapScale_.y != 0 ? (s.y - mapOffset_.y) / mapScale_.y : 0};
}

const RectTransform::Parts& RectTransform::parts() const {
  const GameObject& o = gameObject();
  if (parts_.version != o.componentsVersion()) {
    parts_.version = o.componentsVersion();
    parts_.scroll = o.GetComponent<ScrollRect>();
    parts_.group = o.GetComponent<LayoutGroup>();
    parts_.canvasGroup = o.GetComponent<CanvasGroup>();
  }
  return parts_;
}

// ---------------------------------------------------------------- Canvas registry

namespace {
UiState& StateOf(Engine& engine) { return engine.ui(); }

// The enabled canvases, back first or front first, as they are when it is
// made: a walk over them does not see what its handlers do to the canvases.
// A frame walks them a few times, so a handful live in place (more spill
// into a vector of their own); a stable insertion sort keeps the canvases
// of one sorting order in the order they were enabled.
class CanvasesOf {
 public:
  CanvasesOf(Engine& engine, bool frontFirst) {
    const std::vector<Canvas*>& all = StateOf(engine).canvases;
    if (all.size() > kInPlace) {
      more_.reserve(all.size());
      data_ = more_.data();
    }
    for (Canvas* c : all)
      if (c->isActiveAndEnabled()) data_[size_++] = c;
    auto before = [frontFirst](Canvas* a, Canvas* b) {
      return frontFirst ? a->sortingOrder > b->sortingOrder : a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < size_; ++i) {
      Canvas* c = data_[i];
      size_t j = i;
      for (; j > 0 && before(c, data_[j - 1]); --j) data_[j] = data_[j - 1];
      data_[j] = c;
    }
  }
  CanvasesOf(const CanvasesOf&) = delete;
  CanvasesOf& operator=(const CanvasesOf&) = delete;
  Canvas* const* begin() const { return data_; }
  Canvas* const* end() const { return data_ + size_; }

 private:
  static constexpr size_t kInPlace = 16;
  Canvas* inPlace_[kInPlace];
  std::vector<Canvas*> more_;
  Canvas** data_ = inPlace_;
  size_t size_ = 0;
};
}  // namespace

void Canvas::Tune(Tuner& t) {
  t("referenceResolution", referenceResolution, Range{1, 1e5})("matchWidthOrHeight", matchWidthOrHeight, kUnitRange)(
      "sortingOrder", sortingOrder, Range{-100000, 100000});
  if (t.reading() && !(referenceResolution.x > 0 && referenceResolution.y > 0))
    t.Fail("referenceResolution", "both sides must be > 0");
}

void Canvas::Awake() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { StateOf(scene().engine()).canvases.push_back(this); }
void Canvas::OnDisable() { std::erase(StateOf(scene().engine()).canvases, this); }

float Canvas::ScaleFactor(int w, int h) const {
  ScaleSeen& seen = scaleSeen_;
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  if (seen.width == w && seen.height == h && bits(seen.reference.x) == bits(referenceResolution.x) &&
      bits(seen.reference.y) == bits(referenceResolution.y) && bits(seen.match) == bits(matchWidthOrHeight))
    return seen.factor;
  seen = {w, h, referenceResolution, matchWidthOrHeight, 0};
  // A screen of no pixels (a minimised window) counts as one a side.
  float sx = static_cast<float>(std::max(w, 1)) / std::max(1.0f, referenceResolution.x);
  float sy = static_cast<float>(std::max(h, 1)) / std::max(1.0f, referenceResolution.y);
  float m = Clamp01(matchWidthOrHeight);
  seen.factor = std::exp(LerpF(std::log(std::max(sx, 1e-4f)), std::log(std::max(sy, 1e-4f)), m));
  return seen.factor;
}

void CanvasGroup::Tune(Tuner& t) {
  t("alpha", alpha, kUnitRange)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                                ignoreParentGroups);
}

// ---------------------------------------------------------------- Widget

namespace {
const Rect kNoRect;
}

void Widget::Awake() {
  rect_ = GetComponent<RectTransform>();
  if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
}

const Rect& Widget::screenRect() const { return rect_ ? rect_->screenRect() : kNoRect; }

float Widget::groupAlpha() const {
  float a = 1;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      a *= g->alpha;
      if (g->ignoreParentGroups) break;
    }
  }
  return a;
}

bool Widget::IsInteractable() const {
  if (!interactableSelf()) return false;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

// ---------------------------------------------------------------- Layout

// Writes the words of a tree (Canvas::Seen), or compares them with the
// words of the last layout, stopping at the first difference.
struct Words {
  std::vector<std::uint32_t>* out = nullptr;            // writing
  const std::vector<std::uint32_t>* against = nullptr;  // comparing
  size_t at = 0;
  bool same = true;

  void Word(std::uint32_t w) {
    if (out)
      out->push_back(w);
    else if (same && at < against->size() && (*against)[at] == w)
      ++at;
    else
      same = false;
  }
  void Float(float f) { Word(std::bit_cast<std::uint32_t>(f)); }
  void Point(Vec2 v) {
    Float(v.x);
    Float(v.y);
  }
  void Box(const Rect& r) {
    Point(r.min);
    Point(r.max);
  }
  void Pointer(const void* p) {
    auto u = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    Word(static_cast<std::uint32_t>(u));
    Word(static_cast<std::uint32_t>(u >> 32));
  }
  void Place(const RectTransform& rt) {
    Point(rt.anchorMin);
    Point(rt.anchorMax);
    Point(rt.pivot);
    Point(rt.anchoredPosition);
    Point(rt.sizeDelta);
  }
};

struct LayoutPass {
  // Fits the sizes of groups with fitContent, children first.
  static void Fit(GameObject& o) {
    for (GameObject* ch : o.children())
      if (ch->activeSelf()) Fit(*ch);
    auto* rt = o.GetComponent<RectTransform>();
    auto* lg = rt ? rt->parts().group : nullptr;
    if (!lg || !lg->enabled() || !lg->fitContent) return;
    Vec2 need = lg->Arrange(o, Rect{{0, 0}, rt->sizeDelta}, false);
    bool row = dynamic_cast<HorizontalLayoutGroup*>(lg) != nullptr;
    bool column = dynamic_cast<VerticalLayoutGroup*>(lg) != nullptr;
    if (!column && rt->anchorMin.x == rt->anchorMax.x) rt->sizeDelta.x = need.x;
    if (!row && rt->anchorMin.y == rt->anchorMax.y) rt->sizeDelta.y = need.y;
  }

  static Rect FromAnchors(const RectTransform& rt, const Rect& p) {
    float ax0 = p.min.x + rt.anchorMin.x * p.width(), ax1 = p.min.x + rt.anchorMax.x * p.width();
    float ay0 = p.min.y + rt.anchorMin.y * p.height(), ay1 = p.min.y + rt.anchorMax.y * p.height();
    float w = (ax1 - ax0) + rt.sizeDelta.x, h = (ay1 - ay0) + rt.sizeDelta.y;
    float px = LerpF(ax0, ax1, rt.pivot.x) + rt.anchoredPosition.x;
    float py = LerpF(ay0, ay1, rt.pivot.y) + rt.anchoredPosition.y;
    Vec2 min{px - rt.pivot.x * w, py - rt.pivot.y * h};
    return {min, min + Vec2{w, h}};
  }

  static void Node(GameObject& o, const Rect& parentRect, Vec2 off, Vec2 k, bool root) {
    Rect own = parentRect;
    Vec2 myOff = off, myK = k;
    if (auto* rt = o.GetComponent<RectTransform>()) {
      own = root ? parentRect : (rt->forced_ ? rt->forcedRect_ : FromAnchors(*rt, parentRect));
      rt->forced_ = false;
      Rect oldRect = rt->rect_;
      rt->rect_ = own;
      Vec2 s = root ? Vec2{1, 1} : o.localScale();
      Vec2 pv{own.min.x + rt->pivot.x * own.width(), own.min.y + rt->pivot.y * own.height()};
      myOff = {off.x + k.x * pv.x * (1 - s.x), off.y + k.y * pv.y * (1 - s.y)};
      myK = {k.x * s.x, k.y * s.y};
      Rect oldScreen = rt->screenRect_;
      Vec2 oldOff = rt->mapOffset_, oldK = rt->mapScale_;
      rt->mapOffset_ = myOff;
      rt->mapScale_ = myK;
      Vec2 a = rt->ToScreen(own.min), b = rt->ToScreen(own.max);
      rt->screenRect_ = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
      moved =
          moved || !Same(oldRect, own) || !Same(oldScreen, rt->screenRect_) || !Bits(oldOff, myOff) || !Bits(oldK, myK);
      if (auto* sr = rt->parts().scroll; sr && sr->enabled()) sr->ClampToContent();
      if (auto* lg = rt->parts().group; lg && lg->enabled()) lg->Arrange(o, own, true);
    }
    for (GameObject* ch : o.children())
      if (ch->activeSelf()) Node(*ch, own, myOff, myK, false);
  }

  // Lays out one canvas's tree, unless the last layout left it as it is and
  // changed nothing doing so (laying out again would change nothing either).
  static void Tree(Canvas& c, int w, int h) {
    float k = c.ScaleFactor(w, h);
    Canvas::Seen& s = c.seen_;
    bool same = Unchanged(c, w, h, k);
    if (same && s.settled) return;
    Rect root{{0, 0}, {w / k, h / k}};
    moved = false;
    Fit(c.gameObject());
    Node(c.gameObject(), root, {0, 0}, {k, k}, true);
    s.settled = same && !moved && Unchanged(c, w, h, k);
    if (!s.settled) Remember(c, w, h, k);
  }

  // A layout moved a rectangle (it did not leave the tree as it found it).
  static inline bool moved = false;

  static bool Bits(Vec2 a, Vec2 b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
  static bool Same(const Rect& a, const Rect& b) { return Bits(a.min, b.min) && Bits(a.max, b.max); }
  static void NotePlace(const RectTransform& rt, Vec2* place) {
    place[0] = rt.anchorMin;
    place[1] = rt.anchorMax;
    place[2] = rt.pivot;
    place[3] = rt.anchoredPosition;
    place[4] = rt.sizeDelta;
  }
  static bool SamePlace(const RectTransform& rt, const Vec2* place) {
    return Bits(place[0], rt.anchorMin) && Bits(place[1], rt.anchorMax) && Bits(place[2], rt.pivot) &&
           Bits(place[3], rt.anchoredPosition) && Bits(place[4], rt.sizeDelta);
  }
  static std::uintptr_t Kid(const GameObject* ch) {
    return reinterpret_cast<std::uintptr_t>(ch) | static_cast<std::uintptr_t>(ch->activeSelf());
  }

  // What a layout group or scroll view on an object reads and keeps.
  static void PutExtras(Words& out, const RectTransform& rt) {
    if (const LayoutGroup* lg = rt.parts().group) PutGroup(out, *lg);
    if (const ScrollRect* sr = rt.parts().scroll) PutScroll(out, *sr);
  }
  static void PutGroup(Words& out, const LayoutGroup& lg) {
    out.Word(lg.enabled());
    out.Float(lg.paddingLeft);
    out.Float(lg.paddingTop);
    out.Float(lg.paddingRight);
    out.Float(lg.paddingBottom);
    out.Float(lg.spacing);
    out.Word(static_cast<std::uint32_t>(lg.childAlignment));
    out.Word(lg.controlChildWidth | lg.controlChildHeight << 1 | lg.fitContent << 2);
    if (auto* grid = ComponentCast<GridLayoutGroup>(const_cast<LayoutGroup*>(&lg))) {
      out.Point(grid->cellSize);
      out.Point(grid->cellSpacing);
      out.Word(static_cast<std::uint32_t>(grid->columns));
    }
  }
  // The content may lie outside the walked objects, so its values go in too.
  static void PutScroll(Words& out, const ScrollRect& sr) {
    out.Word(sr.enabled() | sr.vertical << 1 | sr.horizontal << 2);
    out.Point(sr.offset_);
    GameObject* content = sr.contentObject();
    out.Pointer(content);
    if (auto* crt = content ? content->GetComponent<RectTransform>() : nullptr) {
      out.Place(*crt);
      out.Box(crt->rect_);
    }
  }

  // Whether component `c` of class `type` still sits at `index` on `o`. The
  // class is compared by the address of its type_info: a class with two
  // would only make a tree be laid out again.
  static bool Still(const GameObject& o, std::uint32_t index, const Component* c, const std::type_info* type) {
    const auto& comps = o.components();
    if (index >= comps.size() || comps[index].get() != c) return false;
    return &typeid(*c) == type;
  }

  // Whether one noted object is as it was: its components, its children
  // and which are active, and what its RectTransform says.
  static bool SameNode(const Canvas::Seen& s, const Canvas::Seen::Node& n) {
    const GameObject& o = *n.object;
    if (o.componentsVersion() != n.componentsVersion || o.children().size() != n.kidsCount) return false;
    const std::uintptr_t* kids = s.kids.data() + n.kidsBegin;
    for (std::uint32_t i = 0; i < n.kidsCount; ++i)
      if (Kid(o.children()[i]) != kids[i]) return false;
    if (!n.rect) return true;
    if (!Still(o, n.rectIndex, n.rect, n.rectType)) return false;
    return Bits(o.localScale(), n.scale) && SamePlace(*n.rect, n.place) && n.rect->forced_ == n.forced;
  }

  // Whether the tree is as the last layout left it.
  static bool Unchanged(Canvas& c, int w, int h, float k) {
    const Canvas::Seen& s = c.seen_;
    if (!s.valid || s.width != w || s.height != h ||
        std::bit_cast<std::uint32_t>(s.scale) != std::bit_cast<std::uint32_t>(k))
      return false;
    if (s.nodes.empty() || s.nodes[0].object != &c.gameObject()) return false;
    // Each object is known to be a child of the one it was found under
    // (from its parent's check) before it is looked at.
    Words extras{nullptr, &s.extras};
    for (const Canvas::Seen::Node& n : s.nodes) {
      if (!SameNode(s, n)) return false;
      if (!n.extras) continue;
      PutExtras(extras, *n.rect);
      if (!extras.same) return false;
    }
    return extras.at == s.extras.size();
  }

  // Notes the tree as this layout left it.
  static void Remember(Canvas& c, int w, int h, float k) {
    Canvas::Seen& s = c.seen_;
    s.nodes.clear();
    s.kids.clear();
    s.widgets.clear();
    s.extras.clear();
    s.width = w;
    s.height = h;
    s.scale = k;
    Words extras{&s.extras};
    Learn(s, extras, c.gameObject());
    s.valid = true;
  }
  static void Learn(Canvas::Seen& s, Words& extras, GameObject& o) {
    auto node = static_cast<std::uint32_t>(s.nodes.size());
    Canvas::Seen::Node n{&o, nullptr, nullptr, 0, o.componentsVersion(), 0, 0, o.localScale(), {}, false, false};
    const auto& comps = o.components();
    for (std::uint32_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (auto* r = ComponentCast<RectTransform>(c); r && !n.rect) {
        n.rect = r;
        n.rectType = &typeid(*c);
        n.rectIndex = i;
      }
      if (auto* wd = ComponentCast<Widget>(c)) s.widgets.push_back({node, i, c, &typeid(*c), wd});
    }
    n.kidsBegin = static_cast<std::uint32_t>(s.kids.size());
    n.kidsCount = static_cast<std::uint32_t>(o.children().size());
    for (const GameObject* ch : o.children()) s.kids.push_back(Kid(ch));
    if (n.rect) {
      NotePlace(*n.rect, n.place);
      n.forced = n.rect->forced_;
      n.extras = n.rect->parts().group || n.rect->parts().scroll;
      PutExtras(extras, *n.rect);
    }
    s.nodes.push_back(n);
    for (GameObject* ch : o.children())
      if (ch->activeSelf()) Learn(s, extras, *ch);
  }
};

void LayoutAll(Engine& engine, int w, int h) {
  for (Canvas* c : CanvasesOf(engine, false)) LayoutPass::Tree(*c, w, h);
}

// ---------------------------------------------------------------- Paint

namespace {
// `marked`: the widget wearing the focus mark (painted over it and its children), or null.
void PaintNode(GameObject& o, Painter& p, float alpha, bool interactable, const Widget* marked) {
  if (!o.activeInHierarchy()) return;
  if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    interactable = g->ignoreParentGroups ? g->interactable : interactable && g->interactable;
  }
  if (alpha <= 0.002f) return;
  auto* rt = o.GetComponent<RectTransform>();
  PaintContext base;
  base.alpha = Clamp01(alpha);
  if (rt) {
    base.rect = rt->screenRect();
    base.scale = std::fabs(rt->screenScale().y);
  }
  for (auto& c : o.components()) {
    auto* w = ComponentCast<Widget>(c.get());
    if (!w || !w->enabled()) continue;
    PaintContext ctx = base;
    ctx.interactable = interactable && w->interactableSelf();
    w->Paint(p, ctx);
  }
  auto* sr = o.GetComponent<ScrollRect>();
  bool clip = sr && sr->enabled() && rt;
  if (clip) p.PushClip(rt->screenRect());
  for (GameObject* ch : o.children()) PaintNode(*ch, p, alpha, interactable, marked);
  if (clip) p.PopClip();
  if (marked && &marked->gameObject() == &o && marked->enabled()) PaintFocusMark(p, *marked, base.alpha);
}
}  // namespace

void PaintAll(Engine& engine, Painter& painter) {
  const Widget* marked = FocusMarkShown(engine) ? KeyFocus(engine) : nullptr;
  for (Canvas* c : CanvasesOf(engine, false)) PaintNode(c->gameObject(), painter, 1, true, marked);
  if (Widget* o = StateOf(engine).overlay.get(); o && o->isActiveAndEnabled()) o->PaintOverlay(painter);
}

// ---------------------------------------------------------------- Hit test

namespace {
Widget* HitNode(GameObject& o, Vec2 p) {
  if (!o.activeInHierarchy()) return nullptr;
  if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled())
    if (!g->blocksRaycasts || g->alpha <= 0) return nullptr;
  auto* rt = o.GetComponent<RectTransform>();
  auto* sr = o.GetComponent<ScrollRect>();
  bool clipped = sr && sr->enabled() && rt && !rt->screenRect().Contains(p);
  if (!clipped) {
    auto& ch = o.children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      if (Widget* w = HitNode(**it, p)) return w;
  }
  if (!rt) return nullptr;
  auto& comps = o.components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
    auto* w = ComponentCast<Widget>(it->get());
    if (w && w->enabled() && w->raycastTarget && rt->screenRect().Contains(p)) return w;
  }
  return nullptr;
}

// The widget that takes pointer events for a hit: the hit one, another on
// its object, or the nearest ancestor's.
Widget* Handler(Widget* hit) {
  if (!hit) return nullptr;
  for (GameObject* o = &hit->gameObject(); o; o = o->parent()) {
    if (o == &hit->gameObject() && hit->HandlesPointer()) return hit;
    for (auto& c : o->components())
      if (auto* w = ComponentCast<Widget>(c.get()); w && w->enabled() && w->HandlesPointer()) return w;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool Usable(Widget* w) { return w && w->isActiveAndEnabled() && w->IsInteractable() && w->groupAlpha() > 0; }
}  // namespace

Widget* HitTest(Engine& engine, Vec2 screen) {
  if (Widget* o = StateOf(engine).overlay.get(); o && o->isActiveAndEnabled() && o->HitsOverlay(screen)) return o;
  for (Canvas* c : CanvasesOf(engine, true))
    if (Widget* w = HitNode(c->gameObject(), screen)) return w;
  return nullptr;
}

bool PointerCaptured(Engine& engine, int64_t id) {
  for (auto& c : StateOf(engine).captures)
    if (c.id == id && c.widget) return true;
  return false;
}

Widget* FocusedWidget(Engine& engine) { return StateOf(engine).focused.get(); }

void SetFocus(Engine& engine, Widget* w) {
  UiState& s = StateOf(engine);
  Widget* old = s.focused.get();
  if (old == w) return;
  s.focused = Ref<Widget>(w);
  if (old) old->OnFocus(false);
  if (w) w->OnFocus(true);
}

void SetOverlay(Engine& engine, Widget* w) { StateOf(engine).overlay = Ref<Widget>(w); }
Widget* Overlay(Engine& engine) { return StateOf(engine).overlay.get(); }

// ---------------------------------------------------------------- Dispatch

struct Dispatcher {
  // The scroll view whose bar lies under `pos`, from the hit widget up.
  static ScrollRect* BarAt(Widget* hit, Vec2 pos) {
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent()) {
      if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->enabled() && sr->BarContains(pos)) return sr;
      if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
  }

  static void Down(Engine& e, int64_t id, Vec2 pos) {
    UiState& s = StateOf(e);
    if (Widget* o = s.overlay.get(); o && o->isActiveAndEnabled()) {
      // An open list takes the press, wherever it lands.
      if (auto* d = dynamic_cast<Dropdown*>(o)) d->OverlayPress(pos);
      return;
    }
    Widget* hit = HitTest(e, pos);
    Widget* h = Handler(hit);
    // A scroll bar takes the press even over the rows it lies on.
    if (ScrollRect* bar = BarAt(hit, pos)) h = bar;
    if (!h || !h->TakesFocus()) SetFocus(e, nullptr);
    if (!Usable(h)) return;
    FocusPointerDown(e, h);
    if (h->TakesFocus()) SetFocus(e, h);
    s.captures.push_back({id, Ref<Widget>(h), pos, pos});
    h->pressed_ = true;
    h->OnPointerDown({id, pos, pos, {}});
  }

  static void Move(Engine& e, int64_t id, Vec2 pos, float density) {
    UiState& s = StateOf(e);
    for (auto& c : s.captures) {
      if (c.id != id) continue;
      Widget* w = c.widget.get();
      if (!w || pos == c.last) return;
      PointerEvent ev{id, pos, c.press, pos - c.last};
      c.last = pos;
      if (w->PassesDragToScroll() && Distance(pos, c.press) > 12 * density) {
        GameObject* parent = w->gameObject().parent();
        ScrollRect* sr = parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
        if (Usable(sr)) {
          w->pressed_ = false;
          w->OnPointerCancel();
          c.widget = Ref<Widget>(sr);
          sr->pressed_ = true;
          sr->OnPointerDown({id, c.press, c.press, {}});
          sr->OnDrag({id, pos, c.press, pos - c.press});
          return;
        }
      }
      w->OnDrag(ev);
      return;
    }
  }

  static void Up(Engine& e, int64_t id, Vec2 pos) {
    UiState& s = StateOf(e);
    for (size_t i = 0; i < s.captures.size(); ++i) {
      if (s.captures[i].id != id) continue;
      UiState::Capture c = s.captures[i];
      s.captures.erase(s.captures.begin() + static_cast<long>(i));
      Widget* w = c.widget.get();
      if (!w) return;
      bool over = w->screenRect().Contains(pos) && Handler(HitTest(e, pos)) == w;
      w->pressed_ = false;
      w->OnPointerUp({id, pos, c.press, pos - c.last}, over);
      return;
    }
  }

  // Drops captures whose widget went away or stopped being usable.
  static void Prune(Engine& e) {
    UiState& s = StateOf(e);
    for (size_t i = 0; i < s.captures.size();) {
      Widget* w = s.captures[i].widget.get();
      if (!Usable(w)) {
        if (w) {
          w->pressed_ = false;
          w->OnPointerCancel();
        }
        s.captures.erase(s.captures.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    if (Widget* f = s.focused.get(); f && !Usable(f)) SetFocus(e, nullptr);
    if (Widget* o = s.overlay.get(); o && !o->isActiveAndEnabled()) s.overlay.Reset();
  }

  static void Hover(Engine& e, const InputState& in) {
    UiState& s = StateOf(e);
    Widget* h = nullptr;
    if (in.pointerPresent) {
      h = Handler(HitTest(e, in.pointerScreen));
      for (auto& c : s.captures)
        if (c.id == kMousePointer && c.widget && c.widget.get() != h) h = nullptr;
      if (!Usable(h)) h = nullptr;
    }
    Widget* old = s.hovered.get();
    if (old == h) return;
    if (old) {
      old->hovered_ = false;
      old->OnPointerExit();
    }
    s.hovered = Ref<Widget>(h);
    if (h) {
      h->hovered_ = true;
      h->OnPointerEnter();
    }
  }

  // Whether no widget's OnKeys would change anything this frame. The trees
  // are as the layout at the start of this dispatch found them (nothing
  // has run since), so the widgets it noted are all there are.
  static bool KeysIdle(Engine& e, const InputState& in) {
    for (Canvas* c : CanvasesOf(e, true)) {
      const Canvas::Seen& s = c->seen_;
      if (!s.valid) return false;
      for (const Canvas::Seen::Part& p : s.widgets) {
        if (!LayoutPass::Still(*s.nodes[p.node].object, p.index, p.component, p.type)) return false;
        if (!p.widget->KeysIdle(in)) return false;
      }
    }
    return true;
  }

  // Walks the tree carrying the groups' state down (no walk up per widget).
  static void Keys(GameObject& o, const InputState& in, float alpha, bool interactable) {
    if (!o.activeInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    if (auto* g = rt ? rt->parts().canvasGroup : o.GetComponent<CanvasGroup>(); g && g->enabled()) {
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      interactable = g->ignoreParentGroups ? g->interactable : interactable && g->interactable;
    }
    if (alpha <= 0 || !interactable) return;
    for (size_t i = 0; i < o.components().size(); ++i)
      if (auto* w = ComponentCast<Widget>(o.components()[i].get()); w && w->enabled() && w->interactableSelf())
        w->OnKeys(in);
    // The children as they are now: a handler may add or remove widgets.
    static std::vector<GameObject*> stack;
    Snapshot<GameObject*> children(stack, o.children());
    for (size_t i = 0; i < children.size(); ++i) Keys(*children[i], in, alpha, interactable);
  }
};

void DispatchInput(Engine& engine, const InputState& in) {
  UiState& s = StateOf(engine);
  // Without pointers, held widgets or a changing hover or focus, no
  // handler runs before the key walk.
  float wheel = InputExtra::Current().wheel;
  Widget* hoveredBefore = s.hovered.get();
  Widget* focusedBefore = s.focused.get();
  bool quiet = !in.pointerPressed && !in.pointerHeld && !in.pointerReleased && in.touches.empty() &&
               s.touchesSeen.empty() && s.captures.empty() && (wheel == 0 || !in.pointerPresent);
  LayoutAll(engine, Screen::width(), Screen::height());
  Dispatcher::Prune(engine);
  float density = Display::pixelDensity();

  // The mouse.
  if (in.pointerPressed) Dispatcher::Down(engine, kMousePointer, in.pointerScreen);
  if (in.pointerHeld || in.pointerReleased) Dispatcher::Move(engine, kMousePointer, in.pointerScreen, density);
  if (in.pointerReleased) Dispatcher::Up(engine, kMousePointer, in.pointerScreen);

  // Fingers. A touch that begins and ends between two frames is a tap.
  std::vector<int64_t> seen;
  for (const Touch& t : in.touches) {
    bool known = std::find(s.touchesSeen.begin(), s.touchesSeen.end(), t.id) != s.touchesSeen.end();
    if (t.phase == Touch::Phase::Began || (!known && t.phase == Touch::Phase::Ended)) {
      Dispatcher::Down(engine, t.id, t.screen);
      known = true;
    }
    if (!known) continue;  // a finger that was down before the widgets existed
    Dispatcher::Move(engine, t.id, t.screen, density);
    if (t.phase == Touch::Phase::Ended)
      Dispatcher::Up(engine, t.id, t.screen);
    else
      seen.push_back(t.id);
  }
  // Fingers that vanished without an end (focus loss) let go.
  for (int64_t id : s.touchesSeen)
    if (std::find(seen.begin(), seen.end(), id) == seen.end() && PointerCaptured(engine, id))
      Dispatcher::Up(engine, id, Vec2{-1e6f, -1e6f});
  s.touchesSeen = std::move(seen);

  Dispatcher::Hover(engine, in);
  // The arrows, Tab and Confirm for the frontmost focus scope.
  DispatchFocus(engine, in);

  // The wheel scrolls the scroll view under the mouse.
  if (wheel != 0 && in.pointerPresent)
    for (Widget* w = HitTest(engine, in.pointerScreen); w;) {
      if (Usable(w) && w->OnScroll(wheel)) break;
      GameObject* parent = w->gameObject().parent();
      w = parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
    }

  // Keys (hotkeys, text entry).
  quiet = quiet && s.hovered.get() == hoveredBefore && s.focused.get() == focusedBefore;
  if (quiet && Dispatcher::KeysIdle(engine, in)) return;
  // A screen shown in front (its focus scope takes the keys) holds them for
  // itself: the canvases behind it get none, so a hotkey of the HUD or of a
  // menu under a loading screen does not fire through it.
  FocusScope* front = FrontScope(engine);
  const Canvas* frontCanvas = front ? front->gameObject().GetComponentInParent<Canvas>() : nullptr;
  for (Canvas* c : CanvasesOf(engine, true)) {
    if (frontCanvas && c != frontCanvas && c->sortingOrder < frontCanvas->sortingOrder) continue;
    Dispatcher::Keys(c->gameObject(), in, 1, true);
  }
}

}  // namespace rf::gui
