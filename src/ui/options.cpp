/*
 * Keeps the settings controls, the stored preferences and the running game in step. Start finds
 * the controls, connects their handlers, fills the language list and lets Initialize copy the
 * stored values in; from then on each handler stores its own change, and some also pass it on to
 * the audio, the player or the display. Screen sizes are computed from a stored native size and
 * the multiplier of the chosen level. Open and Close move the panel through a transition, and
 * Update and LateUpdate share openAtFrameEnd_ to judge the Back key. ResolutionSetter stands apart
 * and uses none of the stored settings.
 */
#include "ui/options.h"

#include <string>

#include "common/pref_keys.h"
#include "common/texts.h"
#include "platform/content.h"
#include "platform/display.h"
#include "platform/gui_builder.h"
#include "platform/gui_focus.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "run/scene_loader.h"
#include "ui/audio_manager.h"
#include "ui/ui_effects.h"
#include "weapons/damage_counter.h"

namespace rf {
namespace {
using namespace prefs;

int StoreBool(const char* key, bool on) {
  // Switches are stored as 1 or 0 and read back with == 1, so another number counts as off.
  int v = on ? 1 : 0;
  PlayerPrefs::SetInt(key, v);
  return v;
}
}  // namespace

int ScaleToEven(int size, float factor) {
  // The product is formed in double before rounding. A tie goes to the even side: 5 x 0.5 = 2.5
  // gives 2, and 7 x 0.5 = 3.5 gives 4.
  return static_cast<int>(RoundHalfEven(static_cast<double>(size) * static_cast<double>(factor), 0));
}
int HalfToEven(int size) { return ScaleToEven(size, 0.5f); }

void Options::KeyRow::Tune(Tuner& t) {
  t("action", action)("keyboard", keyboard)("gamepad", gamepad);
  // `action` also names the row's object, so the visible caption is a separate copy that a
  // translation can replace without changing the name. It is copied only while reading, just after
  // `action` has been filled.
  if (t.reading()) shownAction = action;
  texts::TuneText(t, "actionKey", actionKey, shownAction);
  texts::TuneText(t, "keyboardKey", keyboardKey, keyboard);
  texts::TuneText(t, "gamepadKey", gamepadKey, gamepad);
}

void Options::Tune(Tuner& t) {
  t("musicSlider", musicSlider)("sfxSlider", sfxSlider)("damageCounterToggle", damageCounterToggle)(
      "autoAimToggle", autoAimToggle)("cameraShakeToggle", cameraShakeToggle)("resolationDropDown", resolationDropDown);
  t("languageDropDown", languageDropDown);
  t("resMultiplier", resMultiplier, Range{0.05, 4});
  t("panel", panel)("backButton", backButton)("returnPanel", returnPanel)("fullScreenToggle", fullScreenToggle)(
      "keyTable", keyTable)("keys", keys)("desktopOnly", desktopOnly);
  // Level 0 is the fallback in Initialize and the level set by OnFirstStart, so the list can't be
  // empty.
  if (t.checking() && resMultiplier.empty()) t.Fail("resMultiplier", "needs at least one level");
}

void Options::FindControls() {
  // The start of each message below; the template's own location replaces it when there is one.
  where_ = "the settings screen (\"" + gameObject().name() + "\")";
  if (Templates::Exists(gameObject().name()))
    if (const Template& tmpl = Templates::Get(gameObject().name()); !tmpl.where.empty()) where_ = tmpl.where;
  // Problems are collected, one per line, and thrown together at the end, so a single start
  // reports them all.
  std::string problems;
  // An empty name counts as not found: that is a problem for a required object, while an optional
  // one just yields null.
  auto find = [&](const std::string& name, const char* field, bool required) -> GameObject* {
    GameObject* o = name.empty() ? nullptr : scene().Find(name, true);
    if (!o && required)
      problems +=
          (problems.empty() ? "" : "\n") + where_ + ": Options." + field + ": no object \"" + name + "\" in the scene";
    return o;
  };
  // The first argument only tells the compiler which widget type W is; its null value is never
  // used. A missing object is reported by find, so only an object without the right component adds
  // a message here.
  auto widget = [&]<class W>(W*, const std::string& name, const char* field) -> Ref<W> {
    GameObject* o = find(name, field, true);
    W* w = o ? o->GetComponent<W>() : nullptr;
    if (o && !w)
      problems += (problems.empty() ? "" : "\n") + where_ + ": Options." + field + ": \"" + name + "\" has no " +
                  std::string(W::kTypeName);
    return RefTo(w);
  };
  panel_ = RefTo(find(panel, "panel", true));
  returnTo_ = RefTo(find(returnPanel, "returnPanel", false));
  music_ = widget((gui::Slider*)nullptr, musicSlider, "musicSlider");
  sfx_ = widget((gui::Slider*)nullptr, sfxSlider, "sfxSlider");
  damage_ = widget((gui::Toggle*)nullptr, damageCounterToggle, "damageCounterToggle");
  autoAim_ = widget((gui::Toggle*)nullptr, autoAimToggle, "autoAimToggle");
  shake_ = widget((gui::Toggle*)nullptr, cameraShakeToggle, "cameraShakeToggle");
  resolution_ = widget((gui::Dropdown*)nullptr, resolationDropDown, "resolationDropDown");
  // Leaving the name empty means no language list, but a name that is given must lead to a
  // drop-down.
  if (!languageDropDown.empty()) language_ = widget((gui::Dropdown*)nullptr, languageDropDown, "languageDropDown");
  // Unlike the controls above, a missing object or one without a toggle is accepted silently and
  // fullScreen_ stays null.
  if (GameObject* o = find(fullScreenToggle, "fullScreenToggle", false))
    fullScreen_ = RefTo(o->GetComponent<gui::Toggle>());
  // An entry's index is used directly as its level. With 3 entries and 2 multipliers, the third
  // entry would have no scale.
  if (resolution_ && resolution_->options.size() != resMultiplier.size())
    problems += (problems.empty() ? "" : "\n") + where_ +
                ": Options.resMultiplier: " + std::to_string(resMultiplier.size()) + " levels, but \"" +
                resolationDropDown + "\" lists " + std::to_string(resolution_->options.size()) +
                " (one level per entry)";
  if (!problems.empty()) throw ContentError(problems);
}

void Options::Wire() {
  // The handlers capture a handle and test it on each call, rather than relying on a bare pointer
  // to this component.
  Ref<Options> self(this);
  // The required controls are used unchecked from here on, because FindControls has thrown if one
  // was missing. The optional ones are tested first.
  music_->onValueChanged.Add([self](float v) {
    if (self) self->OnMusicSliderChange(v);
  });
  sfx_->onValueChanged.Add([self](float v) {
    if (self) self->OnSfxSliderChange(v);
  });
  damage_->onValueChanged.Add([self](bool on) {
    if (self) self->OnDamageToggleChange(on);
  });
  autoAim_->onValueChanged.Add([self](bool on) {
    if (self) self->OnAutoAimToggleChange(on);
  });
  shake_->onValueChanged.Add([self](bool on) {
    if (self) self->OnCameraShakeToggleChange(on);
  });
  resolution_->onValueChanged.Add([self](int level) {
    if (self) self->OnResolationDropDownChange(level);
  });
  if (language_)
    language_->onValueChanged.Add([self](int index) {
      if (self) self->OnLanguageDropDownChange(index);
    });
  if (fullScreen_)
    fullScreen_->onValueChanged.Add([self](bool on) {
      if (self) self->OnFullScreenToggleChange(on);
    });
  // Without a usable back button no error is raised; the Back key still closes the screen through
  // Update.
  if (GameObject* o = backButton.empty() ? nullptr : scene().Find(backButton, true))
    if (auto* b = o->GetComponent<gui::Button>())
      b->onClick.Add([self] {
        if (self) self->Close();
      });
}

void Options::BuildKeyTable() {
  GameObject* parent = keyTable.empty() ? nullptr : scene().Find(keyTable, true);
  if (!parent) return;
  for (const KeyRow& k : keys) {
    // Three columns fill the row's width of 520 with gaps of 10: the action takes 0 to 180, the
    // keyboard 190 to 360 and the gamepad 370 to 520.
    GameObject* row = gui::AddNode(parent, k.action, {gui::Anchor::TopLeft, {0, 0}, {520, 26}});
    gui::AddLabel(row, "Action", k.shownAction, {gui::Anchor::Left, {0, 0}, {180, 26}}, 18, gui::Align::Left);
    gui::AddLabel(row, "Keyboard", k.keyboard, {gui::Anchor::Left, {190, 0}, {170, 26}}, 18, gui::Align::Left)->color =
        CurrentTheme().textDim;
    gui::AddLabel(row, "Gamepad", k.gamepad, {gui::Anchor::Left, {370, 0}, {150, 26}}, 18, gui::Align::Left)->color =
        CurrentTheme().textDim;
  }
}

void Options::Start() {
  FindControls();
  Wire();
  // Names not found in the scene are skipped. On a desktop the objects are switched on, even if
  // they were saved inactive.
  for (const std::string& name : desktopOnly)
    if (GameObject* o = scene().Find(name, true)) o->SetActive(!Display::IsPhone());
  if (!Display::IsPhone()) BuildKeyTable();
  // Must come before Initialize, which searches the list filled here for the current language.
  FillLanguages();
  Initialize();
}

// One entry per language file, named by the file's own "language.name".
void Options::FillLanguages() {
  gui::Dropdown* list = language_.get();
  if (!list) return;
  // languages_ and the drop-down's entries are built in the same order, so a chosen index is valid
  // for both.
  languages_ = texts::Languages();
  list->options.clear();
  for (const std::string& language : languages_) list->options.push_back(texts::NameOf(language));
  if (GameObject* parent = list->gameObject().parent())
    if (GameObject* caption = parent->Find("Language Caption"))
      if (auto* label = caption->GetComponent<gui::Label>()) label->text = texts::Get("options.language");
}

// The choice is stored at once; the menu scene is then built again, so that
// every screen, made from templates or in code, shows the new language.
void Options::OnLanguageDropDownChange(int index) {
  // An index outside the list is ignored rather than used to read past its end.
  if (index < 0 || index >= static_cast<int>(languages_.size())) return;
  // Choosing the language already in use must not rebuild the scene.
  if (languages_[index] == texts::Language()) return;
  texts::SetLanguage(languages_[index]);
  SceneLoader::Load(scene().name());
}

// The stored values into the controls without raising their handlers; a
// camera-shake key that was never stored is switched on and stored. The
// stored resolution is applied: on a phone always (full screen at that
// level), on a desktop once the player has chosen a window mode here (until
// then the window stays as it was opened).
void Options::Initialize() {
  // Setters that raised the handlers would store every value again and apply the resolution even
  // on a desktop where no window mode was chosen.
  music_->SetValueWithoutNotify(PlayerPrefs::GetFloat(kMusicVolume));
  sfx_->SetValueWithoutNotify(PlayerPrefs::GetFloat(kSfxVolume));
  damage_->SetIsOnWithoutNotify(PlayerPrefs::GetInt(kDamageCounterActivation) == 1);
  autoAim_->SetIsOnWithoutNotify(PlayerPrefs::GetInt(kAutoAimActivation) == 1);
  if (gui::Dropdown* list = language_.get()) {
    // If the current language has no entry, the drop-down keeps the selection it had.
    std::string current = texts::Language();
    for (size_t i = 0; i < languages_.size(); ++i)
      if (languages_[i] == current) list->SetValueWithoutNotify(static_cast<int>(i));
  }
  // The key itself is tested because a stored 0 is the player's choice of off and must be kept.
  if (!PlayerPrefs::HasKey(kCameraShakeActivition)) {
    shake_->SetIsOnWithoutNotify(true);
    PlayerPrefs::SetInt(kCameraShakeActivition, 1);
  } else {
    shake_->SetIsOnWithoutNotify(PlayerPrefs::GetInt(kCameraShakeActivition) == 1);
  }
  int level = PlayerPrefs::GetInt(kResolationLevel);
  // With 3 levels a stored 5 falls back to 0. The stored number is left as it is, so the warning
  // returns on later starts until a level is picked.
  if (level < 0 || level >= static_cast<int>(resMultiplier.size())) {
    log::Warning("stored " + std::string(kResolationLevel) + " " + std::to_string(level) + " is not a level of " +
                 where_ + "; level 0 is used");
    level = 0;
  }
  resolution_->SetValueWithoutNotify(level);
  // Until a choice is stored, the toggle shows the mode the display is in now.
  if (fullScreen_)
    fullScreen_->SetIsOnWithoutNotify(PlayerPrefs::HasKey(kFullScreen) ? PlayerPrefs::GetInt(kFullScreen) == 1
                                                                       : Display::fullScreen());
  if (Display::IsPhone() || PlayerPrefs::HasKey(kFullScreen)) ApplyResolution(level);
}

void Options::OnFirstStart() {
  FirstStart::OnFirstStart(false);
  // The display's size has to be stored before ApplyResolution: LevelSize multiplies these two
  // values, and a size read after scaling would no longer be the native one.
  PlayerPrefs::SetInt(kWidthResolation, Display::width());
  PlayerPrefs::SetInt(kHeightResolation, Display::height());
  ApplyResolution(0);
  Initialize();
}

void Options::OnMusicSliderChange(float value) {
  PlayerPrefs::SetFloat(kMusicVolume, value);
  // The value is stored first, since ChangeMusicGlobalVolume is given none. Without an audio
  // manager the stored value is all that changes.
  if (AudioManager* audio = AudioManager::Instance.get()) audio->ChangeMusicGlobalVolume();
}

void Options::OnSfxSliderChange(float value) { PlayerPrefs::SetFloat(kSfxVolume, value); }

void Options::OnDamageToggleChange(bool on) {
  StoreBool(kDamageCounterActivation, on);
  DamageCounter::SettingChanged(scene());
}

void Options::OnAutoAimToggleChange(bool on) {
  StoreBool(kAutoAimActivation, on);
  // A scene may have no player, as in a menu; the choice is then only stored.
  if (Player* player = scene().FindObjectOfType<Player>()) player->SetAimingMod();
}

void Options::OnCameraShakeToggleChange(bool on) { StoreBool(kCameraShakeActivition, on); }

bool Options::LevelSize(int level, int& width, int& height) const {
  // On false, width and height are left untouched, so callers must test the result before using
  // them.
  if (level < 0 || level >= static_cast<int>(resMultiplier.size())) return false;
  // A native 1366 x 768 at 0.75 gives 1024.5 and 576, so the level is 1024 x 576.
  width = ScaleToEven(PlayerPrefs::GetInt(kWidthResolation), resMultiplier[level]);
  height = ScaleToEven(PlayerPrefs::GetInt(kHeightResolation), resMultiplier[level]);
  return true;
}

void Options::ApplyResolution(int level) {
  int w = 0, h = 0;
  if (!LevelSize(level, w, h)) return;
  // A phone is always full screen; a desktop keeps the player's choice (or the window as it is).
  bool full = Display::IsPhone() ||
              (PlayerPrefs::HasKey(kFullScreen) ? PlayerPrefs::GetInt(kFullScreen) == 1 : Display::fullScreen());
  Display::SetResolution(w, h, full);
}

void Options::OnResolationDropDownChange(int level) {
  // Checked before anything is stored, so this handler never writes a level outside the list.
  if (level < 0 || level >= static_cast<int>(resMultiplier.size())) return;
  ApplyResolution(level);
  PlayerPrefs::SetInt(kResolationLevel, level);
}

void Options::OnFullScreenToggleChange(bool on) {
  // Stored first because ApplyResolution reads the mode back from the preferences. From now on the
  // key exists, so Initialize applies the resolution on a desktop too.
  StoreBool(kFullScreen, on);
  ApplyResolution(resolution_ ? resolution_->value() : PlayerPrefs::GetInt(kResolationLevel));
}

void Options::Open(GameObject* from) {
  if (!panel_) return;
  // The caller's panel replaces the configured one as the place to return to, and remains so for
  // later openings without `from`.
  if (from) returnTo_ = RefTo(from);
  PanelTransition::Of(scene()).ActivateTransition(5, from, panel_.get(), true, false);
}

void Options::Close() {
  // A panel already fading out doesn't count as open, so a second press starts no second
  // transition.
  if (!isOpen()) return;
  PanelTransition::Of(scene()).ActivateTransition(5, panel_.get(), returnTo_.get(), true, false);
}

// Shown and taking input: once it is closing it is no longer open.
bool Options::isOpen() const {
  if (!panel_ || !panel_->activeInHierarchy()) return false;
  auto* g = panel_->GetComponent<gui::CanvasGroup>();
  // A fading panel is still active, so activity alone isn't enough: the group must also take input
  // and block rays. Without a group, being active suffices.
  return !g || (g->interactable && g->blocksRaycasts);
}

// Back closes the screen when it was in front at the end of the last frame
// (not when it opened in this very frame), and not when the toolkit took it
// to close the open drop-down list.
void Options::Update() {
  if (openAtFrameEnd_ && Input::GetKeyDown(Key::Back) && !gui::KeyUsed(scene().engine(), Key::Back)) Close();
}
// Runs after Update, so Update sees the state of the frame before. If a press opens the screen in
// frame 10, the flag still holds false from frame 9 and the same press can't close it.
void Options::LateUpdate() { openAtFrameEnd_ = isOpen(); }

void ResolutionSetter::Start() {
  // A display of 1920 x 1080 becomes 960 x 540, and an odd height of 1081 gives 540.5 and so 540.
  int w = HalfToEven(Display::width()), h = HalfToEven(Display::height());
  Display::SetResolution(w, h, true);
  log::Info("Resolution set to: " + std::to_string(w) + "x" + std::to_string(h));
}

}  // namespace rf
