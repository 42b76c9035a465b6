// The HUD's widgets, brought up to date with the shown values once a frame.
#include "common/palette.h"
#include "common/texts.h"
#include "platform/gui_builder.h"
#include "ui/presentor.h"
#include "weapons/gun_icon.h"

namespace rf {

namespace {
// The range goes in before the value, so the value is not set against an old range. Setting it
// without notifying keeps this mirroring from looking like user input to the slider's listeners.
void Show(gui::Slider* s, const Presentor::Slider& v) {
  if (!s) return;
  if (s->minValue != v.min || s->maxValue != v.max) {
    s->minValue = v.min;
    s->maxValue = v.max;
  }
  s->SetValueWithoutNotify(v.value);
}
void Show(gui::Label* l, const std::string& text) {
  if (l) l->text = text;
}
// `pattern` with the value in; empty for a value of "0" when `hideZero`.
void Show(gui::Label* l, const std::string& pattern, const std::string& value, bool hideZero) {
  if (!l) return;
  // The test is on the text, so it matches exactly "0", which is also what the count texts hold
  // before their first push.
  if (hideZero && value == "0")
    l->text.clear();
  else
    texts::Format(l->text, pattern, {value});
}
void SetActive(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

// Collects the live segments afresh on each call, so no slider pointer from an earlier frame is
// used. A parent without the right number of segments gets a complete new set.
void Presentor::SyncHpSegments() {
  GameObject* parent = widgets.HpParent.get();
  if (!parent) return;
  std::vector<gui::Slider*>& segments = hpSegments_;
  segments.clear();
  // Children already marked for destruction are skipped; counting them would make the number wrong
  // after a rebuild and set off another one.
  for (GameObject* child : parent->children())
    if (!child->destroying())
      if (auto* s = child->GetComponent<gui::Slider>()) segments.push_back(s);
  // One segment per whole point of maximum health; rebuilt when that changes.
  if (segments.size() != hpSliders_.size()) {
    for (auto* s : segments) Destroy(&s->gameObject());
    segments.clear();
    for (size_t i = 0; i < hpSliders_.size(); ++i) {
      auto* s = gui::AddSlider(parent, "Hp " + std::to_string(i), {gui::Anchor::TopLeft, {}, {38, 22}}, 0, 1, 1);
      s->interactable = false;
      s->showHandle = false;
      s->raycastTarget = false;
      s->fillColor = palette::kHeal;
      segments.push_back(s);
    }
  }
  // Both lists have the same length here, whether the segments were kept or rebuilt, so the index
  // stays in range.
  for (size_t i = 0; i < segments.size(); ++i) segments[i]->SetValueWithoutNotify(hpSliders_[i]);
}

void Presentor::LateUpdate() {
  Widgets& w = widgets;
  SyncHpSegments();
  if (gui::Image* glow = w.glowScreen.get()) SetActive(&glow->gameObject(), glowScreen_);
  Show(w.dashSlider.get(), dash_);
  Show(w.magazineSlider.get(), magazine_);
  Show(w.magazineSizeText.get(), magazineText_);
  if (gui::Slider* reload = w.reloadSlider.get()) {
    Show(reload, reload_);
    // The reload slider hides its own object, while the boss slider's flag below switches its
    // whole group.
    SetActive(&reload->gameObject(), reload_.active);
  }
  if (GameObject* zone = w.overLoadZone.get())
    if (auto* rt = zone->GetComponent<gui::RectTransform>()) {
      rt->anchorMin = {0, 0};
      rt->anchorMax = {1, 1};
      // With stretched anchors the size is relative to the parent. Insets of 130 and 65 on a
      // parent 260 wide take off 195, leaving 65, and the position below moves the centre right by
      // (130 - 65) / 2 = 32.5, so the zone spans 130 to 195.
      rt->sizeDelta = {-(zoneLeft_ + zoneRight_), 4};
      rt->anchoredPosition = {(zoneLeft_ - zoneRight_) * 0.5f, 0};
    }
  if (gui::Image* zi = w.overLoadZoneImage.get()) zi->color = zoneColor_.WithAlpha(0.8f);
  SetActive(w.overLoadAlert.get(), alert_);
  Show(w.levelSlider.get(), level_);
  Show(w.levelSliderText.get(), levelText_);
  Show(w.leftStageTimeText.get(), stageTimeText_);
  Show(w.crystalNumberText.get(), crystalText_);
  Show(w.safeCrystalText.get(), bankedPattern_, safeCrystalText_, true);
  // The name is compared first so that the string is copied only when the gun changes.
  if (GunIconView* gun = w.currentGunIcon.get(); gun && gun->weaponIcon != gunIcon_) gun->weaponIcon = gunIcon_;
  Show(w.currentGunLevelText.get(), gunLevelPattern_, gunLevelText_, true);
  SetActive(w.bossGroup.get(), boss_.active);
  Show(w.bossSlider.get(), boss_);
  // An empty name leaves the caption as it was instead of blanking it.
  if (!bossName_.empty()) Show(w.bossCaption.get(), bossName_);
  SetActive(w.infinityWarGroup.get(), infinityWar_);
  Show(w.scoreText.get(), scoreText_);
  Show(w.heatSlider.get(), heat_);
  Show(w.heatlvlText.get(), heatLvlText_);
  Show(w.ComboText.get(), comboPattern_, comboText_, false);
}

}  // namespace rf
