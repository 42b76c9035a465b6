#pragma once
// The dialogue box: a list of lines shown one by one, the next line on the
// Next button (a click, a tap, Enter or the gamepad's A: the box is a focus
// screen in front of everything else). While a dialogue shows the game is
// stopped (a TimeHold); a dialogue that asks for it lowers the music's pitch.
// Lines are text keys (common/texts.h); the stock dialogues other parts of
// the game play (the chapters' first entries, the first memoricall) are
// tuning values here.
//
// The finish action runs first when the last line is passed, after the
// time was handed back; a dialogue started from that action keeps the box
// up and the game stopped. Leaving the scene while a dialogue shows hands
// the time back as well (the finish action then never runs).
//
// One instance at a time (static Instance); a second copy destroys itself.
// Each scene that plays dialogues makes its own copy (template "Dialogue Manager").
#include <string>
#include <vector>

#include "common/time_hold.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "run/run_opening.h"

namespace rf {

namespace gui {
class Button;
class Label;
}  // namespace gui

class DialogueManager : public Component, public IDialogueManager {
  RF_COMPONENT(DialogueManager)
 public:
  static constexpr const char* kTemplate = "Dialogue Manager";
  static inline Ref<DialogueManager> Instance;
  // Dialogues started in this process (the summary reports it).
  static inline int dialoguesShown = 0;

  // ---- Tuning values.
  float dialogMusicPitch = 0.8f;
  std::vector<std::string> firstMemoricallTryToGetDialogs, firstMemoricallGotDialogs, StartChapter2Dialogs,
      StartChapter3Dialogs;

  // ---- Parts (set by the template's builder).
  Ref<GameObject> panel, characterShadow;
  Ref<gui::Button> nextDialogBtn;
  Ref<gui::Label> dialogText;

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  GameObject* GetPanel() const { return panel.get(); }
  void SetDialogs(const std::vector<std::string>& dialogs, bool changePitch, Then then) override;
  void PlayChapterOpeningDialogs(int chapterIndex, Then then) override;
  void OnClickNextDialog();
  void ShowShadowCharacter();

  // A dialogue shows (between SetDialogs and the pass of its last line).
  bool Playing() const { return playing_; }
  int CurrentIndex() const { return currentDialogIndex_; }
  const std::string& CurrentText() const;

 private:
  void ShowLine();
  void EndDialogue();
  std::vector<std::string> currentDialogs_;
  int currentDialogIndex_ = 0;
  Then dialogsEndAction_;
  bool changePitch_ = false;
  bool playing_ = false;
  unsigned started_ = 0;  // dialogues started by this box, to tell one chained from a finish action
  TimeHold hold_;
};

// Builds the box under `root` (the template "Dialogue Manager").
void BuildDialogueManager(GameObject& root);

}  // namespace rf
