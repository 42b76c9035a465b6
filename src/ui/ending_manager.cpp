/*
 * Lets the player pick one of the endings, stores the pick and then finishes the run. The template
 * builder makes two panels, one with a button per ending and one with the ending images, and hands
 * them to the manager. StartEnding stops time and fades in the choice; a click swaps the panels,
 * shows the matching image and stores the result; accepting fades that out and passes control to
 * the GameManager. Endings must be filled before Awake runs, because only the buttons present then
 * get a callback.
 */
#include "ui/ending_manager.h"

#include "common/pref_keys.h"
#include "common/texts.h"
#include "platform/gui_builder.h"
#include "platform/gui_focus.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "run/game_manager.h"
#include "ui/progress_screen.h"
#include "ui/ui_effects.h"

namespace rf {

using screens::Show;

EndingManager* EndingManager::instance = nullptr;

void EndingManager::Awake() {
  instance = this;
  // The callbacks hold a Ref and test it, so a click that comes after this component is gone does
  // nothing.
  Ref<EndingManager> self(this);
  for (size_t i = 0; i < Endings.size(); ++i)
    if (Endings[i].button)
      Endings[i].button->onClick.Add([self, i] {
        if (self) self->OnClickEndingButton(self->Endings[i]);
      });
  if (acceptEndingButton)
    acceptEndingButton->onClick.Add([self] {
      if (self) self->AcceptEndingButton();
    });
}

void EndingManager::OnDestroy() {
  // Only the current instance clears the pointer, so an old manager destroyed after a new one has
  // awakened does not wipe the new one's entry.
  if (instance == this) instance = nullptr;
}

void EndingManager::Start() { SetDeafultCondision(); }

void EndingManager::SetDeafultCondision() {
  // Alpha goes to zero as well as the panel being hidden, so the panel is transparent when it is
  // next activated and a fade in has somewhere to start.
  for (const Ref<GameObject>& panel : {choicePanel, endingShowPanel}) {
    if (!panel) continue;
    if (auto* g = panel->GetComponent<gui::CanvasGroup>()) g->alpha = 0;
    Show(panel, false);
  }
  for (const Ending& e : Endings) Show(e.EndingImage, false);
}

void EndingManager::StartEnding() {
  Time::SetTimeScale(0);
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(fadeSpeed, choicePanel.get(), 1, true, true);
}

void EndingManager::OnClickEndingButton(const Ending& ending) {
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(fadeSpeed, choicePanel.get(), 0, false, true);
  ShowEnding(ending);
  chosen_ = ending.EndingID;
  PrefStore::Batch batch(PlayerPrefs::Store());
  PlayerPrefs::SetInt(prefs::kIsEndingAquierd, 1);
  PlayerPrefs::SetInt(ending.EndingID + prefs::kAquierd, 1);
  batch.Commit();
}

void EndingManager::ShowEnding(const Ending& ending) {
  // Images are compared by object, so picking an ending also hides an image left on by an earlier
  // call.
  for (const Ending& e : Endings) Show(e.EndingImage, e.EndingImage.get() == ending.EndingImage.get());
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(fadeSpeed, endingShowPanel.get(), 1, true, true);
}

void EndingManager::AcceptEndingButton() {
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(fadeSpeed, endingShowPanel.get(), 0, false, true);
  // Without a GameManager in the scene the panel still fades out, but no run is ended.
  if (GameManager* run = scene().FindObjectOfType<GameManager>(true)) run->OnGoToPortal();
}

namespace {
using gui::Anchor;

// Holds text keys, not texts: the table is constexpr, while texts::Get can only run when the
// template is built.
struct EndingText {
  const char* id;
  const char* nameKey;  // common/texts.h
  const char* textKey;
  uint32_t colour;
};
// The endings: ids are saved keys (id + "AQUIERD") and never change.
constexpr EndingText kEndings[] = {
    {"ENDING_KEEP_THE_FIRE", "menu.ending.keep_the_fire", "menu.ending.keep_the_fire.text", 0xff9a3c},
    {"ENDING_LET_IT_GO", "menu.ending.let_it_go", "menu.ending.let_it_go.text", 0x4fd6ff},
};

void BuildEndingManager(GameObject& root) {
  screens::MakeScreenCanvas(root, 30);
  auto* manager = root.AddComponent<EndingManager>();
  GameObject* choice =
      gui::AddPanel(&root, "Ending Choice Panel", {Anchor::Stretch, {0, 0}, {0, 0}}, Color{0, 0, 0, 0.75f});
  choice->AddComponent<gui::FocusScope>()->priority = 20;
  gui::AddLabel(choice, "Ending Choice Title", texts::Get("menu.ending.question"),
                {Anchor::Center, {0, -160}, {700, 50}}, 36);
  GameObject* show = gui::AddPanel(&root, "Ending Show Panel", {Anchor::Stretch, {0, 0}, {0, 0}}, Color{0, 0, 0, 0.9f});
  show->AddComponent<gui::FocusScope>()->priority = 21;
  // Centres of the buttons: -180, then 180 after the step of 360. At 320 wide they span -340 to
  // -20 and 20 to 340, a gap of 40 around the middle.
  float x = -180;
  for (const EndingText& e : kEndings) {
    EndingManager::Ending ending;
    ending.name = texts::Get(e.nameKey);
    ending.EndingID = e.id;
    ending.button =
        RefTo(gui::AddButton(choice, std::string(e.id) + " Button", ending.name, {Anchor::Center, {x, 0}, {320, 64}}));
    GameObject* image = gui::AddNode(show, std::string(e.id) + " Image", {Anchor::Center, {0, -60}, {760, 300}});
    gui::Image* art = gui::AddImage(image, std::string(e.id) + " Art", {Anchor::Stretch, {0, 0}, {0, 0}},
                                    Color::Hex(e.colour).WithAlpha(0.25f));
    art->cornerRadius = 20;
    gui::Label* words = gui::AddLabel(image, std::string(e.id) + " Text", texts::Get(e.textKey),
                                      {Anchor::Stretch, {0, 0}, {-60, -60}}, 24);
    words->wrap = true;
    ending.EndingImage = RefTo(image);
    // The vector takes a copy, so every field has to be set before this line.
    manager->Endings.push_back(ending);
    x += 360;
  }
  manager->acceptEndingButton = RefTo(gui::AddButton(show, "Ending Accept Button", texts::Get("menu.ending.accept"),
                                                     {Anchor::Center, {0, 180}, {240, 60}}));
  manager->choicePanel = RefTo(choice);
  manager->endingShowPanel = RefTo(show);
}
}  // namespace

void RegisterEndingManager() {
  Components::Register<EndingManager>();
  Templates::Register(EndingManager::kTemplate, [](GameObject& root) { BuildEndingManager(root); });
}

}  // namespace rf
