/*
 * Runs the pause screen: it asks for the pause, shows the panel, lists the taken upgrades and
 * gives the details of a chosen one. TryPause only asks the GameManager; the panel counts as open
 * after FadeIn, and Resume and Home are the ways out. RefreshMenu makes one icon per shown level,
 * and a click on it comes back through PauseMenuUpgradeHplder to OnClickUpgrade. When focus is
 * lost and no pause is possible, OnFocus stops time itself and later restores it. The focus
 * handler reaches the menu through the shared focusOwner_.
 */
#include "ui/pause_menu.h"

#include <algorithm>

#include "common/audio_player.h"
#include "loadout/memoricall_icon.h"
#include "platform/display.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "platform/widget_finder.h"
#include "player/player.h"
#include "player/upgrade.h"
#include "player/upgrade_icon_view.h"
#include "player/upgrade_manager.h"
#include "run/game_manager.h"
#include "ui/ui_effects.h"

namespace rf {

// ---- One upgrade icon.

void PauseMenuUpgradeHplder::Setup(PauseMenu& menu, Upgrade& u, int index) {
  pauseMenu = &menu;
  upgrade = &u;
  levelIndex = index;
  // References already set are kept and searched for only when empty, so Setup can be called again
  // with another upgrade or level.
  if (!btn) btn = GetComponent<gui::Button>();
  if (!Icon) Icon = gameObject().GetComponentInChildren<UpgradeIconView>(true);
  if (const UpgradeLevel* level = Level())
    if (UpgradeIconView* view = Icon.get()) view->icon = level->Icon;
  // listening_ keeps a repeated Setup from adding a second handler, which would make one click
  // count twice.
  if (gui::Button* b = btn.get(); b && !listening_) {
    b->onClick.Add(this, [this] { OnClick(); });
    listening_ = true;
  }
}

// Looked up anew on each call from the handle and the index. The result is null when the upgrade
// is gone or the index is out of range: with 3 levels, 0 to 2 are valid.
const UpgradeLevel* PauseMenuUpgradeHplder::Level() const {
  Upgrade* u = upgrade.get();
  if (!u || levelIndex < 0 || levelIndex >= static_cast<int>(u->upgradeLevels.size())) return nullptr;
  return &u->upgradeLevels[levelIndex];
}

void PauseMenuUpgradeHplder::OnClick() {
  const UpgradeLevel* level = Level();
  if (PauseMenu* menu = pauseMenu.get(); menu && level) menu->OnClickUpgrade(*level);
}

// ---- The menu.

void PauseMenu::Tune(Tuner& t) {
  t("pausePanel", pausePanel)("upgradeInfoHolderPrefab", upgradeInfoHolderPrefab)(
      "upgradesHolderParent", upgradesHolderParent)("resumeBtn", resumeBtn)("homeBtn", homeBtn)(
      "panelContent", panelContent)("NoInfoText", NoInfoText)("iconHeader", iconHeader)(
      "memoricallIconHeader", memoricallIconHeader)("upgradeTitle", upgradeTitle)("memoricallTitle", memoricallTitle)(
      "elementName", elementName)("effectTextPrefab", effectTextPrefab)(
      "effectMemoricallTextPrefab", effectMemoricallTextPrefab)("effectsParent", effectsParent)(
      "badEffectColor", badEffectColor)("noUpgradeAquairedText", noUpgradeAquairedText)(
      "bigTextLineHeight", bigTextLineHeight, Range{1, 1000});
}

void PauseMenu::Wire() {
  if (wired_) return;
  WidgetFinder find(gameObject(), kTemplate);
  w_.panel = find.Object("pausePanel", pausePanel);
  w_.holderParent = find.Object("upgradesHolderParent", upgradesHolderParent);
  w_.resume = find.Widget<gui::Button>("resumeBtn", resumeBtn);
  w_.home = find.Widget<gui::Button>("homeBtn", homeBtn);
  w_.content = find.Object("panelContent", panelContent);
  w_.noInfo = find.Object("NoInfoText", NoInfoText);
  w_.icon = find.Widget<UpgradeIconView>("iconHeader", iconHeader);
  w_.memoricallIcon = find.Widget<MemoricallIconView>("memoricallIconHeader", memoricallIconHeader);
  w_.upgradeTitle = find.Object("upgradeTitle", upgradeTitle);
  w_.memoricallTitle = find.Object("memoricallTitle", memoricallTitle);
  w_.name = find.Widget<gui::Label>("elementName", elementName);
  w_.effects = find.Object("effectsParent", effectsParent);
  w_.noUpgrade = find.Object("noUpgradeAquairedText", noUpgradeAquairedText);
  // These three are made later by name, so no reference is kept; they are only included in the
  // check that follows.
  find.TemplateNamed("upgradeInfoHolderPrefab", upgradeInfoHolderPrefab);
  find.TemplateNamed("effectTextPrefab", effectTextPrefab);
  find.TemplateNamed("effectMemoricallTextPrefab", effectMemoricallTextPrefab);
  find.ThrowIfMissing();
  // Reached only if nothing was missing, so the rest of the class can use the required widgets
  // without testing them.
  wired_ = true;
}

void PauseMenu::Start() {
  Wire();
  run_ = scene().FindObjectOfType<GameManager>(true);
  w_.resume->onClick.Add(this, [this] { Resume(); });
  w_.home->onClick.Add(this, [this] { Home(); });
  // A lost focus pauses through the menu (the backend would only stop time).
  focusOwner_ = this;
  // The handler captures nothing and goes through focusOwner_, so once a newer menu has started,
  // focus changes go to that one.
  Display::SetFocusHandler([](bool focused) {
    if (focusOwner_) focusOwner_->OnFocus(focused);
  });
}

void PauseMenu::OnDestroy() {
  // The handler goes with the menu that set it (a newer menu keeps its own).
  if (focusOwner_ != this) return;
  focusOwner_ = nullptr;
  Display::SetFocusHandler(nullptr);
}

GameManager* PauseMenu::Run() {
  // Searched for again while empty, so a manager created after Start is still found.
  if (!run_) run_ = scene().FindObjectOfType<GameManager>(true);
  return run_.get();
}

bool PauseMenu::IsOpen() const {
  GameObject* panel = w_.panel.get();
  // Both parts are needed: open_ drops the moment a fade-out begins, while the panel may still be
  // active, and an inactive panel isn't open whatever the flag says.
  return open_ && panel && panel->activeSelf();
}

void PauseMenu::TryPause() {
  // Nothing is shown from here: the request goes to the GameManager, so callers must ask IsOpen
  // afterwards to learn whether the pause took place.
  if (IsOpen() || !pauseButtonInteractable_) return;
  if (GameManager* run = Run()) run->OnClickPausMenu();
}

void PauseMenu::Update() {
  const InputState& in = Input::Current();
  if (IsOpen()) {
    // Esc is both keys: one press resumes once. A Back the toolkit took is not the menu's.
    bool back = in.Pressed(Key::Back) && !gui::KeyUsed(scene().engine(), Key::Back);
    if (in.Pressed(Key::Pause) || back) Resume();
    // Leaves even after a resume; otherwise the same key press would reach the check below and
    // pause again.
    return;
  }
  // A replayed lost focus comes through the input (the live one through the handler as well).
  if (in.Pressed(Key::Pause) || in.focusLost) TryPause();
}

void PauseMenu::OnFocus(bool focused) {
  if (!focused) {
    TryPause();
    // No pause possible now (the player is dying, say): time stops until the focus returns.
    if (!IsOpen() && Time::timeScale() > 0) {
      // The scale is kept so that a slowed game, at 0.5 say, returns to 0.5 and not to 1. The test
      // for a scale above 0 stops a second loss of focus from saving the 0 set here.
      savedTimeScale_ = Time::timeScale();
      Time::SetTimeScale(0);
      timeStoppedForFocus_ = true;
    }
    return;
  }
  // Restored only if time is still stopped: a scale set by something else in the meantime is left
  // alone.
  if (timeStoppedForFocus_ && Time::timeScale() == 0) Time::SetTimeScale(savedTimeScale_);
  timeStoppedForFocus_ = false;
}

void PauseMenu::FadeIn(float speed, float alpha) {
  // The widgets may not have been looked up yet if this is called before Start.
  Wire();
  open_ = true;
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(speed, w_.panel.get(), alpha, true, true);
}

void PauseMenu::FadeOut() {
  // Dropped before the fade has finished, so further presses of resume or home during it are
  // ignored.
  open_ = false;
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(5, w_.panel.get(), 0, false, true);
}

void PauseMenu::RefreshMenu() {
  Wire();
  GameObject* parent = w_.holderParent.get();
  // The old icons are removed first, or each refresh would add the whole list again.
  for (GameObject* child : parent->children()) Destroy(child);
  // No upgrade manager is treated like an empty list: the "no upgrade" text shows and no icon is
  // made.
  const std::vector<Upgrade*>* taken =
      UpgradeManager::HasInstance() ? &UpgradeManager::Instance().GetAquiredUpgrades() : nullptr;
  w_.noUpgrade->SetActive(!taken || taken->empty());
  // No upgrade is chosen after a refresh, so the details are hidden and the hint shown instead.
  w_.content->SetActive(false);
  w_.noInfo->SetActive(true);
  if (!taken) return;
  for (Upgrade* u : *taken) {
    // A public upgrade gets one icon, another gets one per level reached, and neither more than it
    // has levels. Level 3 of 5 gives the indices 0, 1 and 2; a public upgrade without levels gives
    // none.
    int levels =
        std::min(u->IsPublicUpgrade ? 1 : u->GetCurrentUpgradeLevelNumber(), static_cast<int>(u->upgradeLevels.size()));
    for (int i = 0; i < levels; ++i) {
      GameObject* o = Templates::Instantiate(upgradeInfoHolderPrefab, {0, 0}, 0, parent, &scene());
      auto* holder = o->GetComponent<PauseMenuUpgradeHplder>();
      // A template without the component still works, as it is added here.
      if (!holder) holder = o->AddComponent<PauseMenuUpgradeHplder>();
      holder->Setup(*this, *u, i);
    }
  }
}

void PauseMenu::ShowDetails(bool upgrade) {
  w_.content->SetActive(true);
  w_.noInfo->SetActive(false);
  w_.upgradeTitle->SetActive(upgrade);
  w_.memoricallTitle->SetActive(!upgrade);
  w_.icon->gameObject().SetActive(upgrade);
  w_.memoricallIcon->gameObject().SetActive(!upgrade);
  // The lines of the element shown before go now, so callers must add theirs after ShowDetails.
  ClearEffects();
}

void PauseMenu::ClearEffects() {
  for (GameObject* child : w_.effects->children()) Destroy(child);
}

void PauseMenu::AddEffectLine(const std::string& templateName, const std::string& text, const Color* color,
                              bool bigText) {
  GameObject* o = Templates::Instantiate(templateName, {0, 0}, 0, w_.effects.get(), &scene());
  auto* label = o->GetComponentInChildren<gui::Label>(true);
  // Without a label the new object stays in the list but carries no text.
  if (!label) return;
  label->text = text;
  // A null colour keeps the one from the template.
  if (color) label->color = *color;
  if (bigText) {
    // Long lines wrap in a taller line.
    label->wrap = true;
    // The line only ever grows: at a bigTextLineHeight of 60, a height of 30 becomes 60 and one of
    // 80 stays.
    if (auto* rt = o->GetComponent<gui::RectTransform>())
      rt->sizeDelta.y = std::max(rt->sizeDelta.y, bigTextLineHeight);
  }
}

void PauseMenu::OnClickUpgrade(const UpgradeLevel& level) {
  Wire();
  ShowDetails(true);
  w_.icon->icon = level.Icon;
  w_.name->text = level.name;
  for (const EffectsDescription& e : level.EffectsDescriptions)
    AddEffectLine(effectTextPrefab, e.Effect, e.BadEffect ? &badEffectColor : nullptr, e.BigText);
}

void PauseMenu::OnClickMemoricall(Memoricall* memo) {
  if (!memo) return;
  Wire();
  // Comes before ShowDetails because RefreshMenu hides the details, so a refresh caused by the
  // pause must not follow them. If the menu is already open, this does nothing.
  TryPause();
  ShowDetails(false);
  w_.memoricallIcon->memoricallIcon = IconOf(*memo);
  w_.name->text = memo->memoricallName;
  for (const std::string& line : memo->memoricallEffects)
    AddEffectLine(effectMemoricallTextPrefab, line, nullptr, false);
}

void PauseMenu::Resume() {
  // Without this, a press during the fade-out would force the time scale to 1 again.
  if (!IsOpen()) return;
  FadeOut();
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicPitch(1, 0.5f);
  // Always 1, not the scale from before the pause, unlike the restore in OnFocus.
  Time::SetTimeScale(1);
}

void PauseMenu::Home() {
  if (!IsOpen()) return;
  FadeOut();
  // The run ends as a death: the death sequence, then the result.
  if (auto* run = scene().FindObjectOfType<GameManager>(true)) run->abandoned = true;
  // `abandoned` is set before this call, so code that runs during the death can already see it.
  if (Player* player = scene().FindObjectOfType<Player>(true)) player->PlayerDeath();
  // Time has to run again, or parts of the death sequence on scaled time would stand still.
  Time::SetTimeScale(1);
}

}  // namespace rf
