#pragma once
// What the menu's screens of lasting progress (talents, the collection, the
// free crystals) share: the screen is a hidden fading panel that the start
// menu opens by its button (StartMenu::screens); its back button, Esc or the
// gamepad's B (once it is in front) closes what lies over it or leaves for
// the start panel. Their widgets are made by code templates, which hand the
// components their parts directly.
#include <string>

#include "platform/gui_builder.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class ProgressScreen : public Component {
 public:
  Ref<GameObject> panel;  // the screen (a CanvasGroup and a FocusScope)
  Ref<gui::Button> backButton;
  std::string returnPanel = "Start Panel";

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void Close();
  // Shown and taking input.
  bool isOpen() const;

 protected:
  // Back, while something lies over the screen: closes it and says so.
  virtual bool CloseInner() { return false; }
  // Something (an info page, a question) lies over the screen.
  virtual bool InnerShown() const { return false; }

 private:
  bool openAtFrameEnd_ = false;
};

namespace screens {
// Shows or hides, when it changes.
void Show(GameObject* o, bool on);
inline void Show(const Ref<GameObject>& o, bool on) { Show(o.get(), on); }
// The screen's panel: full size, hidden, fading, with its keys' scope.
GameObject* AddScreenPanel(GameObject& canvas, const std::string& name);
// A box with a rounded outline.
GameObject* AddBox(GameObject* parent, const std::string& name, const gui::Place& place);
gui::Label* AddTitle(GameObject* parent, const std::string& name, const std::string& text, const gui::Place& place,
                     float size = 30);
// A canvas for a screen's template root.
void MakeScreenCanvas(GameObject& root, int sortingOrder);
// A page that lies over a screen: a dimmed full-size cover with a box, its
// own key scope above the screen's, and a close button ("<name> Close").
GameObject* AddInfoPage(GameObject* parent, const std::string& name, gui::Button** close);
}  // namespace screens

}  // namespace rf
