// The register and leaderboard panels of the menu scene, built in code: a
// canvas holding both (hidden until the start menu opens one) and the error
// popup over them.
#include "common/texts.h"
#include "platform/gui_builder.h"
#include "platform/gui_focus.h"
#include "ui/leaderboard_menu.h"
#include "ui/register_menu.h"
#include "ui/ui_effects.h"

namespace rf {

namespace {

using gui::Anchor;

// The base of both screens: a panel stretched over the canvas, with a focus scope and a title.
// BuildRegisterPanel fetches the FocusScope again without a null check, so it has to be added
// here.
GameObject* AddScreenPanel(GameObject* canvas, const std::string& name, const std::string& title) {
  GameObject* panel = gui::AddPanel(canvas, name, {Anchor::Stretch, {0, 0}, {0, 0}});
  panel->AddComponent<gui::FocusScope>()->priority = 5;
  gui::AddLabel(panel, name + " Title", title, {Anchor::Top, {0, 40}, {600, 50}}, 36);
  return panel;
}

// A column of placement lines with its heading and loading indicator.
GameObject* AddList(GameObject* panel, const std::string& name, const std::string& heading, float x,
                    GameObject*& loading) {
  // The columns are placed at x -300 and 300, 600 apart; at 540 wide each, that leaves a gap of 60
  // between them.
  gui::AddLabel(panel, name + " Heading", heading, {Anchor::Top, {x, 110}, {540, 36}}, 26);
  GameObject* list = gui::AddNode(panel, name, {Anchor::Top, {x, 160}, {540, 400}});
  auto* column = list->AddComponent<gui::VerticalLayoutGroup>();
  // Ten rows of 34 with nine gaps of 4 take 376 units, which fits the list's height of 400. A
  // taller row or wider spacing needs that sum checked again.
  column->spacing = 4;
  column->controlChildWidth = true;
  // The indicator is a child of the panel, not of the list, though it lies over the list's area.
  // LeaderBoardMenu::Fill destroys every child of the list, and Shown and the column layout work
  // on those children as well.
  loading = &gui::AddLabel(panel, name + " Loading", texts::Get("leaderboard.loading"),
                           {Anchor::Top, {x, 200}, {540, 36}}, 22)
                 ->gameObject();
  loading->SetActive(false);
  return list;
}

void BuildRegisterPanel(GameObject* canvas, RegisterMenu& menu) {
  GameObject* panel = AddScreenPanel(canvas, "Register Panel", texts::Get("register.title"));
  menu.registerPanel = panel;
  menu.playerName = gui::AddInputField(panel, "Player Name", texts::Get("register.name_placeholder"),
                                       {Anchor::Top, {0, 160}, {460, 56}});
  menu.playerName->characterLimit = menu.maxNameCharacterCnt + 8;  // room to type a too-long name and be told
  menu.playerPhoneNumber = gui::AddInputField(panel, "Player Phone Number", texts::Get("register.phone_placeholder"),
                                              {Anchor::Top, {0, 240}, {460, 56}});
  menu.playerPhoneNumber->characterLimit = 16;
  menu.submitButton = gui::AddButton(panel, "Register Submit Button", texts::Get("register.submit"),
                                     {Anchor::Top, {0, 330}, {240, 60}});
  menu.registerBackButton = gui::AddButton(panel, "Register Back Button", texts::Get("register.back"),
                                           {Anchor::TopLeft, {30, 30}, {140, 52}});
  // Matched by object name, so it must stay the same as the name given to the input field above.
  panel->GetComponent<gui::FocusScope>()->defaultSelected = "Player Name";
  // Hidden only once everything is built; the menu keeps the panel in registerPanel to reach it
  // later.
  panel->SetActive(false);
}

void BuildLeaderboardPanel(GameObject* canvas, RegisterMenu& menu) {
  GameObject* panel = AddScreenPanel(canvas, "Leaderboard Panel", texts::Get("leaderboard.title"));
  auto* board = panel->AddComponent<LeaderBoardMenu>();
  // AddList hands back the indicator through a plain pointer reference, which the board's Ref
  // fields cannot bind to, so locals carry it over.
  GameObject *topLoading = nullptr, *medianLoading = nullptr;
  board->top10ItemsHolder = AddList(panel, "Top Ten", texts::Get("leaderboard.top_ten"), -300, topLoading);
  board->medianItemsHolder = AddList(panel, "Around You", texts::Get("leaderboard.around_you"), 300, medianLoading);
  board->top10Loading = topLoading;
  board->medianLoading = medianLoading;
  // The menu holds the panel and the board separately: one to show or hide the screen, the other
  // to pass replies to.
  menu.leaderBoardPanel = panel;
  menu.leaderBoard = board;
  menu.leaderBoardBackButton = gui::AddButton(panel, "Leaderboard Back Button", texts::Get("leaderboard.back"),
                                              {Anchor::TopLeft, {30, 30}, {140, 52}});
  panel->SetActive(false);
}

void BuildErrorPopup(GameObject* canvas, RegisterMenu& menu) {
  // Offsets grow downward, as the titles and lists at the top show, so -60 lifts the popup up from
  // the bottom edge.
  GameObject* popup = gui::AddPanel(canvas, "Register Error", {Anchor::Bottom, {0, -60}, {560, 100}});
  gui::AddLabel(popup, "Register Error Header", "", {Anchor::Top, {0, 14}, {520, 30}}, 22);
  gui::AddLabel(popup, "Register Error Details", "", {Anchor::Top, {0, 52}, {520, 30}}, 16);
  auto* screen = popup->AddComponent<PopUpScreen>();
  // PopUpScreen is given its labels by name, so these two strings must equal the names used in the
  // AddLabel calls above. The labels start empty because their text depends on the error.
  screen->headerText = "Register Error Header";
  screen->detailsText = "Register Error Details";
  menu.errorPanel = screen;
  popup->SetActive(false);
}

}  // namespace

GameObject* BuildLeaderboardScreens(Scene& scene) {
  GameObject* canvas = gui::MakeCanvas(scene, "Leaderboard Canvas", {1280, 720}, 8);
  canvas->SetShowOnly(true);  // what it shows leaves the game's state alone
  // The menu component sits on the canvas and not on a panel, because each panel is switched off
  // at the end of its build while the canvas stays active.
  auto* menu = canvas->AddComponent<RegisterMenu>();
  menu->popUpPanelHeader = texts::Get("register.error.header");
  menu->networkError = texts::Get("register.error.network");
  menu->emptyNameOrNumError = texts::Get("register.error.empty");
  menu->nameLengthError = texts::Get("register.error.name_length");
  menu->phonNumFormatWrongError = texts::Get("register.error.phone_format");
  BuildRegisterPanel(canvas, *menu);
  BuildLeaderboardPanel(canvas, *menu);
  // Built last so that it comes after both panels among the canvas's children and is drawn over
  // whichever is open.
  BuildErrorPopup(canvas, *menu);
  return canvas;
}

}  // namespace rf
