#pragma once
// The leaderboard screen of the "Menu" scene: the ten best players and the
// player's own neighbourhood (the player just above, the player, the player
// just below), one LeaderBoardPlacement line each. Both lists show a loading
// indicator until their reply arrives; whichever arrives first hides both.
// A request that fails leaves the indicators up (the client logs why).
#include <string>
#include <vector>

#include "online/server_models.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/theme.h"

namespace rf {

namespace gui {
class Label;
}

// One line of a list: place, name and score; the first three places in their own colours.
class LeaderBoardPlacement : public Component {
  RF_COMPONENT(LeaderBoardPlacement)
 public:
  Ref<gui::Label> nameTxt, placeNumTxt, scoreTxt;
  Color placeOneColor = Color::Hex(0xffd25e), placeTwoColor = Color::Hex(0x8fd4ff),
        placeThreeColor = Color::Hex(0xd9925b);

  void Setup(const std::string& name, const std::string& placeNumber, const std::string& score);
  // The place text's colour: the first three their own, white otherwise
  // (a place that is not a number counts as 0).
  Color PlaceColor(const std::string& placeNumber) const;
};

class LeaderBoardMenu : public Component {
  RF_COMPONENT(LeaderBoardMenu)
 public:
  // What one line shows.
  struct Line {
    std::string name, place, score;
    bool operator==(const Line&) const = default;
  };
  // The lines of each list, in the order shown.
  static std::vector<Line> Top10Lines(const ServerModels::Top10& top);
  static std::vector<Line> MedianLines(const ServerModels::Median& median);
  // A line as text: "3. name 1200".
  static std::string Text(const Line& line);

  Ref<GameObject> top10ItemsHolder, medianItemsHolder, top10Loading, medianLoading;

  void OnGetTop10(const ServerModels::Top10& top);
  void OnGetMedian(const ServerModels::Median& median);
  void LoadingItemsActivition(bool active);

  // The lines now under each holder.
  std::vector<Line> ShownTop10() const;
  std::vector<Line> ShownMedian() const;

 private:
  void Fill(GameObject* holder, const std::vector<Line>& lines);
  static std::vector<Line> Shown(GameObject* holder);
};

// Adds a placement line under `holder` (a column) and returns it.
LeaderBoardPlacement* AddPlacementLine(GameObject* holder);

}  // namespace rf
