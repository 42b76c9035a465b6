/*
 * Runs the dialogue box as a small state machine: SetDialogs stores the lines and takes the time
 * hold, each Next click moves the index, and EndDialogue resets the state and runs the finish
 * action. That action may start another dialogue or destroy this object, so EndDialogue works from
 * locals and compares started_ before it touches the box again. BuildDialogueManager makes the box
 * hidden and supplies the stock text keys, which Start checks along with those of other components
 * in the scene.
 */
#include "ui/dialogue_manager.h"

#include "common/audio_player.h"
#include "common/palette.h"
#include "common/texts.h"
#include "loadout/player_item_manager.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/gui_focus.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "run/game_manager.h"
#include "ui/ui_effects.h"

namespace rf {

void DialogueManager::Tune(Tuner& t) {
  t("dialogMusicPitch", dialogMusicPitch, Range{0.25f, 4})("firstMemoricallTryToGetDialogs",
                                                           firstMemoricallTryToGetDialogs)(
      "firstMemoricallGotDialogs", firstMemoricallGotDialogs)("StartChapter2Dialogs", StartChapter2Dialogs)(
      "StartChapter3Dialogs", StartChapter3Dialogs);
}

void DialogueManager::Awake() { ClaimInstance(this); }

// Every line this scene may play has its text: a missing one is a content
// error now rather than in the middle of a run.
void DialogueManager::Start() {
  // A copy that is not the Instance checks no texts and does not listen to the button.
  if (Instance.get() != this) return;
  std::vector<std::string> keys;
  auto add = [&keys](const std::vector<std::string>& lines) { keys.insert(keys.end(), lines.begin(), lines.end()); };
  for (const auto* lines :
       {&firstMemoricallTryToGetDialogs, &firstMemoricallGotDialogs, &StartChapter2Dialogs, &StartChapter3Dialogs})
    add(*lines);
  if (auto* run = scene().FindObjectOfType<GameManager>(true)) {
    add(run->startDialogs);
    add(run->firstEncounterDialogs);
    add(run->firstRestShopDialogs);
  }
  if (auto* items = scene().FindObjectOfType<PlayerItemManager>(true)) {
    add(items->firstMemoricallTryToGetDialogs);
    add(items->firstMemoricallGotDialogs);
  }
  texts::Require(keys);
  if (gui::Button* next = nextDialogBtn.get()) next->onClick.Add(this, [this] { OnClickNextDialog(); });
}

void DialogueManager::OnDestroy() {
  // Left with its scene while a line shows: the game runs again all the same.
  hold_.Drop();
  playing_ = false;
  // A surplus copy being destroyed must not clear the pointer to the box in use.
  if (Instance.get() == this) Instance = nullptr;
}

void DialogueManager::SetDialogs(const std::vector<std::string>& dialogs, bool changePitch, Then then) {
  ++dialoguesShown;
  ++started_;
  // A dialogue started while another shows takes its place (its finish action is dropped).
  bool wasPitched = playing_ && changePitch_;
  dialogsEndAction_ = std::move(then);
  currentDialogs_ = dialogs;
  // wasPitched had to be read before this line, which overwrites the flag of the dialogue being
  // replaced.
  changePitch_ = changePitch;
  currentDialogIndex_ = 0;
  if (currentDialogs_.empty()) {
    // Nothing to say: done at once, and the box never shows.
    playing_ = true;
    // Reached without a Take in this call, but the release inside still matters: an empty list may
    // replace a dialogue that holds the time.
    EndDialogue();
    return;
  }
  playing_ = true;
  hold_.Take();
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, panel.get(), 1, true, true);
  IAudioPlayer* audio = AudioPlayers::Find();
  if (audio && changePitch_) audio->SetMusicPitch(dialogMusicPitch, 0.5f);
  // Covers a pitched dialogue replaced by one that is not: EndDialogue will see the new flag,
  // which is false, and would leave the music lowered.
  if (audio && wasPitched && !changePitch_) audio->SetMusicPitch(1, 0.5f);
  if (gui::Button* next = nextDialogBtn.get()) gui::SetKeyFocus(scene().engine(), next);
  ShowLine();
}

// chapterIndex counts from 0, so 1 plays the lines of chapter 2. Any other index than 1 or 2 gives
// an empty list, for which SetDialogs still runs the finish action, so callers need no special
// case.
void DialogueManager::PlayChapterOpeningDialogs(int chapterIndex, Then then) {
  static const std::vector<std::string> none;
  const std::vector<std::string>& lines = chapterIndex == 1   ? StartChapter2Dialogs
                                          : chapterIndex == 2 ? StartChapter3Dialogs
                                                              : none;
  SetDialogs(lines, true, std::move(then));
}

const std::string& DialogueManager::CurrentText() const {
  // Static because the method returns a reference, which must stay valid when there is no label.
  static const std::string empty;
  return dialogText ? dialogText->text : empty;
}

