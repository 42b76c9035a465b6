/*
 * Builds the common parts of full-screen pages and handles closing such a screen. Panels and info
 * pages are created hidden, and something else has to show them. The back button and the Back key
 * both end in Close, which hands the change of panels to PanelTransition. LateUpdate notes whether
 * the screen was in front, and the next Update obeys Back only if it was.
 */
#include "ui/progress_screen.h"

#include "common/texts.h"
#include "platform/gui_focus.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "ui/ui_effects.h"

namespace rf {

namespace screens {

void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

void MakeScreenCanvas(GameObject& root, int sortingOrder) {
  auto* c = root.AddComponent<gui::Canvas>();
  c->referenceResolution = {1280, 720};
  c->sortingOrder = sortingOrder;
}

GameObject* AddScreenPanel(GameObject& canvas, const std::string& name) {
  GameObject* panel = gui::AddPanel(&canvas, name, {gui::Anchor::Stretch, {0, 0}, {0, 0}}, Color::Hex(0x0d111c));
  if (auto* image = panel->GetComponent<gui::Image>()) image->cornerRadius = 0;
  panel->AddComponent<gui::FocusScope>()->priority = 5;
  panel->SetActive(false);
  return panel;
}

GameObject* AddBox(GameObject* parent, const std::string& name, const gui::Place& place) {
  gui::Image* box = gui::AddImage(parent, name, place, Color::Hex(0x151b2c).WithAlpha(0.94f));
  box->outlineColor = Color::Hex(0x2c3756);
  box->outlineWidth = 1.5f;
  box->cornerRadius = 14;
  return &box->gameObject();
}

gui::Label* AddTitle(GameObject* parent, const std::string& name, const std::string& text, const gui::Place& place,
                     float size) {
  gui::Label* l = gui::AddLabel(parent, name, text, place, size, gui::Align::Left);
  l->bold = true;
  return l;
}

// `close` is written without a check, so it must not be null. The button gets no handler here; the
// caller has to wire it.
GameObject* AddInfoPage(GameObject* parent, const std::string& name, gui::Button** close) {
  GameObject* page = gui::AddPanel(parent, name, {gui::Anchor::Stretch, {0, 0}, {0, 0}}, Color{0, 0, 0, 0.6f});
  if (auto* image = page->GetComponent<gui::Image>()) image->cornerRadius = 0;
  page->AddComponent<gui::FocusScope>()->priority = 6;
  AddBox(page, name + " Box", {gui::Anchor::Center, {0, 0}, {640, 460}});
  *close = gui::AddButton(page, name + " Close", texts::Get("ui.close"), {gui::Anchor::Center, {0, 190}, {200, 52}});
  page->SetActive(false);
  return page;
}

}  // namespace screens

void ProgressScreen::Start() {
  // The handler holds a Ref instead of a bare `this`, so a click after the screen is gone does
  // nothing.
  Ref<ProgressScreen> self(this);
  if (backButton)
    backButton->onClick.Add([self] {
      if (self) self->Close();
    });
}

void ProgressScreen::Close() {
  if (!isOpen()) return;
  // With no return panel named, the transition gets null and only this panel takes part.
  GameObject* back = returnPanel.empty() ? nullptr : scene().Find(returnPanel, true);
  PanelTransition::Of(scene()).ActivateTransition(5, panel.get(), back, true, false);
}

bool ProgressScreen::isOpen() const {
  if (!panel || !panel->activeInHierarchy()) return false;
  auto* g = panel->GetComponent<gui::CanvasGroup>();
  // A visible panel whose CanvasGroup does not take input counts as closed, so Close ignores it; a
  // panel without a group is open whenever it is active.
  return !g || (g->interactable && g->blocksRaycasts);
}

// Back, when the screen was in front at the end of the last frame.
void ProgressScreen::Update() {
  // Using last frame's state means that a Back press which brings this screen up does not also
  // close it in the same frame.
  if (!openAtFrameEnd_ || !Input::GetKeyDown(Key::Back) || gui::KeyUsed(scene().engine(), Key::Back)) return;
  // An inner page gets the press first; the screen itself closes only when CloseInner reports that
  // it closed nothing.
  if (!CloseInner()) Close();
}

void ProgressScreen::LateUpdate() {
  // The inner page is checked separately so that Back still works when isOpen is false because the
  // panel's group takes no input.
  openAtFrameEnd_ = isOpen() || (InnerShown() && panel && panel->activeInHierarchy());
}

}  // namespace rf
