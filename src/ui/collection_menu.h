#pragma once
// The collection book, a screen of the "Menu" scene, with three sections:
// the run upgrades (one row per upgrade, one cell per level, lit once that
// level was ever taken), the memoricalls of every chapter (a title
// "<chapterName> <n>" and one cell per memoricall of the chapter, then its
// end memoricall) and the scrolls of every stage ("logs"). A collected entry
// opens a page with its texts; an entry not collected yet shows a
// placeholder and opens nothing. Everything shown comes from the store, so
// the book shows what earlier runs collected.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/sequence.h"
#include "ui/progress_screen.h"

namespace rf {

class Memoricall;
class Upgrade;
struct UpgradeLevel;
struct Scroll;
class UpgradeIconView;
class MemoricallIconView;

class CollectionMenu : public ProgressScreen {
  RF_COMPONENT(CollectionMenu)
 public:
  struct Section {
    Ref<gui::Button> button;
    Ref<GameObject> sectionObject;
  };
  std::vector<Section> sections;
  float buttonNormallXpos = 0, buttonTransitionXpos = 24, buttonTransitionSpeed = 2;
  SoundClip bookPageChangeSound;
  Color badEffectColor{1, 0, 0, 1};
  std::string chapterName;  // empty: the language file's "menu.collection.chapter"
  std::string ugradeInfoSeriePrefab = "Upgrade Series Ui", memoricallUiPrefab = "Memoricall Collection Cell",
              scrollUiPrefab = "Scroll Ui Holder";
  // The upgrades section.
  Ref<GameObject> upgradeParent, upgradeInfoPanel, upgradeEffectParent;
  Ref<gui::Label> upgradeNameText, upgradeDescriptionText;
  Ref<UpgradeIconView> upgradeIcon;
  // The memoricalls section.
  Ref<GameObject> memoricallParent, memoricallInfoPanel, memoricallEffectParent;
  Ref<gui::Label> memoricallNameText, memoricallDescriptionText;
  Ref<MemoricallIconView> memoricallIcon;
  // The logs section.
  Ref<GameObject> scrollsParent, scrollInfoPanel;
  Ref<gui::Label> scrollNameText, scrollDescriptionText;

  void Tune(Tuner& t) override;
  void Start() override;

  void OnClickButton(gui::Button* button, GameObject* sectionObject, bool playPageSound);
  void InitializeUpgradeSection();
  void InitializeMemoricallSection();
  void InitializeLogsSection();
  void OnClickUpgrade(const UpgradeLevel& level);
  void OnclickScroll(const Scroll& scroll);
  void OnClickMemoricall(const Memoricall& memo);
  // The open section's object, or null.
  GameObject* openSection() const;

 protected:
  bool CloseInner() override;
  bool InnerShown() const override;

 private:
  Sequence ButtonSlide(Ref<gui::Button> selected);
  std::string ChapterTitle(size_t index) const;
  void OpenPage(const Ref<GameObject>& page);
  void EffectLines(const Ref<GameObject>& parent, const std::vector<std::string>& lines,
                   const std::vector<bool>& bad = {});
};

// One run upgrade's row of levels.
class UpgradeSeriesUi : public Component {
  RF_COMPONENT(UpgradeSeriesUi)
 public:
  std::string upgradeLevelPrefab = "Upgrade Level Ui";
  Ref<GameObject> upgradeLevelParent;
  Ref<gui::Label> nameText;
  void Setup(const Upgrade& upgrade);
};

// One level of a run upgrade: its icon once ever taken, else a placeholder.
class UpgradeLevelUi : public Component {
  RF_COMPONENT(UpgradeLevelUi)
 public:
  Ref<UpgradeIconView> upgradeIcon;
  Ref<GameObject> notCollectedObject, arrowObj;
  Ref<gui::Button> btn;
  bool collected = false;
  void Setup(const Upgrade& upgrade, int index);
};

// One memoricall cell.
class MemoricallCollectionMenuUi : public Component {
  RF_COMPONENT(MemoricallCollectionMenuUi)
 public:
  Ref<MemoricallIconView> memoricallicon;
  Ref<GameObject> notCollectedObj;
  Ref<gui::Button> btn;
  bool unlocked = false;
  void Setup(const Memoricall& memo);
  void OnClick(const Memoricall& memo);
};

// One scroll row.
class ScrollUiHolder : public Component {
  RF_COMPONENT(ScrollUiHolder)
 public:
  Ref<gui::Label> nameText;
  Ref<GameObject> notCollectedObj;
  Ref<gui::Button> btn;
  const Scroll* scroll = nullptr;
  bool isCollected = false;
  void Setup(const Scroll& scr);
  void OnClickButton();
};

void RegisterCollectionMenu();

}  // namespace rf
