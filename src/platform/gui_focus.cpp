#include "platform/gui_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/content_value.h"
#include "platform/engine.h"
#include "platform/gui_layout.h"
#include "platform/gui_state.h"
#include "platform/gui_widgets.h"
#include "platform/theme.h"
#include "platform/tuning.h"

namespace rf::gui {

namespace {
// A held direction moves again after this, then at the repeat pace (real seconds).
constexpr double kFirstRepeat = 0.4, kRepeat = 0.12;
// How far the left stick must lean to move the focus.
constexpr float kStickThreshold = 0.5f;

// The directions in Key order: MoveUp, MoveDown, MoveLeft, MoveRight (screen axes, y down).
constexpr Key kDirectionKeys[4] = {Key::MoveUp, Key::MoveDown, Key::MoveLeft, Key::MoveRight};
constexpr Vec2 kDirections[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

std::uint32_t Bit(Key k) { return std::uint32_t{1} << static_cast<unsigned>(k); }

GameObject* FindBelow(GameObject& o, std::string_view name) {
  for (GameObject* ch : o.children()) {
    if (ch->name() == name && !ch->destroying()) return ch;
    if (GameObject* g = FindBelow(*ch, name)) return g;
  }
  return nullptr;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}
}  // namespace

void FocusScope::Tune(Tuner& t) { t("defaultSelected", defaultSelected)("priority", priority, Range{-1000, 1000}); }

void FocusScope::OnEnable() { scene().engine().ui().scopes.push_back(this); }

void FocusScope::OnDisable() {
  std::erase(scene().engine().ui().scopes, this);
  shown_ = false;
}

// ---------------------------------------------------------------- the focus

struct Focus {
  // Whether a scope is shown: active, on an enabled canvas, and no fading
  // group at or above it hides or locks it.
  static bool Shown(const FocusScope& scope) {
    if (!scope.isActiveAndEnabled()) return false;
    bool groups = true;
    for (const GameObject* o = &scope.gameObject(); o; o = o->parent()) {
      if (auto* g = o->GetComponent<CanvasGroup>(); groups && g && g->enabled()) {
        if (g->alpha <= 0 || !g->interactable || !g->blocksRaycasts) return false;
        groups = !g->ignoreParentGroups;
      }
      if (auto* c = o->GetComponent<Canvas>()) return c->isActiveAndEnabled();
    }
    return false;
  }

  // The frontmost shown scope, noting when each one became shown.
  static FocusScope* Front(UiState& s) {
    FocusScope* best = nullptr;
    for (FocusScope* sc : s.scopes) {
      bool now = Shown(*sc);
      if (now && !sc->shown_) sc->shownAt_ = ++s.scopesShown;
      sc->shown_ = now;
      if (!now) continue;
      if (!best || sc->priority > best->priority || (sc->priority == best->priority && sc->shownAt_ > best->shownAt_))
        best = sc;
    }
    return best;
  }

  static bool Candidate(const Widget& w) { return w.enabled() && w.TakesKeyFocus() && w.interactableSelf(); }

  // The scope's usable widgets in tree order, into `out`. The groups'
  // state is carried down; a scope of its own below takes its subtree.
  static void Collect(const GameObject& o, const FocusScope& scope, float alpha, bool usable,
                      std::vector<Widget*>& out) {
    if (!o.activeSelf()) return;
    if (&o != &scope.gameObject())
      if (auto* other = o.GetComponent<FocusScope>(); other && other->enabled()) return;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
      bool ok = g->interactable && g->blocksRaycasts;
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      usable = g->ignoreParentGroups ? ok : usable && ok;
    }
    if (alpha > 0 && usable)
      for (const auto& c : o.components())
        if (auto* w = ComponentCast<Widget>(c.get()); w && Candidate(*w)) out.push_back(w);
    for (const GameObject* ch : o.children()) Collect(*ch, scope, alpha, usable, out);
  }
  static std::vector<Widget*>& Widgets(UiState& s, const FocusScope& scope) {
    s.focusables.clear();
    Collect(scope.gameObject(), scope, 1, true, s.focusables);
    return s.focusables;
  }

