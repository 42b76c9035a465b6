/*
 * Builds widget trees in code: a canvas object is made first, then placed objects are hung below
 * it, each with the component that draws or reacts. The Add helpers all go through AddNode, which
 * creates the child and its RectTransform, so a widget is placed before its component is added.
 * Most of them return the component rather than the object, for the caller to set more fields or
 * handlers. Registering the component types is a separate step that the builders do not call.
 */
#include "platform/gui_builder.h"

#include "platform/gui_focus.h"
#include "platform/scene.h"
#include "platform/templates.h"

namespace rf::gui {

// Overwrites the anchors, pivot, position and size together, so it can also move an object that
// was placed before.
void Apply(RectTransform& rt, const Place& place) {
  rt.SetAnchor(place.anchor);
  rt.anchoredPosition = place.position;
  rt.sizeDelta = place.size;
}

// Makes a root object with a Canvas and no RectTransform; placed objects start one level below it.
GameObject* MakeCanvas(Scene& scene, const std::string& name, Vec2 referenceResolution, int sortingOrder) {
  GameObject* o = scene.CreateObject(name);
  auto* c = o->AddComponent<Canvas>();
  c->referenceResolution = referenceResolution;
  c->sortingOrder = sortingOrder;
  return o;
}

// The scene is taken from the parent, so the parent must not be null.
GameObject* AddNode(GameObject* parent, const std::string& name, const Place& place) {
  GameObject* o = parent->scene().CreateObject(name, parent);
  Apply(*o->AddComponent<RectTransform>(), place);
  return o;
}

// Returns the object rather than the Image, because children are hung on it and its CanvasGroup
// fades or locks them together with the background.
GameObject* AddPanel(GameObject* parent, const std::string& name, const Place& place, Color background) {
  GameObject* o = AddNode(parent, name, place);
  auto* img = o->AddComponent<Image>();
  img->color = background;
  img->cornerRadius = 14;
  img->outlineColor = CurrentTheme().panelBorder;
  img->outlineWidth = 1.5f;
  o->AddComponent<CanvasGroup>();
  return o;
}

Image* AddImage(GameObject* parent, const std::string& name, const Place& place, Color color) {
  auto* img = AddNode(parent, name, place)->AddComponent<Image>();
  img->color = color;
  return img;
}

Label* AddLabel(GameObject* parent, const std::string& name, const std::string& text, const Place& place,
                float fontSize, Align align) {
  auto* l = AddNode(parent, name, place)->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->align = align;
  return l;
}

namespace {
// Shared by both button kinds; B is the component to add, and the caller gets it back as that
// type.
template <class B>
B* MakeButton(GameObject* parent, const std::string& name, const std::string& label, const Place& place) {
  GameObject* o = AddNode(parent, name, place);
  auto* b = o->AddComponent<B>();
  // An empty label makes no child at all, so code looking for a "Label" object must allow for
  // none.
  if (!label.empty()) {
    // Stretch adds the size to the button's own: on a 200 by 56 button the text gets 188 by 56, 6
    // units in from each side.
    auto* l = AddLabel(o, "Label", label, {Anchor::Stretch, {}, {-12, 0}}, 22);
    l->bold = true;
  }
  return b;
}
}  // namespace

Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, const Place& place) {
  return MakeButton<Button>(parent, name, label, place);
}

HoldButton* AddHoldButton(GameObject* parent, const std::string& name, const std::string& label, const Place& place) {
  return MakeButton<HoldButton>(parent, name, label, place);
}

Slider* AddSlider(GameObject* parent, const std::string& name, const Place& place, float min, float max, float value) {
  auto* s = AddNode(parent, name, place)->AddComponent<Slider>();
  s->minValue = min;
  s->maxValue = max;
  // Set after the limits, so the value never meets the default range, and without firing the
  // change handler.
  s->SetValueWithoutNotify(value);
  return s;
}

// The text is a field of the toggle itself, not a child Label as on buttons.
Toggle* AddToggle(GameObject* parent, const std::string& name, const std::string& label, const Place& place,
                  bool isOn) {
  auto* t = AddNode(parent, name, place)->AddComponent<Toggle>();
  t->label = label;
  t->SetIsOnWithoutNotify(isOn);
  return t;
}

Dropdown* AddDropdown(GameObject* parent, const std::string& name, std::vector<std::string> options,
                      const Place& place) {
  auto* d = AddNode(parent, name, place)->AddComponent<Dropdown>();
  d->options = std::move(options);
  return d;
}

InputField* AddInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                          const Place& place) {
  auto* f = AddNode(parent, name, place)->AddComponent<InputField>();
  f->placeholder = placeholder;
  return f;
}

ScrollRect* AddScrollView(GameObject* parent, const std::string& name, const Place& place) {
  GameObject* o = AddNode(parent, name, place);
  auto* bg = o->AddComponent<Image>();
  bg->color = CurrentTheme().track.WithAlpha(0.6f);
  bg->cornerRadius = 10;
  auto* sr = o->AddComponent<ScrollRect>();
  // With a point anchor, place.size.x is the view's whole width, so the column starts as wide as
  // the view and with no height.
  GameObject* content = AddNode(o, "Content", {Anchor::TopLeft, {}, {place.size.x, 0}});
  auto* col = content->AddComponent<VerticalLayoutGroup>();
  col->fitContent = true;
  col->controlChildWidth = true;
  // Sets all four sides, so the wider right side must come after it. In a view 300 wide, 270 units
  // remain between the paddings.
  col->paddingLeft = col->paddingRight = col->paddingTop = col->paddingBottom = 10;
  col->paddingRight = 20;  // room for the scrollbar
  sr->content = Ref<GameObject>(content);
  return sr;
}

Joystick* AddJoystick(GameObject* parent, const std::string& name, const Place& place, StickFeed feed) {
  auto* j = AddNode(parent, name, place)->AddComponent<Joystick>();
  j->deviceFeed = feed;
  return j;
}

// A new component type needs its own line here to be usable from templates and content; adding it
// by C++ type, as the builders do, does not register it.
void RegisterGuiComponents() {
  Components::Register<RectTransform>();
  Components::Register<Canvas>();
  Components::Register<CanvasGroup>();
  Components::Register<Image>();
  Components::Register<Label>();
  Components::Register<Button>();
  Components::Register<HoldButton>();
  Components::Register<Slider>();
  Components::Register<Toggle>();
  Components::Register<Dropdown>();
  Components::Register<InputField>();
  Components::Register<HorizontalLayoutGroup>();
  Components::Register<VerticalLayoutGroup>();
  Components::Register<GridLayoutGroup>();
  Components::Register<ScrollRect>();
  Components::Register<Joystick>();
  Components::Register<FocusScope>();
}

}  // namespace rf::gui
