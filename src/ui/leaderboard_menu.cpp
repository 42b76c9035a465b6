/*
 * Turns leaderboard replies into rows on screen and reads those rows back as data. A reply becomes
 * a list of Line strings (Top10Lines or MedianLines), which Fill hands row by row to
 * AddPlacementLine and Setup. Shown goes the other way, from the labels of the live rows to Lines,
 * so its result reflects what the labels hold and not the last reply.
 */
#include "ui/leaderboard_menu.h"

#include <charconv>

#include "platform/gui_builder.h"
#include "platform/gui_widgets.h"

namespace rf {

void LeaderBoardPlacement::Setup(const std::string& name, const std::string& placeNumber, const std::string& score) {
  if (gui::Label* l = nameTxt.get()) l->text = name;
  if (gui::Label* l = scoreTxt.get()) l->text = score;
  if (gui::Label* l = placeNumTxt.get()) {
    l->text = placeNumber;
    l->color = PlaceColor(placeNumber);
  }
}

// The whole text must be a number: "3" gives the third colour, while "3rd" parses as 3 but stops
// early and is reset to 0, so it stays white. Empty or overflowing text also ends as 0.
Color LeaderBoardPlacement::PlaceColor(const std::string& placeNumber) const {
  int place = 0;
  auto [end, ec] = std::from_chars(placeNumber.data(), placeNumber.data() + placeNumber.size(), place);
  if (ec != std::errc() || end != placeNumber.data() + placeNumber.size()) place = 0;
  switch (place) {
    case 1:
      return placeOneColor;
    case 2:
      return placeTwoColor;
    case 3:
      return placeThreeColor;
    default:
      return Color{1, 1, 1, 1};
  }
}

std::vector<LeaderBoardMenu::Line> LeaderBoardMenu::Top10Lines(const ServerModels::Top10& top) {
  std::vector<Line> lines;
  // The place comes from the position in the reply, so entry 0 is "1" and players with equal
  // scores still get different places.
  for (size_t i = 0; i < top.topUsers.size(); ++i)
    lines.push_back({top.topUsers[i].name, std::to_string(i + 1), top.topUsers[i].topScore});
  return lines;
}

// Places are the server's ranks, unlike in Top10Lines. For a player ranked 5 with both neighbours
// the lines run 4, 5, 6; for the best player they start at 1.
std::vector<LeaderBoardMenu::Line> LeaderBoardMenu::MedianLines(const ServerModels::Median& median) {
  std::vector<Line> lines;
  const ServerModels::MedainClass& m = median.medianUserScore;
  // A missing neighbour (the best or the last player) has no line.
  for (const auto* u : {&m.userWithHigherScore, &m.userScore, &m.userWithLowerScore})
    if (u->has_value()) lines.push_back({(*u)->name, std::to_string((*u)->rank), std::to_string((*u)->topScore)});
  return lines;
}

std::string LeaderBoardMenu::Text(const Line& line) { return line.place + ". " + line.name + " " + line.score; }

void LeaderBoardMenu::OnGetTop10(const ServerModels::Top10& top) {
  Fill(top10ItemsHolder.get(), Top10Lines(top));
  LoadingItemsActivition(false);
}

void LeaderBoardMenu::OnGetMedian(const ServerModels::Median& median) {
  Fill(medianItemsHolder.get(), MedianLines(median));
  LoadingItemsActivition(false);
}

void LeaderBoardMenu::LoadingItemsActivition(bool active) {
  for (GameObject* o : {top10Loading.get(), medianLoading.get()})
    if (o) o->SetActive(active);
}

// Replaces the rows rather than adding to them, so a repeated reply leaves no duplicates. An empty
// list clears the holder; a null holder is left alone.
void LeaderBoardMenu::Fill(GameObject* holder, const std::vector<Line>& lines) {
  if (!holder) return;
  for (GameObject* child : holder->children())
    if (!child->destroying()) Destroy(child);
  for (const Line& line : lines)
    if (LeaderBoardPlacement* p = AddPlacementLine(holder)) p->Setup(line.name, line.place, line.score);
}

std::vector<LeaderBoardMenu::Line> LeaderBoardMenu::Shown(GameObject* holder) {
  std::vector<Line> lines;
  if (!holder) return lines;
  // Rows that Fill has just destroyed can still be among the children, so they are skipped;
  // otherwise old and new lines would mix. Children without a LeaderBoardPlacement are passed over
  // too, and an unset label reads as empty text.
  for (GameObject* child : holder->children()) {
    auto* p = child->destroying() ? nullptr : child->GetComponent<LeaderBoardPlacement>();
    if (!p) continue;
    auto text = [](const Ref<gui::Label>& l) { return l ? l->text : std::string(); };
    lines.push_back({text(p->nameTxt), text(p->placeNumTxt), text(p->scoreTxt)});
  }
  return lines;
}

std::vector<LeaderBoardMenu::Line> LeaderBoardMenu::ShownTop10() const { return Shown(top10ItemsHolder.get()); }
std::vector<LeaderBoardMenu::Line> LeaderBoardMenu::ShownMedian() const { return Shown(medianItemsHolder.get()); }

// The labels start empty and are kept on the component, so Setup and Shown reach them without a
// search by name. The row must have its text set by Setup afterwards.
LeaderBoardPlacement* AddPlacementLine(GameObject* holder) {
  GameObject* row = gui::AddNode(holder, "Placement", {gui::Anchor::Top, {0, 0}, {520, 34}});
  auto* p = row->AddComponent<LeaderBoardPlacement>();
  p->placeNumTxt = gui::AddLabel(row, "Place", "", {gui::Anchor::Left, {10, 0}, {60, 30}}, 22, gui::Align::Left);
  p->nameTxt = gui::AddLabel(row, "Name", "", {gui::Anchor::Left, {80, 0}, {290, 30}}, 22, gui::Align::Left);
  p->scoreTxt = gui::AddLabel(row, "Score", "", {gui::Anchor::Right, {-10, 0}, {150, 30}}, 22, gui::Align::Right);
  return p;
}

}  // namespace rf