  // Whether `w` can have the key focus of `scope` now.
  static bool Usable(const Widget* w, const FocusScope& scope) {
    if (!w || !w->isActiveAndEnabled() || !Candidate(*w)) return false;
    bool groups = true;
    for (const GameObject* o = &w->gameObject(); o; o = o->parent()) {
      if (o == &scope.gameObject()) return true;  // the scope is shown: the groups above it are fine
      if (auto* other = o->GetComponent<FocusScope>(); other && other->enabled()) return false;
      if (auto* g = o->GetComponent<CanvasGroup>(); groups && g && g->enabled()) {
        if (g->alpha <= 0 || !g->interactable || !g->blocksRaycasts) return false;
        groups = !g->ignoreParentGroups;
      }
    }
    return false;
  }

  static Widget* Nearest(const std::vector<Widget*>& list, Vec2 at) {
    Widget* best = nullptr;
    float bestD = 0;
    for (Widget* w : list) {
      float d = (w->screenRect().center() - at).SqrLength();
      if (!best || d < bestD) {
        best = w;
        bestD = d;
      }
    }
    return best;
  }

  // The nearest widget from `from` in direction `d`: ahead of it, scored by
  // the distance along plus twice the distance across (so a widget in line
  // wins over a nearer one off to the side).
  static Widget* Neighbour(const std::vector<Widget*>& list, const Widget& from, Vec2 d) {
    const Rect& r = from.screenRect();
    Vec2 c = r.center();
    Widget* best = nullptr;
    float bestScore = 0;
    for (Widget* w : list) {
      if (w == &from) continue;
      const Rect& wr = w->screenRect();
      Vec2 delta = wr.center() - c;
      float along = delta.x * d.x + delta.y * d.y;
      float across = std::fabs(delta.x * d.y - delta.y * d.x);
      // Ahead: its centre past ours, and not overlapping ours along the way.
      float edgeGap = d.x > 0   ? wr.min.x - r.center().x
                      : d.x < 0 ? r.center().x - wr.max.x
                      : d.y > 0 ? wr.min.y - r.center().y
                                : r.center().y - wr.max.y;
      if (along <= 0.5f || edgeGap < -0.5f * (d.x != 0 ? r.width() : r.height())) continue;
      float score = along + 2 * across;
      if (!best || score < bestScore) {
        best = w;
        bestScore = score;
      }
    }
    return best;
  }

  // The object `defaultSelected` names: a path from the scope, or a name anywhere below it.
  static GameObject* Named(const FocusScope& scope) {
    const std::string& name = scope.defaultSelected;
    if (name.empty()) return nullptr;
    return name.find('/') != std::string::npos ? scope.gameObject().Find(name) : FindBelow(scope.gameObject(), name);
  }

  // The named widget (one on the named object or below it), else the first.
  static Widget* Default(UiState& s, const FocusScope& scope) {
    std::vector<Widget*>& list = Widgets(s, scope);
    if (GameObject* named = Named(scope))
      for (Widget* w : list)
        if (&w->gameObject() == named || w->gameObject().IsDescendantOf(named)) return w;
    return list.empty() ? nullptr : list.front();
  }

  // Lets go of a button Confirm holds down; it clicks only when told.
  static void Release(UiState& s, bool click) {
    Widget* w = s.keyPressed.get();
    s.keyPressed.Reset();
    if (auto* b = dynamic_cast<Button*>(w)) b->ReleaseByKey(click);
  }

  static void Give(Engine& e, Widget* w, bool scroll) {
    UiState& s = e.ui();
    Widget* old = s.keyFocus.get();
    if (old == w) return;
    if (s.keyPressed && s.keyPressed.get() != w) Release(s, false);
    // Leaving a text field by key ends its editing.
    if (old && FocusedWidget(e) == old) SetFocus(e, nullptr);
    if (auto* d = dynamic_cast<Dropdown*>(old); d && d->expanded()) d->SetExpanded(false);
    s.keyFocus = Ref<Widget>(w);
    s.focusSet = w != nullptr;
    if (!w) return;
    s.keyFocusAt = w->screenRect().center();
    if (scroll) ScrollIntoView(*w);
  }

  static void ScrollIntoView(Widget& w) {
    for (GameObject* o = w.gameObject().parent(); o; o = o->parent()) {
      if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) {
        sr->ScrollToShow(w.screenRect());
        return;
      }
      if (o->GetComponent<Canvas>()) return;
    }
  }