void DialogueManager::ShowLine() {
  if (currentDialogIndex_ < 0 || currentDialogIndex_ >= static_cast<int>(currentDialogs_.size())) return;
  if (gui::Label* label = dialogText.get()) label->text = texts::Get(currentDialogs_[currentDialogIndex_]);
}

void DialogueManager::OnClickNextDialog() {
  // The box may still be fading out after the last line, and clicks in that time must not run the
  // end again.
  if (!playing_) return;
  // With two lines, the first click moves the index from 0 to 1 and the second ends the dialogue,
  // since 1 + 1 reaches the size.
  if (currentDialogIndex_ + 1 >= static_cast<int>(currentDialogs_.size())) {
    EndDialogue();
    return;
  }
  ++currentDialogIndex_;
  ShowLine();
}

// The time goes back first, then the finish action runs; the box fades out
// and the pitch returns only when that action started no other dialogue.
void DialogueManager::EndDialogue() {
  playing_ = false;
  // The flag, the counter and the action are taken out now, because a dialogue started by the
  // action overwrites all three members.
  bool pitched = changePitch_;
  unsigned mine = started_;
  Then then = std::move(dialogsEndAction_);
  dialogsEndAction_ = nullptr;
  hold_.Release();
  Ref<DialogueManager> self(this);
  if (then) then();
  // If started_ was 4 and the action called SetDialogs, it is now 5 and the box belongs to the new
  // dialogue. A chained empty list counts as well; its own EndDialogue has then already faded the
  // box.
  if (!self || started_ != mine) return;
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, panel.get(), 0, false, true);
  if (pitched)
    if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicPitch(1, 0.5f);
  // Not reached when a dialogue was chained, so the figure stays through a chain and has to be
  // asked for again afterwards.
  if (GameObject* shadow = characterShadow.get()) shadow->SetActive(false);
}

void DialogueManager::ShowShadowCharacter() {
  if (GameObject* shadow = characterShadow.get()) shadow->SetActive(true);
}

// ---- The box: a strip along the bottom of the screen over everything.

namespace {
// A dark figure behind the box, the speaker no one has seen yet.
class SpeakerShadow : public gui::Widget {
  RF_COMPONENT(SpeakerShadow)
 public:
  // The figure is decoration and must not catch clicks.
  SpeakerShadow() { raycastTarget = false; }
  void Paint(gui::Painter& p, const gui::PaintContext& c) override {
    Vec2 mid = c.rect.center();
    // At a width of 120, r is 26.4. The head's lower edge and the top of the body, twice as large,
    // both lie 0.6 r above the middle, so the discs just touch.
    float r = c.rect.size().x * 0.22f;
    Color body = palette::kShadow.WithAlpha(0.8f * c.alpha);
    p.Disc({mid.x, mid.y - r * 1.6f}, r, body);
    p.Disc({mid.x, mid.y + r * 1.4f}, r * 2.0f, body);
  }
};
}  // namespace

void BuildDialogueManager(GameObject& root) {
  using namespace gui;
  root.AddComponent<Canvas>()->sortingOrder = 60;
  auto* dm = root.AddComponent<DialogueManager>();
  dm->StartChapter2Dialogs = {"dialogue.chapter2.1", "dialogue.chapter2.2"};
  dm->StartChapter3Dialogs = {"dialogue.chapter3.1", "dialogue.chapter3.2"};
  dm->firstMemoricallTryToGetDialogs = {"dialogue.memoricall_try.1", "dialogue.memoricall_try.2"};
  dm->firstMemoricallGotDialogs = {"dialogue.memoricall_got.1", "dialogue.memoricall_got.2"};
  GameObject* panel = AddPanel(&root, "Dialogue Panel", {Anchor::Bottom, {0, -24}, {980, 190}});
  // Starts at alpha 0 and, further down, inactive, so the first SetDialogs fades the box in from
  // nothing.
  panel->GetComponent<CanvasGroup>()->alpha = 0;
  auto* scope = panel->AddComponent<FocusScope>();
  // Must equal the name given to the Next button below.
  scope->defaultSelected = "Next Dialog Button";
  scope->priority = 40;
  // Its height of 150 and offset of -150 stand the figure on the panel's top edge. As a child of
  // the panel it also disappears with it.
  GameObject* shadow = AddNode(panel, "Character Shadow", {Anchor::TopLeft, {20, -150}, {120, 150}});
  shadow->AddComponent<SpeakerShadow>();
  shadow->SetActive(false);
  auto* text = AddLabel(panel, "Dialog Text", "", {Anchor::Stretch, {0, -16}, {-80, -70}}, 26, Align::Left);
  text->wrap = true;
  text->color = palette::kText;
  auto* next =
      AddButton(panel, "Next Dialog Button", texts::Get("ui.next"), {Anchor::BottomRight, {-20, -16}, {170, 52}});
  panel->SetActive(false);
  dm->panel = panel;
  dm->characterShadow = shadow;
  dm->dialogText = text;
  dm->nextDialogBtn = next;
}

}  // namespace rf
