/*
 * Builds the widget trees of the upgrade card and the level-up panel, and runs the panel's keys
 * and gamepad. The builders store refs to the changing widgets in the components that fill them
 * later. Update turns input into a highlighted entry or a call on PlayerLevelManager, and
 * LateUpdate copies the manager's state back to the widgets. The manager owns the offer, the price
 * and the open state; the panel component keeps the highlight and what it needs to notice a
 * change.
 */
#include "ui/card_panel.h"

#include <cmath>
#include <string>

#include "common/palette.h"
#include "common/texts.h"
#include "platform/gui_builder.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "player/player_level_manager.h"
#include "player/upgrade_ui_holder.h"

namespace rf {

namespace {
constexpr Vec2 kCardSize{230, 350};
}  // namespace

void BuildUpgradeCard(GameObject& root) {
  using namespace gui;
  Apply(*root.AddComponent<RectTransform>(), {Anchor::Center, {}, kCardSize});
  auto* button = root.AddComponent<Button>();
  button->colors.normal = palette::kPanel;
  button->colors.highlighted = palette::kWidgetHover;
  button->colors.pressed = palette::kWidgetPressed;
  button->cornerRadius = 16;
  auto* holder = root.AddComponent<UpgradeUIHolder>();
  holder->button = button;
  auto* key = AddLabel(&root, "Key", "", {Anchor::TopLeft, {12, 8}, {30, 30}}, 18, Align::Left);
  key->color = palette::kTextDim;
  holder->keyLabel = key;
  // The parts stack down from the top edge, so a taller one means moving those below: the icon
  // ends at 22 + 88 = 110, title at 148, level at 170, description at 232 and effects at 236 + 104
  // = 340 of the card's 350.
  GameObject* iconObj = AddNode(&root, "Icon", {Anchor::Top, {0, 22}, {88, 88}});
  holder->iconView = iconObj->AddComponent<UpgradeIconView>();
  auto* title = AddLabel(&root, "Title", "", {Anchor::Top, {0, 118}, {212, 30}}, 22);
  title->bold = true;
  holder->titleLabel = title;
  auto* level = AddLabel(&root, "Level", "", {Anchor::Top, {0, 148}, {212, 22}}, 16);
  level->color = palette::kAccent;
  holder->levelLabel = level;
  auto* desc = AddLabel(&root, "Description", "", {Anchor::Top, {0, 174}, {206, 58}}, 16);
  desc->color = palette::kTextDim;
  desc->wrap = true;
  holder->descriptionLabel = desc;
  GameObject* effects = AddNode(&root, "Effects", {Anchor::Top, {0, 236}, {206, 104}});
  auto* column = effects->AddComponent<VerticalLayoutGroup>();
  column->spacing = 2;
  column->controlChildWidth = true;
  holder->effectDescriptionsParent = effects;
}

UpgradeCardPanel* BuildUpgradeCardPanel(GameObject* canvas) {
  using namespace gui;
  GameObject* panel = AddNode(canvas, "Level Up Panel", {Anchor::Stretch, {}, {0, 0}});
  panel->AddComponent<Image>()->color = palette::kBackground.WithAlpha(0.78f);
  panel->AddComponent<CanvasGroup>();
  auto* title = AddLabel(panel, "Title", texts::Get("ui.level_up.title"), {Anchor::Top, {0, 54}, {600, 50}}, 40);
  title->bold = true;
  title->color = palette::kExperience;
  title->shadow = true;
  auto* sub = AddLabel(panel, "Subtitle", texts::Get("ui.level_up.subtitle"), {Anchor::Top, {0, 98}, {600, 30}}, 20);
  sub->color = palette::kTextDim;
  // Four cards of 230 with three gaps of 24 take 992 of the 1200 width; five would take 1246.
  GameObject* row = AddNode(panel, "Upgrade Cards", {Anchor::Center, {0, 12}, {1200, kCardSize.y}});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 24;
  layout->childAlignment = Align::Center;
  row->SetLocalScale({0.9f, 0.9f});
  auto* refresh = AddButton(panel, "Refresh Button", "", {Anchor::Bottom, {0, -64}, {240, 56}});
  auto* refreshLabel = AddLabel(&refresh->gameObject(), "Label", texts::Get("ui.level_up.refresh"),
                                {Anchor::Left, {20, 0}, {110, 40}}, 22, Align::Left);
  refreshLabel->bold = true;
  // Free and Price share the right end of the button; LateUpdate shows or hides each by its own
  // flag from the manager.
  GameObject* free = AddNode(&refresh->gameObject(), "Free", {Anchor::Right, {-18, 0}, {80, 40}});
  auto* freeLabel = free->AddComponent<Label>();
  freeLabel->text = texts::Get("ui.level_up.free");
  freeLabel->fontSize = 20;
  freeLabel->bold = true;
  freeLabel->color = palette::kExperience;
  GameObject* price = AddNode(&refresh->gameObject(), "Price", {Anchor::Right, {-14, 0}, {90, 40}});
  auto* coin = AddImage(price, "Crystal", {Anchor::Left, {0, 0}, {22, 22}}, palette::kCrystal);
  coin->shape = ImageShape::Circle;
  coin->raycastTarget = false;
  auto* priceLabel = AddLabel(price, "Amount", "5", {Anchor::Right, {0, 0}, {60, 40}}, 22, Align::Right);
  priceLabel->color = palette::kCrystal;
  priceLabel->bold = true;
  auto* hint = AddLabel(panel, "Hint", texts::Get("ui.level_up.keys_hint"), {Anchor::Bottom, {0, -20}, {700, 26}}, 16);
  hint->color = palette::kTextDim;
  panel->SetActive(false);

  // The component sits on the canvas, not on the panel it watches, so it stays outside the object
  // that is shown and hidden.
  auto* cards = canvas->AddComponent<UpgradeCardPanel>();
  cards->panel = panel;
  cards->row = row;
  cards->refreshBtn = refresh;
  cards->freeText = free;
  cards->priceText = price;
  cards->priceLabel = priceLabel;
  cards->hintLabel = hint;
  cards->subtitleLabel = sub;
  return cards;
}

void UpgradeCardPanel::Start() {
  levelManager_ = scene().FindObjectOfType<PlayerLevelManager>(true);
  if (gui::Button* b = refreshBtn.get())
    b->onClick.Add(this, [this] {
      // The ref is read at the click, not captured as a pointer, so a manager that Update finds
      // later is used too.
      if (PlayerLevelManager* lm = levelManager_.get()) lm->OnRefreshButtonClick();
    });
}

void UpgradeCardPanel::Update() {
  PlayerLevelManager* lm = levelManager_.get();
  // Searches again while there is no manager, in case Start ran before one existed.
  if (!lm) lm = (levelManager_ = scene().FindObjectOfType<PlayerLevelManager>(true)).get();
  // A row dealt in this frame by a click on the one before takes no keys until the next.
  if (!lm || !lm->IsPanelOpen() || lm->NextRowJustDealt()) return;
  const InputState& in = Input::Current();
  static constexpr Key kChoices[] = {Key::Choice1, Key::Choice2, Key::Choice3, Key::Choice4};
  // A successful choice ends this frame's input, so a move or Confirm pressed in the same frame
  // can't act on whatever the choice left behind.
  for (int i = 0; i < 4; ++i)
    if (in.Pressed(kChoices[i]) && lm->ChooseCard(i)) return;
  if (in.Pressed(Key::MoveLeft)) Move(-1);
  if (in.Pressed(Key::MoveRight)) Move(+1);
  // The gamepad's stick moves one step per push.
  float x = in.moveStick.x;
  // Two thresholds keep a stick wavering near one value from moving twice: 0.7, 0.5, 0.7 is one
  // step, and only a reading under 0.3 arms the next. Between them stickHeld_ keeps its value.
  if (std::fabs(x) > 0.6f) {
    if (!stickHeld_) Move(x > 0 ? +1 : -1);
    stickHeld_ = true;
  } else if (std::fabs(x) < 0.3f) {
    stickHeld_ = false;
  }
  // Comes after the moves, so Confirm takes the entry highlighted in this same frame.
  if (in.Pressed(Key::Confirm)) ConfirmSelected();
}

void UpgradeCardPanel::Move(int step) {
  PlayerLevelManager* lm = levelManager_.get();
  if (!lm) return;
  int cards = static_cast<int>(lm->GetCards().size());
  int entries = cards + (lm->refreshBtnActive ? 1 : 0);
  if (entries == 0) return;
  // With no highlight yet, right starts at the first entry and left at the last. After that it
  // wraps; the added entries keeps the remainder from going negative: with 3 cards and the refresh
  // button, left from 0 gives (-1 % 4 + 4) % 4 = 3, the button.
  if (selected < 0)
    selected = step > 0 ? 0 : entries - 1;
  else
    selected = ((selected + step) % entries + entries) % entries;
}

void UpgradeCardPanel::ConfirmSelected() {
  PlayerLevelManager* lm = levelManager_.get();
  if (!lm || selected < 0) return;
  int cards = static_cast<int>(lm->GetCards().size());
  // An index past the cards means the refresh button. Its flag is checked again because the button
  // may have gone since it was highlighted; Confirm then does nothing.
  if (selected < cards)
    lm->ChooseCard(selected);
  else if (lm->refreshBtnActive)
    lm->OnRefreshButtonClick();
}

// The subtitle under the title; its text changes only when the count does.
void UpgradeCardPanel::ShowRowsToCome(int waiting) {
  // The caller passes the waiting choices less the row on screen: 3 waiting give 2 to come, and 0
  // would give -1, raised here to 0 for the plain subtitle. shownWaiting_ starts at -1, so the
  // first call gets past the check below.
  if (waiting < 0) waiting = 0;
  if (waiting == shownWaiting_) return;
  shownWaiting_ = waiting;
  gui::Label* l = subtitleLabel.get();
  if (!l) return;
  if (waiting == 0)
    l->text = texts::Get("ui.level_up.subtitle");
  else
    texts::Format(l->text, texts::Get(waiting == 1 ? "ui.level_up.one_more" : "ui.level_up.more"),
                  {std::to_string(waiting)});
}

void UpgradeCardPanel::LateUpdate() {
  PlayerLevelManager* lm = levelManager_.get();
  if (!lm) return;
  bool open = lm->IsPanelOpen();
  // A new row (the panel opening, or the next level's row) starts without a highlight.
  if (open && (!wasOpen_ || lm->OffersDealt() != seenOffer_)) selected = -1;
  // Stored before the early return so that a closing is recorded too; otherwise the next opening
  // would not count as one.
  wasOpen_ = open;
  if (!open) return;
  seenOffer_ = lm->OffersDealt();
  ShowRowsToCome(lm->WaitingChoices() - 1);
  if (gui::Button* b = refreshBtn.get()) {
    b->gameObject().SetActive(lm->refreshBtnActive);
    // The refresh button's entry is the number of cards, so with 3 cards it lights up at selected
    // 3.
    b->outlineColor = selected == static_cast<int>(lm->GetCards().size()) ? palette::kAccent : palette::kPanelBorder;
  }
  if (GameObject* o = freeText.get()) o->SetActive(lm->freeTextActive);
  if (GameObject* o = priceText.get()) o->SetActive(lm->priceTextActive);
  if (gui::Label* l = priceLabel.get()) l->text = lm->priceText;
  auto cards = lm->GetCards();
  for (size_t i = 0; i < cards.size(); ++i) {
    // Only the first four cards have a key in Update, so later ones get an empty hint.
    cards[i]->SetKeyHint(i < 4 ? std::to_string(i + 1) : "");
    cards[i]->SetHighlighted(static_cast<int>(i) == selected);
  }
}

}  // namespace rf