  // The scope in front changed: the new one focuses what it had when it
  // was last in front (if it stayed shown since), or its default.
  static void NewFront(Engine& e, FocusScope* front) {
    UiState& s = e.ui();
    if (FocusScope* old = s.front.get()) {
      old->last_ = s.keyFocus;
      old->lastShownAt_ = old->shownAt_;
    }
    Release(s, false);
    s.front = Ref<FocusScope>(front);
    Widget* next = nullptr;
    if (front) {
      Widget* had = front->last_.get();
      next = had && front->lastShownAt_ == front->shownAt_ && Usable(had, *front) ? had : Default(s, *front);
    }
    Give(e, next, true);
  }

  // Keeps the focus on a usable widget of the scope: one that went away
  // hands it to the nearest one left.
  static void Keep(Engine& e, FocusScope& scope) {
    UiState& s = e.ui();
    Widget* w = s.keyFocus.get();
    if (Usable(w, scope)) {
      s.keyFocusAt = w->screenRect().center();
      return;
    }
    Widget* next = s.focusSet ? Nearest(Widgets(s, scope), s.keyFocusAt) : Default(s, scope);
    Give(e, next, true);
  }

  static void Step(Engine& e, FocusScope& scope, int dir) {
    UiState& s = e.ui();
    s.keysUsed |= Bit(kDirectionKeys[dir]);
    s.markShown = true;
    Widget* w = s.keyFocus.get();
    if (!w) {
      Give(e, Default(s, scope), true);
      return;
    }
    if (auto* d = dynamic_cast<Dropdown*>(w); d && d->expanded()) {
      if (dir < 2) d->MoveHighlight(dir == 0 ? -1 : 1);
      return;
    }
    if (auto* sl = dynamic_cast<Slider*>(w); sl && sl->StepByKey(kDirections[dir])) return;
    if (Widget* n = Neighbour(Widgets(s, scope), *w, kDirections[dir])) Give(e, n, true);
  }

  static void Tab(Engine& e, FocusScope& scope, int by) {
    UiState& s = e.ui();
    s.keysUsed |= Bit(by > 0 ? Key::FocusNext : Key::FocusPrevious);
    s.markShown = true;
    std::vector<Widget*>& list = Widgets(s, scope);
    if (list.empty()) return;
    auto at = std::find(list.begin(), list.end(), s.keyFocus.get());
    auto n = static_cast<long>(list.size());
    long i = at == list.end() ? (by > 0 ? 0 : n - 1) : ((at - list.begin()) + by + n) % n;
    Give(e, list[static_cast<size_t>(i)], true);
  }

  static void Confirm(Engine& e) {
    UiState& s = e.ui();
    Widget* w = s.keyFocus.get();
    if (!w) return;
    s.keysUsed |= Bit(Key::Confirm);
    s.markShown = true;
    if (auto* b = dynamic_cast<Button*>(w)) {
      if (b->hotkey == Key::Confirm) return;  // its hotkey clicks it already
      Release(s, false);
      s.keyPressed = Ref<Widget>(w);
      b->PressByKey();
    } else if (auto* t = dynamic_cast<Toggle*>(w)) {
      t->SetIsOn(!t->isOn());
    } else if (auto* d = dynamic_cast<Dropdown*>(w)) {
      if (d->expanded())
        d->PickHighlighted();
      else
        d->OpenByKey();
    } else if (w->TakesFocus()) {
      SetFocus(e, w);
    }
  }

  // The direction held now (a key, else the stick), or -1.
  static int HeldDirection(const InputState& in) {
    for (int d = 0; d < 4; ++d)
      if (in.Held(kDirectionKeys[d])) return d;
    Vec2 v = in.moveStick;
    if (v.Length() < kStickThreshold) return -1;
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? 3 : 2;
    return v.y > 0 ? 0 : 1;  // the stick's y points up
  }

  static void Directions(Engine& e, FocusScope& scope, const InputState& in) {
    UiState& s = e.ui();
    double now = e.clock().unscaledTime;
    bool stepped = false;
    for (int d = 0; d < 4 && !stepped; ++d)
      if (in.Pressed(kDirectionKeys[d])) {
        Step(e, scope, d);
        stepped = true;
      }
    int held = HeldDirection(in);
    if (held != s.heldDirection) {
      s.heldDirection = held;
      s.repeatAt = now + kFirstRepeat;
      if (held >= 0 && !stepped) Step(e, scope, held);
    } else if (held >= 0 && now >= s.repeatAt) {
      s.repeatAt = now + kRepeat;
      Step(e, scope, held);
    }
  }

