// Layout groups, on-screen sticks and scroll views on a real engine and
// scene: groups stack and fit their children, each stick follows its own
// finger (or the gamepad) and returns to zero, and a scroll view scrolls by
// wheel and drag and clips its rows.
#include <gtest/gtest.h>

#include <vector>

#include "gui_fixture.h"

namespace rf::testing_gui {
namespace {

using gui::Anchor;

TEST_F(Ui, LayoutGroupsStackAndFitTheirChildren) {
  GameObject* column = gui::AddNode(canvas, "Column", {Anchor::TopLeft, {10, 10}, {300, 0}});
  auto* col = column->AddComponent<gui::VerticalLayoutGroup>();
  col->paddingTop = col->paddingLeft = 5;
  col->spacing = 10;
  col->fitContent = true;
  col->childAlignment = gui::Align::Top;
  std::vector<gui::Image*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(gui::AddImage(column, "Row", {Anchor::Center, {999, 999}, {100, 40}}, {}));
  GameObject* grid = gui::AddNode(canvas, "Grid", {Anchor::TopLeft, {400, 10}, {230, 400}});
  auto* g = grid->AddComponent<gui::GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->cellSpacing = {10, 10};
  std::vector<gui::Image*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(gui::AddImage(grid, "Cell", {Anchor::Center, {}, {1, 1}}, {}));
  rows[1]->gameObject().SetActive(false);  // hidden rows take no room
  Layout();
  // Children's own anchors are ignored; the column is centred horizontally (Align::Top).
  EXPECT_EQ(rows[0]->screenRect(), (Rect{{112.5f, 15}, {212.5f, 55}}));
  EXPECT_EQ(rows[2]->screenRect(), (Rect{{112.5f, 65}, {212.5f, 105}}));
  EXPECT_FLOAT_EQ(column->GetComponent<gui::RectTransform>()->sizeDelta.y, 5 + 40 + 10 + 40);
  // Two columns fit in 230 units: the fifth cell starts the third row.
  EXPECT_EQ(cells[1]->screenRect().min, (Vec2{510, 10}));
  EXPECT_EQ(cells[4]->screenRect().min, (Vec2{400, 130}));
}

TEST_F(Ui, SticksFollowTheirOwnFingersAndReturnToZero) {
  auto* move = gui::AddJoystick(canvas, "Move", {Anchor::TopLeft, {100, 400}, {200, 200}});
  auto* aim = gui::AddJoystick(canvas, "Aim", {Anchor::TopLeft, {900, 400}, {200, 200}});
  Layout();
  Vec2 m = move->screenRect().center(), a = aim->screenRect().center();
  using P = Touch::Phase;
  // Offset over half the size, y pointing up.
  Touches({{1, m + Vec2{50, 0}, P::Began}, {2, a + Vec2{0, -25}, P::Began}});
  EXPECT_NEAR(move->InputDirection.x, 0.5f, 1e-5);
  EXPECT_NEAR(move->InputDirection.y, 0, 1e-5);
  EXPECT_NEAR(aim->InputDirection.y, 0.25f, 1e-5);
  EXPECT_NEAR(aim->HandleOffset().y, -25, 1e-4);  // the handle sits under the finger
  // Far outside the stick: still held, shortened to length 1.
  Touches({{1, m + Vec2{300, 400}, P::Moved}, {2, a + Vec2{0, -25}, P::Stationary}});
  EXPECT_NEAR(move->InputDirection.Length(), 1, 1e-5);
  EXPECT_NEAR(move->InputDirection.x, 0.6f, 1e-5);
  EXPECT_NEAR(move->InputDirection.y, -0.8f, 1e-5);
  Touches({{1, m, P::Ended}, {2, a + Vec2{0, -25}, P::Stationary}});
  EXPECT_EQ(move->InputDirection, (Vec2{}));
  EXPECT_EQ(move->HandleOffset(), (Vec2{}));
  EXPECT_NEAR(aim->InputDirection.y, 0.25f, 1e-5);
  Touches({});  // the second finger vanished (focus loss): the stick lets go
  EXPECT_EQ(aim->InputDirection, (Vec2{}));

  // A tap that begins and ends between two frames still reaches the stick, then lets go.
  Touches({{3, m + Vec2{0, 50}, P::Ended}});
  EXPECT_EQ(move->InputDirection, (Vec2{}));
  EXPECT_FALSE(move->held());

  // Without a finger, a stick can follow the gamepad.
  move->deviceFeed = gui::StickFeed::Move;
  in().BeginFrame();
  in().moveStick = {0, 0.7f};
  Frame();
  EXPECT_NEAR(move->InputDirection.y, 0.7f, 1e-6);
}

TEST_F(Ui, ScrollViewScrollsByWheelAndDragAndClipsItsRows) {
  auto* view = gui::AddScrollView(canvas, "List", {Anchor::TopLeft, {100, 100}, {300, 200}});
  GameObject* content = view->contentObject();
  std::vector<gui::Button*> rows;
  int clicked = -1;
  for (int i = 0; i < 20; ++i) {
    rows.push_back(gui::AddButton(content, "Row", "Row", {Anchor::TopLeft, {}, {0, 40}}));
    rows.back()->onClick.Add([&clicked, i] { clicked = i; });
  }
  Frame();
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  // Row 10 lies below the viewport: clicking where it is drawn hits nothing.
  Layout();
  Vec2 row10 = rows[10]->screenRect().center();
  Click(row10);
  EXPECT_EQ(clicked, -1);

  view->SetVerticalNormalizedPosition(0);
  Layout();
  EXPECT_LE(rows[19]->screenRect().max.y, 300.01f);
  EXPECT_GT(rows[19]->screenRect().max.y, 280);
  Click(rows[19]->screenRect().center());
  EXPECT_EQ(clicked, 19);

  // The wheel over the view scrolls up; a drag that starts on a row scrolls instead of clicking.
  in().BeginFrame();
  in().pointerPresent = true;
  in().pointerScreen = {250, 200};
  InputExtra::Current().wheel = 100;
  Frame();
  InputExtra::BeginFrame();
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  clicked = -1;
  Layout();
  Vec2 start = rows[2]->screenRect().center();
  Down(start);
  Move(start + Vec2{0, -60});
  Move(start + Vec2{0, -100});
  Up(start + Vec2{0, -100});
  EXPECT_EQ(clicked, -1);
  EXPECT_LT(view->verticalNormalizedPosition(), 1);
}

// The bar's thumb follows the pointer and takes the content along in
// proportion; a press on the bar beside the thumb pages by a viewport.
TEST_F(Ui, ScrollBarThumbDragsAndTheBarPages) {
  auto* view = gui::AddScrollView(canvas, "List", {Anchor::TopLeft, {100, 100}, {300, 200}});
  for (int i = 0; i < 20; ++i) gui::AddButton(view->contentObject(), "Row", "Row", {Anchor::TopLeft, {}, {0, 40}});
  Frame();
  // 20 rows of 40, 8 apart, 10 of padding above and below: 972 tall, 772 to scroll.
  // The bar runs from y 104 to 296 beside the right edge; the thumb is 200/972 of it.
  const float range = 772, track = 192, thumb = track * 200 / 972, room = track - thumb;
  Vec2 grab{393, 104 + thumb * 0.5f};
  Down(grab);
  Move(grab + Vec2{-30, room * 0.5f});  // off the bar sideways: still the thumb's
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.5f, 1e-3);
  Move(grab + Vec2{0, room * 2});
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
  Move(grab + Vec2{0, room * 0.25f});
  Up(grab + Vec2{0, room * 0.25f});
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.75f, 1e-3);

  // The thumb now spans 104 + room / 4 and a thumb below it; presses above and below it page.
  Click({393, 290});
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1 - (range * 0.25f + 200) / range, 1e-3);
  Click({393, 106});
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.75f, 1e-3);
}

}  // namespace
}  // namespace rf::testing_gui
