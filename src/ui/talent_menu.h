#pragma once
// The talent menu, a screen of the "Menu" scene: every talent level of the
// catalogue's talent order as a holder on one path, in that order; the
// selected level's icon, name, description and state; and buying the first
// level not yet bought with banked crystals. The price and the level are
// stored in one write to the store, so a save never has one without the
// other. There is no question before a purchase and no message when the
// bank is short. A purchase fades the screen out for the unlock animation
// and back in at its end.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "common/talent_record.h"
#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "ui/progress_screen.h"

namespace rf {

class TalentHolder;

class TalentMenu : public ProgressScreen {
  RF_COMPONENT(TalentMenu)
 public:
  std::string talentHolderPrefab = "Talent Holder";
  Ref<GameObject> talentHoldersParent;
  Ref<gui::Label> infoPanelTalentIcon, talentNameText, DescriptionText, talentPrice, crystalCountText;
  Ref<gui::Button> buyTalentButton;
  Ref<GameObject> aquiredObject, lockObject;
  Ref<GameObject> unlockAnime;  // a TalentMenuAnime
  float fadeOutSpeed = 5, fadeInSpeed = 3;

  // The holders made, in the talent order.
  std::vector<Ref<TalentHolder>> talentHolderList;

  void Tune(Tuner& t) override;
  void Start() override;
  void LateUpdate() override;

  void HoldersSet();
  void OnSelectTalent(const Talent::TalentLevel& talent, bool Unlocked, bool readyToBuy);
  void OnClickBuyTalent(const Talent::TalentLevel& talent);
  void OnEndOfUnlockAnime();
  // The level whose details show ("" before the first selection).
  const std::string& selectedId() const { return selected_; }

 private:
  void ShowCounter();
  std::string selected_;
  int shownBank_ = -1;
};

// One talent level on the path: its icon and one of three faces (bought,
// for sale, locked), and the line to the next holder.
class TalentHolder : public Component {
  RF_COMPONENT(TalentHolder)
 public:
  Ref<gui::Label> iconImage, nameText;
  Ref<GameObject> unlockedObject, lockObject, readyToSaleObject, connectionObject;
  Ref<gui::Button> btn;
  bool isUnlocked = false;
  bool readyToSale = false;
  Talent::TalentLevel talent;  // with the talent order's price

  void Setup(const Talent::TalentLevel& level);
  void SetCondisionObject();
  // The last holder of the path has no line onwards.
  void lastHolder();
  void OnClickBtn();
};

// The unlock animation over the talent menu: energy gathers, enters the
// bought level's icon and bursts; the sounds follow its steps, and its end
// brings the menu back.
class TalentMenuAnime : public gui::Widget {
  RF_COMPONENT(TalentMenuAnime)
 public:
  float duration = 1.2f;  // seconds of real time
  SoundClip energyAbsorbSound, energyEnterSound, energyExplodeSound;
  Color energyColor{0.31f, 0.84f, 1.0f, 1};

  TalentMenuAnime() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Update() override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;
  void Play();
  void OnEnergyAbsorb();
  void OnenergyEnter();
  void OnenergyExplodeSound();
  void EndOfAnime();
  // Where the animation is (0 .. 1), or -1 when it is not playing.
  float progress() const { return t_; }

 private:
  float t_ = -1;
  int step_ = 0;
};

// A talent icon name as a one-letter badge.
std::string TalentBadge(const std::string& icon);

void RegisterTalentMenu();

}  // namespace rf