  // The mouse moving or pressing, or a finger, hides the mark.
  static void Pointers(UiState& s, const InputState& in) {
    bool moved = s.pointerSeen && !(in.pointerScreen == s.lastPointer);
    s.lastPointer = in.pointerScreen;
    s.pointerSeen = true;
    if (moved || in.pointerPressed || !in.touches.empty()) s.markShown = false;
  }

  static void Run(Engine& e, const InputState& in) {
    UiState& s = e.ui();
    s.keysUsed = 0;
    Pointers(s, in);
    FocusScope* front = s.scopes.empty() ? nullptr : Front(s);
    if (front != s.front.get() || (!front && s.keyFocus)) {
      NewFront(e, front);
      // A direction held from before (the player walking) moves nothing until it is let go.
      s.heldDirection = HeldDirection(in);
      s.repeatAt = 1e300;
    }
    if (!front) return;
    Keep(e, *front);
    if (Widget* held = s.keyPressed.get(); held && (held != s.keyFocus.get() || in.Released(Key::Confirm)))
      Release(s, held == s.keyFocus.get() && Usable(held, *front));
    else if (held && !in.Held(Key::Confirm))
      Release(s, false);
    if (auto* d = dynamic_cast<Dropdown*>(s.keyFocus.get()); d && d->expanded() && in.Pressed(Key::Back)) {
      d->SetExpanded(false);
      s.keysUsed |= Bit(Key::Back);
    }
    Directions(e, *front, in);
    if (in.Pressed(Key::FocusNext)) Tab(e, *front, 1);
    if (in.Pressed(Key::FocusPrevious)) Tab(e, *front, -1);
    if (in.Pressed(Key::Confirm)) Confirm(e);
    // A press and release between two frames (a tap) clicks at once.
    if (s.keyPressed && in.Released(Key::Confirm) && !in.Held(Key::Confirm)) Release(s, true);
  }

  static void PointerDown(Engine& e, Widget* w) {
    UiState& s = e.ui();
    FocusScope* front = s.front.get();
    if (front && w && Usable(w, *front)) Give(e, w, false);
  }
};

void FocusScope::Start() {
  if (!defaultSelected.empty() && !Focus::Named(*this))
    throw ContentError(PathOf(gameObject()) + ": FocusScope: defaultSelected: no object named \"" + defaultSelected +
                       "\" below it");
}

Widget* FocusScope::DefaultWidget() const { return Focus::Default(scene().engine().ui(), *this); }

Widget* KeyFocus(Engine& engine) {
  Widget* w = engine.ui().keyFocus.get();
  return w && w->isActiveAndEnabled() ? w : nullptr;
}
void SetKeyFocus(Engine& engine, Widget* w) { Focus::Give(engine, w, true); }
FocusScope* FrontScope(Engine& engine) { return engine.ui().front.get(); }
bool FocusMarkShown(Engine& engine) { return engine.ui().markShown && KeyFocus(engine); }
bool KeyUsed(Engine& engine, Key key) { return (engine.ui().keysUsed & Bit(key)) != 0; }

void DispatchFocus(Engine& engine, const InputState& in) { Focus::Run(engine, in); }
void FocusPointerDown(Engine& engine, Widget* w) { Focus::PointerDown(engine, w); }

void PaintFocusMark(Painter& p, const Widget& w, float alpha) {
  const Rect& r = w.screenRect();
  float k = w.rectTransform() ? std::fabs(w.rectTransform()->screenScale().y) : 1;
  float pad = 4 * k, width = std::max(2.0f, 3 * k);
  Rect ring{r.min - Vec2{pad, pad}, r.max + Vec2{pad, pad}};
  float radius = std::min(12 * k + pad, std::min(ring.width(), ring.height()) * 0.5f);
  Color c = CurrentTheme().accent;
  p.BoxOutline(ring, c.WithAlpha(c.a * alpha), radius, width);
}

}  // namespace rf::gui
