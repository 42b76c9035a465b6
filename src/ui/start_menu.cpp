/*
 * Runs the main menu from the moment its scene starts until a run is loaded. Start turns the tuned
 * object names into handles, connects the buttons to their handlers and builds the chapter list;
 * the wiring reads the handles, so the lookup has to come first. Picking an entry swaps the
 * decoration and title and sets the play button and the game mode together, and starting a chapter
 * stores it and delays the scene load. A Back press is answered by the panel that LateUpdate
 * recorded in the frame before, so one press makes one step.
 */
#include "ui/start_menu.h"

#include <iterator>
#include <string>

#include "common/pref_keys.h"
#include "common/texts.h"
#include "online/server_connection.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/display.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "platform/url.h"
#include "run/chapter_manager.h"
#include "run/run_opening.h"
#include "run/scene_loader.h"
#include "ui/audio_manager.h"
#include "ui/game_state.h"
#include "ui/register_menu.h"
#include "ui/ui_effects.h"

namespace rf {
namespace {
using namespace prefs;

// Takes null, so optional objects can be passed unchecked, and leaves an object alone when its own
// flag already has the wanted value.
void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
// Looks at the whole parent chain: an object that is switched on under a hidden parent does not
// count as shown.
bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
// Shown and taking input: a panel fading out of a switch is no longer in front.
bool InFront(const Ref<GameObject>& o) {
  if (!Shown(o)) return false;
  auto* g = o->GetComponent<gui::CanvasGroup>();
  // A panel without a CanvasGroup has no input flags to look at, so being shown is enough for it.
  return !g || (g->interactable && g->blocksRaycasts);
}

// Null passes through, so the result of a failed lookup can be handed straight in and the caller
// tests just once.
gui::Button* ButtonOn(GameObject* o) { return o ? o->GetComponent<gui::Button>() : nullptr; }

// Locks or unlocks a main-menu entry: through its ButtonController when it
// has one (which also stops the press animation), else the button itself.
void SetEntryInteractable(GameObject* o, bool on) {
  if (!o) return;
  if (auto* c = o->GetComponent<ButtonController>())
    c->SetIntract(on);
  else if (auto* b = o->GetComponent<gui::Button>())
    b->interactable = on;
}

void DestroyChildren(GameObject* parent) {
  if (!parent) return;
  // Children already on their way out are skipped, so clearing the same parent again before they
  // are gone does not destroy them twice.
  for (GameObject* c : parent->children())
    if (!c->destroying()) Destroy(c);
}

// The first label at or below `o` (a chapter button's caption).
gui::Label* LabelIn(GameObject* o) {
  // The object's own label wins, then its children are searched depth first in their order. Unlike
  // the helpers above, this one needs a non-null object.
  if (auto* l = o->GetComponent<gui::Label>()) return l;
  for (GameObject* c : o->children())
    if (auto* l = LabelIn(c)) return l;
  return nullptr;
}
}  // namespace

void StartMenu::Screen::Tune(Tuner& t) { t("button", button)("panel", panel); }
void StartMenu::Link::Tune(Tuner& t) { t("button", button)("address", address); }

void StartMenu::Tune(Tuner& t) {
  t("StartButton", StartButton)("StartChapterButton", StartChapterButton)("leaderboardButton", leaderboardButton);
  t("optionButton", optionButton)("gunShopButton", gunShopButton)("talentButton", talentButton)("collectionButton",
                                                                                                collectionButton);
  t("buttonIcons", buttonIcons)("iconDeactiveColor", iconDeactiveColor)("backgroundAnimator", backgroundAnimator);
  t("startAnimeDuration", startAnimeDuration, Range{0, 60})("musicVolumeLerpSpeed", musicVolumeLerpSpeed,
                                                            Range{0, 1000});
  t("startPanel", startPanel)("chapterPanel", chapterPanel)("registerPanel", registerPanel)("leaderBoardPanel",
                                                                                            leaderBoardPanel);
  t("startMenuEnvironment", startMenuEnvironment)("leaderBoardEnvironment", leaderBoardEnvironment);
  t("chapterSelectButtonPrefab", chapterSelectButtonPrefab)("chapterButtonsParent", chapterButtonsParent);
  t("chapterThemeParent", chapterThemeParent)("chapterinfoNameText", chapterinfoNameText);
  t("playIcon", playIcon)("lockIcon", lockIcon)("errorPopup", errorPopup)("cheatOn", cheatOn);
  t("setComingSoon", setComingSoon)("comingSoonObj", comingSoonObj)("comingSoonHeaderName", comingSoonHeaderName);
  texts::TuneText(t, "comingSoonHeaderNameKey", comingSoonHeaderNameKey, comingSoonHeaderName);
  t("setInfinityWar", setInfinityWar)("infinityWarButton", infinityWarButton)("InfinityWarThemObj", InfinityWarThemObj);
  t("InfinityWarHeaderName", InfinityWarHeaderName)("InfinityWarInfoButton", InfinityWarInfoButton)(
      "infinityWarInfoPopup", infinityWarInfoPopup);
  t("crystalNumberTexts", crystalNumberTexts)("crystalFlowerNumberTexts", crystalFlowerNumberTexts);
  t("screens", screens)("links", links)("quitButton", quitButton)("quitPanel", quitPanel)("chapterBackButton",
                                                                                          chapterBackButton);
}

void StartMenu::Awake() {
  // OnClickStartChapter passes this same name to Invoke, so the two strings have to stay equal or
  // the delayed scene load finds no operation.
  BindOperation("StartSceneLoad", [this] { StartSceneLoad(); });
}

// An empty name means the part is not used and gives null without a search. Hidden objects are
// found too, which matters because most panels are switched off at some time.
GameObject* StartMenu::Optional(const std::string& name) { return name.empty() ? nullptr : scene().Find(name, true); }

// Notes a missing object instead of throwing at once, so that FindParts can report everything in
// one error. An empty name counts as missing here, since the lookup goes through Optional.
GameObject* StartMenu::Required(const std::string& name, const char* field) {
  GameObject* o = Optional(name);
  if (!o) problems_.push_back(where_ + ": StartMenu." + field + ": no object \"" + name + "\" in the scene");
  return o;
}

// Fills the handles that the rest of the class works with and checks the content on the way.
// Problems are collected and thrown together at the end: a missing start panel and a missing
// chapter button template give one ContentError with two lines.
void StartMenu::FindParts() {
  // Set before the first Required call, because each message begins with it. The object's name is
  // the fallback; a template of the same name that knows its own origin gives the better text.
  where_ = "the start menu (\"" + gameObject().name() + "\")";
  if (Templates::Exists(gameObject().name())) {
    const Template& tmpl = Templates::Get(gameObject().name());
    if (!tmpl.where.empty()) where_ = tmpl.where;
  }
  transition_ = RefTo(&PanelTransition::Of(scene()));
  startPanel_ = RefTo(Required(startPanel, "startPanel"));
  chapterPanel_ = RefTo(Required(chapterPanel, "chapterPanel"));
  registerPanel_ = RefTo(Optional(registerPanel));
  leaderBoardPanel_ = RefTo(Optional(leaderBoardPanel));
  startEnvironment_ = RefTo(Optional(startMenuEnvironment));
  leaderBoardEnvironment_ = RefTo(Optional(leaderBoardEnvironment));
  chapterButtonsParent_ = RefTo(Required(chapterButtonsParent, "chapterButtonsParent"));
  chapterThemeParent_ = RefTo(Optional(chapterThemeParent));
  playIcon_ = RefTo(Optional(playIcon));
  lockIcon_ = RefTo(Optional(lockIcon));
  infinityInfo_ = RefTo(Optional(InfinityWarInfoButton));
  quitPanel_ = RefTo(Optional(quitPanel));
  if (GameObject* title = Required(chapterinfoNameText, "chapterinfoNameText")) {
    chapterTitle_ = RefTo(title->GetComponent<gui::Label>());
    if (!chapterTitle_)
      problems_.push_back(where_ + ": StartMenu.chapterinfoNameText: \"" + title->name() + "\" has no Label");
  }
  // These two must exist and also carry a Button. A missing object is reported by Required alone,
  // so the second message appears just for an object that was found without one.
  for (auto [name, field] : {std::pair{&StartButton, "StartButton"}, {&StartChapterButton, "StartChapterButton"}}) {
    GameObject* o = Required(*name, field);
    if (o && !ButtonOn(o)) problems_.push_back(where_ + ": StartMenu." + field + ": \"" + *name + "\" has no Button");
  }
  // Optional is enough here: the loop above has already noted a missing button, and Required would
  // list it a second time.
  startChapter_ = RefTo(ButtonOn(Optional(StartChapterButton)));
  // Checked now because BuildChapterPanel makes its buttons from this template without a test of
  // its own.
  if (!Templates::Exists(chapterSelectButtonPrefab))
    problems_.push_back(where_ + ": StartMenu.chapterSelectButtonPrefab: no template \"" + chapterSelectButtonPrefab +
                        "\"");
  if (!problems_.empty()) {
    std::string message;
    for (auto& p : problems_) message += (message.empty() ? "" : "\n") + p;
    throw ContentError(message);
  }
}

// Menu start: find the parts, wire the buttons, chapter play by default,
// the menu music, the start panel in front, the chapter list, then what a
// first-time player may do and the banked counters.
void StartMenu::Start() {
  // Throws when required content is missing, so nothing below runs on a half-found scene.
  FindParts();
  WireButtons();
  ChapterManager& catalogue = ChapterManager::Instance();
  // Clears the endless mode that an earlier visit to the menu may have left set in the shared
  // catalogue.
  catalogue.SetInfinityGame(false);
  if (AudioManager* audio = AudioManager::Instance.get()) {
    audio->StartMenuMusic();
    audio->SetMusicPitch(1, 0.5f);
  }
  transition_->ActivateTransition(5, chapterPanel_.get(), startPanel_.get(), true, true);
  Show(quitPanel_.get(), false);
  BuildChapterPanel();
  if (GameState::ActivateLeaderboardInMenu) {
    // Cleared before the screen opens, so the request works once and the next menu start shows the
    // start panel as usual.
    GameState::ActivateLeaderboardInMenu = false;
    OnClickLeaderboardButton();
  }
  if (cheatOn) {
    // Written ahead of ShowCounters, so the labels already show 100000 and 1000 in this start.
    PlayerPrefs::SetInt(kCrystalNumber, 100000);
    PlayerPrefs::SetInt(kCrystalFlowerNumber, 1000);
  }
  MenuCondition();
  ShowCounters();
}

void StartMenu::WireButtons() {
  // The handlers hold a handle to the menu and test it on each click, so a button that outlives
  // the menu does nothing.
  Ref<StartMenu> self(this);
  // Connects a named button to a member function. A name that is empty, not in the scene or
  // without a Button is skipped, which lets a scene leave out optional buttons.
  auto wire = [&](const std::string& name, void (StartMenu::*handler)()) {
    if (gui::Button* b = ButtonOn(Optional(name)))
      b->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  wire(StartButton, &StartMenu::OnClickStart);
  wire(StartChapterButton, &StartMenu::OnClickStartChapter);
  wire(leaderboardButton, &StartMenu::OnClickLeaderboardButton);
  wire(chapterBackButton, &StartMenu::OnClickBack);
  wire(quitButton, &StartMenu::OnClickQuit);
  if (setInfinityWar) wire(infinityWarButton, &StartMenu::OnClickInfinityWar);
  Show(Optional(infinityWarButton), setInfinityWar);
  // The leaderboard's way in exists once one of its screens does.
  Show(Optional(leaderboardButton), registerPanel_ || leaderBoardPanel_);
  // Quitting needs both a desktop and the question panel; OnClickQuit tests the same two things,
  // because the Back key reaches it without this button.
  Show(Optional(quitButton), !Display::IsPhone() && quitPanel_);
  if (gui::Button* info = ButtonOn(infinityInfo_.get()))
    if (GameObject* popup = Optional(infinityWarInfoPopup))
      info->onClick.Add([p = RefTo(popup)] {
        if (!p) return;
        if (auto* pop = p->GetComponent<PopUpScreen>()) pop->ActivatePopup(4);
      });
  // Panels are looked up once, here. One that is created in the scene afterwards does not bring
  // its button back until the menu starts again.
  for (const Screen& s : screens) {
    GameObject* button = Optional(s.button);
    GameObject* panel = Optional(s.panel);
    Show(button, panel != nullptr);
    if (gui::Button* b = ButtonOn(button); b && panel)
      b->onClick.Add([self, p = RefTo(panel)] {
        if (self && p) self->OpenScreen(p.get());
      });
  }
  // The address is copied into the handler, so a click does not depend on the list of links
  // staying as it is.
  for (const Link& l : links)
    if (gui::Button* b = ButtonOn(Optional(l.button))) b->onClick.Add([address = l.address] { Url::Open(address); });
}

void StartMenu::OpenScreen(GameObject* panel) {
  transition_->ActivateTransition(5, startPanel_.get(), panel, true, false);
}

// Builds the list from nothing each time: old buttons and their handles go first, since the count
// of handles also decides the number keys.
void StartMenu::BuildChapterPanel() {
  DestroyChildren(chapterButtonsParent_.get());
  chapterButtons_.clear();
  ChapterManager& catalogue = ChapterManager::Instance();
  Ref<StartMenu> self(this);
  auto addButton = [&](const std::string& caption, std::function<void()> onClick) {
    GameObject* o = Templates::Instantiate(chapterSelectButtonPrefab, {0, 0}, 0, chapterButtonsParent_.get());
    if (gui::Label* l = LabelIn(o)) l->text = caption;
    if (gui::Button* b = ButtonOn(o)) {
      b->onClick.Add(std::move(onClick));
      // The first four entries answer the number keys.
      static constexpr Key kNumbers[] = {Key::Choice1, Key::Choice2, Key::Choice3, Key::Choice4};
      // The count is read before the new button is added, so the first button gets index 0 and
      // Choice1. With three playable chapters the coming-soon entry gets Choice4, and a fifth
      // button gets no key.
      if (chapterButtons_.size() < std::size(kNumbers)) b->hotkey = kNumbers[chapterButtons_.size()];
    }
    chapterButtons_.push_back(RefTo(o));
  };
  for (const Chapter& chapter : catalogue.Chapters) {
    if (chapter.TestChapter) continue;
    // The handler keeps a pointer into the catalogue, as does currentChapter after a selection.
    // The chapter list must therefore not be rebuilt or resized while this menu is alive.
    const Chapter* c = &chapter;
    addButton(chapter.PersianName, [self, c] {
      if (self) self->OnSelectChapter(*c);
    });
  }
  // Selecting at once gives the title, the decoration and the play button a state before the first
  // click. With an empty catalogue currentChapter stays null, and OnClickStartChapter then refuses
  // to start.
  if (!catalogue.Chapters.empty()) OnSelectChapter(catalogue.Chapters.front());
  if (setComingSoon)
    addButton(comingSoonHeaderName, [self] {
      if (self) self->OnClickComingSoon();
    });
}

// The old decoration goes even when the new template name is empty, so an entry without a theme
// shows none instead of the previous entry's. The title changes whether or not there is a
// decoration parent.
void StartMenu::ReplaceDecoration(const std::string& templ, const std::string& title) {
  DestroyChildren(chapterThemeParent_.get());
  if (!templ.empty() && chapterThemeParent_) Templates::Instantiate(templ, {0, 0}, 0, chapterThemeParent_.get());
  if (chapterTitle_) chapterTitle_->text = title;
}

// A locked chapter can be selected and looked at as well; its theme and title appear, but the play
// button is disabled and the lock icon is shown.
void StartMenu::OnSelectChapter(const Chapter& chapter) {
  currentChapter = &chapter;
  ReplaceDecoration(chapter.ChapterTheme, chapter.PersianName);
  SetChapterPlayButtonPlayableAndMode(ChapterManager::Instance().IsChapterUnlocked(chapter), false);
}

// The endless mode opens once the gameplay tutorial is passed. currentChapter keeps the last
// chapter picked, and OnClickStartChapter still needs it and stores it; the mode itself travels
// through SetInfinityGame.
void StartMenu::OnClickInfinityWar() {
  ReplaceDecoration(InfinityWarThemObj, InfinityWarHeaderName);
  SetChapterPlayButtonPlayableAndMode(PlayerPrefs::GetInt(kGameplayTutorialPassed) != 0, true);
}

void StartMenu::OnClickComingSoon() {
  ReplaceDecoration(comingSoonObj, comingSoonHeaderName);
  // There is nothing to start here, so the play button is hidden. The next chapter or endless
  // selection shows it again through SetChapterPlayButtonPlayableAndMode.
  if (startChapter_) Show(&startChapter_->gameObject(), false);
}

// Sets the play button, the two icons, the info button and the catalogue's mode in one go, so that
// they agree. For a player new to the endless mode (false, true) this gives a disabled button, the
// lock icon, the info button and the endless mode set.
void StartMenu::SetChapterPlayButtonPlayableAndMode(bool playable, bool isInfinityWar) {
  if (startChapter_) {
    Show(&startChapter_->gameObject(), true);
    startChapter_->interactable = playable;
  }
  Show(playIcon_.get(), playable);
  Show(lockIcon_.get(), !playable);
  Show(infinityInfo_.get(), isInfinityWar);
  ChapterManager::Instance().SetInfinityGame(isInfinityWar);
}

void StartMenu::OnClickStart() {
  transition_->ActivateTransition(3, startPanel_.get(), chapterPanel_.get(), true, false);
}

void StartMenu::OnClickBack() {
  transition_->ActivateTransition(3, chapterPanel_.get(), startPanel_.get(), true, false);
}

// The run starts once: the backdrop plays its start, the chapter is stored,
// the music fades out and the gameplay scene loads after the start animation.
void StartMenu::OnClickStartChapter() {
  // loading_ is never reset here, so a second click during the start animation cannot schedule
  // another load; it also makes Update ignore Back. The interactable test covers calls that do not
  // come from a click.
  if (loading_ || !currentChapter || (startChapter_ && !startChapter_->interactable)) return;
  loading_ = true;
  if (GameObject* o = Optional(backgroundAnimator))
    if (auto* animator = o->GetComponent<Animator>()) animator->SetTrigger("StartGame");
  ChapterManager& catalogue = ChapterManager::Instance();
  // Stored ahead of the delayed load, so the choice is in the catalogue by the time the gameplay
  // scene comes up.
  catalogue.SetCurrentChapter(catalogue.GetChapterIndex(*currentChapter));
  Invoke("StartSceneLoad", startAnimeDuration);
  if (AudioManager* audio = AudioManager::Instance.get())
    audio->SetMusicVolume(audio->GetCurrentMusicVolume(), 0, musicVolumeLerpSpeed);
}

void StartMenu::StartSceneLoad() { SceneLoader::Load("GamePlay", 1); }

// Without the internet the error popup says so. The registered player goes
// to the leaderboard, which submits the stored best score and loads both
// lists; anyone else goes to the register screen.
void StartMenu::OnClickLeaderboardButton() {
  if (!ServerConnection::IsConnected()) {
    if (GameObject* o = Optional(errorPopup))
      if (auto* popup = o->GetComponent<PopUpScreen>()) popup->ActivatePopup(3);
    return;
  }
  bool registered = !PlayerPrefs::GetString(kPlayerNumberPhone).empty();
  // A registered player gets the leaderboard, anyone else the register panel. When the chosen
  // panel is missing the leaderboard stands in, so an unregistered player in a scene with just
  // that panel still sees it; with neither, nothing happens.
  GameObject* target = registered && leaderBoardPanel_ ? leaderBoardPanel_.get() : registerPanel_.get();
  if (!target) target = leaderBoardPanel_.get();
  if (!target) return;
  if (target == leaderBoardPanel_.get())
    if (auto* menu = scene().FindObjectOfType<RegisterMenu>(true)) menu->RegisterComplete(false);
  // The panels are passed with the start panel first, the environments with the leaderboard's
  // first. Both environments are optional and may be null.
  transition_->ActivateTransition(2, startPanel_.get(), target, true, true, leaderBoardEnvironment_.get(),
                                  startEnvironment_.get());
}

void StartMenu::OnClickQuit() {
  if (Display::IsPhone() || !quitPanel_) return;
  auto* accept = quitPanel_->GetComponent<AcceptionPanel>();
  // Tested before the panel is shown: without an AcceptionPanel no answer could close the question
  // again.
  if (!accept) return;
  Show(quitPanel_.get(), true);
  Ref<GameObject> panel = quitPanel_;
  // Yes sets a request flag on the input and leaves the panel open; no just hides it. The second
  // handler holds its own handle to the panel and needs nothing from the menu.
  accept->Acception([] { Input::Current().quitRequested = true; },
                    [panel] {
                      if (panel) panel->SetActive(false);
                    });
}

// The start button is left out on purpose of the list, so a first-time player can still begin a
// run. Nothing in this class unlocks the entries again; a later menu start simply does not lock
// them.
void StartMenu::LockMainEntries() {
  for (const std::string* name : {&optionButton, &talentButton, &gunShopButton, &collectionButton, &leaderboardButton})
    SetEntryInteractable(Optional(*name), false);
  for (const std::string& name : buttonIcons)
    if (GameObject* o = Optional(name))
      if (auto* image = o->GetComponent<gui::Image>()) image->color = iconDeactiveColor;
}

// Three stages, read from the stored flags: gameplay tutorial not passed locks the entries, passed
// without the menu tutorial starts its pages, and both passed changes nothing.
void StartMenu::MenuCondition() {
  if (PlayerPrefs::GetInt(kGameplayTutorialPassed) == 0) {
    LockMainEntries();
    return;
  }
  if (PlayerPrefs::GetInt(kMenuTutorialPassed) != 0) return;
  // The menu's tutorial pages, when the scene has a tutorial presenter;
  // without one the step waits for a later start that has it.
  ITutorialManager* tutorial = scene().FindObjectOfType<ITutorialManager>(true);
  if (!tutorial) return;
  Ref<StartMenu> self(this);
  // The flag is stored in the callback and not here, so pages that never reach it come up again at
  // the next menu start. The presenter is looked up afresh there, since the pointer from this call
  // may be stale by then.
  tutorial->StartTutorials("menuTutorial", [self] {
    if (!self) return;
    PlayerPrefs::SetInt(kMenuTutorialPassed, 1);
    if (ITutorialManager* t = self->scene().FindObjectOfType<ITutorialManager>(true)) t->FadePanel();
  });
}

void StartMenu::ShowCounters() {
  SetCrystalNumber();
  SetCrystalFlowerNumber();
}

// Reads the store each time, so a caller changes the bank first and then calls this; TalentMenu
// does so after a purchase. Names without an object or a label are skipped.
void StartMenu::SetCrystalNumber() {
  std::string crystals = std::to_string(PlayerPrefs::GetInt(kCrystalNumber));
  for (const std::string& name : crystalNumberTexts)
    if (GameObject* o = Optional(name))
      if (auto* l = o->GetComponent<gui::Label>()) l->text = crystals;
}

void StartMenu::SetCrystalFlowerNumber() {
  std::string flowers = std::to_string(PlayerPrefs::GetInt(kCrystalFlowerNumber));
  for (const std::string& name : crystalFlowerNumberTexts)
    if (GameObject* o = Optional(name))
      if (auto* l = o->GetComponent<gui::Label>()) l->text = flowers;
}

// Back: from the chapter panel to the start panel; on the start panel (on a
// desktop) it asks whether to quit; with that question open it cancels it.
void StartMenu::Update() {
  // A Back the toolkit took (closing a drop-down list) is not the screen's.
  if (!Input::GetKeyDown(Key::Back) || loading_ || gui::KeyUsed(scene().engine(), Key::Back)) return;
  // front_ still holds the state from the end of the last frame. A Back that leaves the chapter
  // panel therefore cannot also open the quit question in the same frame.
  switch (front_) {
    case Front::Chapter:
      OnClickBack();
      break;
    case Front::Start:
      OnClickQuit();
      break;
    case Front::Quit:
      Show(quitPanel_.get(), false);
      break;
    case Front::None:
      break;
  }
}

void StartMenu::LateUpdate() {
  // The order is the priority. Opening the quit question does not hide the start panel, so the
  // question has to be tested first or Back would ask again instead of cancelling.
  if (InFront(quitPanel_))
    front_ = Front::Quit;
  else if (InFront(chapterPanel_))
    front_ = Front::Chapter;
  else if (InFront(startPanel_))
    front_ = Front::Start;
  else
    front_ = Front::None;
}

}  // namespace rf
