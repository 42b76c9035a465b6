// The register and leaderboard screens in the real menu scene, talking to an
// HTTPS stand-in of the record server on loopback: the entry's checks in
// their order, an accepted registration (identity kept, both lists shown,
// loading indicators gone), a refused one (nothing kept, indicators stay),
// the registered player's way in from the start menu, the best player's
// two-line neighbourhood, a reply that comes after the menu is gone, the
// place colours, and Back.
#include "ui/register_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/pref_keys.h"
#include "menu_fixture.h"
#include "online/server_connection.h"
#include "platform/gui_widgets.h"
#include "platform/http.h"
#include "support/fake_record_server.h"
#include "ui/leaderboard_menu.h"

namespace rf::testing_menu {
namespace {

using testing_online::FakeRecordServer;
using testing_online::Reply;
using Line = LeaderBoardMenu::Line;

// These scores are JSON strings and carry no rank, so the places 1, 2 and 3 that a test expects
// for this list come from the order of the entries alone.
constexpr const char* kTopTen =
    R"({"message":"ok","data":{"topUsers":[{"name":"Ali","topScore":"900"},{"name":"Sara","topScore":"850"},)"
    R"({"name":"Reza","topScore":"10"}]},"errors":[]})";
// Here "data" is a string that itself holds escaped JSON, so the reader has to parse twice. The
// scores and ranks inside are numbers, yet the board must show the same text, "900" and "1", as it
// does for the top ten.
constexpr const char* kBestNeighbourhood =
    R"({"message":"ok","data":"{\"medianUserScore\":{\"userWithHigherScore\":null,)"
    R"(\"userScore\":{\"name\":\"Ali\",\"topScore\":900,\"rank\":1},)"
    R"(\"userWithLowerScore\":{\"name\":\"Sara\",\"topScore\":850,\"rank\":2}}}","errors":[]})";

// Each test gets its own server and request count, with the accepting replies already in place. A
// test that wants another answer replaces that one path before the request goes out. No identity
// is stored here, so the leaderboard button leads to the register panel unless a test writes one
// first.
class RegisterMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    server = std::make_unique<FakeRecordServer>(dir_.string());
    // The client must know the server's certificate and address before the first request, so both
    // are set before any test loads the menu.
    Http::SetTrustedCertificates(server->certPath);
    ServerConnection::SetBaseAddress(server->base);
    // 1 forces the client to see a connection and 0 to see none, whatever the machine's real
    // network is. TearDown passes -1 to end the forcing.
    Http::ForceReachable(1);
    server->Set("/api/v1/records", {200, R"({"message":"saved","data":{},"errors":[]})"});
    server->Set("/api/v1/records/top-ten/", {200, kTopTen});
    server->Set("/api/v1/records/median/", {200, kBestNeighbourhood});
    FirstLaunch();
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kScoreRecord, 4321);
  }
  // The client is shut down while the server still exists, so no request is left talking to a
  // destroyed server. The base fixture goes last because the server was built on its folder.
  void TearDown() override {
    Http::Shutdown();
    Http::ForceReachable(-1);
    Http::SetTrustedCertificates("");
    server.reset();
    MenuTest::TearDown();
  }
  // Both lookups search the active scene on each call and dereference the result unchecked, so
  // call them only while the menu scene is loaded.
  RegisterMenu& menu() { return *scene().FindObjectOfType<RegisterMenu>(true); }
  LeaderBoardMenu& board() { return *scene().FindObjectOfType<LeaderBoardMenu>(true); }
  // Frames until every request has been answered and handled.
  void WaitForReplies() {
    // The limit is in real time, not frames, because the replies travel over a real socket. After
    // 20 seconds the loop gives up and the assertion below reports it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Http::Pending() > 0 && std::chrono::steady_clock::now() < until) {
      Step();
      // The short sleep leaves the server time to answer instead of burning through frames. A
      // reply that starts new requests keeps the loop going, so one call covers a registration and
      // the two lists it leads to.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(Http::Pending(), 0);
    Step();
  }
  // Works only with no stored phone number, since a registered player is taken past this panel,
  // and only with a connection, since the start menu stays put without one.
  void OpenRegister() {
    LoadMenu();
    ASSERT_TRUE(WaitForTheSwitch());
    MouseClick("Leaderboard Button");
    ASSERT_TRUE(WaitForTheSwitch());
    ASSERT_TRUE(TakesInput("Register Panel"));
  }
  void Enter(const std::string& name, const std::string& phone) {
    menu().playerName->SetText(name);
    menu().playerPhoneNumber->SetText(phone);
    MouseClick("Register Submit Button");
  }
  // True if either indicator is visible, so expecting false means that both lists have finished
  // loading.
  bool LoadingShown() { return Shown("Top Ten Loading") || Shown("Around You Loading"); }

  std::unique_ptr<FakeRecordServer> server;
};

// Needs no scene, because the check is static and takes the limits and the connection as
// arguments. An empty name offline gives NoNetwork and an empty name online gives Empty rather
// than NameLength, which fixes the network first, then emptiness, then length.
TEST(RegisterMenuCheck, TheEntryIsCheckedInOrder) {
  using E = RegisterMenu::Entry;
  struct Case {
    const char* name;
    const char* phone;
    bool connected;
    E expected;
  } cases[] = {
      {"Sara", "09123456789", true, E::Valid},
      {"Sara", "  09123456789\t", true, E::Valid},  // trimmed
      {"Sara", "09123456789", false, E::NoNetwork},
      {"", "09123456789", false, E::NoNetwork},
      {"", "09123456789", true, E::Empty},
      {"Sara", "", true, E::Empty},
      {"Sara", "   ", true, E::Empty},
      {"Sa", "09123456789", true, E::NameLength},
      {"Sar", "09123456789", true, E::Valid},
      {"Abcdefghijkl", "09123456789", true, E::Valid},
      {"Abcdefghijklm", "09123456789", true, E::NameLength},
      {"\xd8\xb3\xd8\xa7\xd8\xb1\xd8\xa7", "09123456789", true, E::Valid},  // four letters of two bytes each
      {"Sara", "91234567890", true, E::PhoneFormat},                        // starts with 9
      {"Sara", "08123456789", true, E::PhoneFormat},                        // 0 then 8
      {"Sara", "0912345678", true, E::PhoneFormat},                         // ten digits
      {"Sara", "091234567890", true, E::PhoneFormat},                       // twelve
      {"Sara", "0912345678a", true, E::PhoneFormat},
      {"Sara", "09123 45678", true, E::PhoneFormat},
      {"Sara", "0", true, E::PhoneFormat},
      // Eleven digits of another script, "09..." in Eastern Arabic-Indic digits.
      {"Sara", "\xdb\xb0\xdb\xb9\xdb\xb1\xdb\xb2\xdb\xb3\xdb\xb4\xdb\xb5\xdb\xb6\xdb\xb7\xdb\xb8\xdb\xb9", true,
       E::PhoneFormat},
      {"Sara", "09\xdb\xb1\xdb\xb2\xdb\xb3", true, E::PhoneFormat},
  };
  // The limits 3 and 12 are inclusive: "Sar" and the twelve-letter name pass, while "Sa" and the
  // thirteen-letter one fail.
  for (const Case& c : cases)
    EXPECT_EQ(RegisterMenu::Check(c.name, c.phone, 3, 12, c.connected), c.expected) << c.name << " / " << c.phone;
}

TEST_F(RegisterMenuTest, FormatErrorsShowTheirTextsAndKeepNothing) {
  OpenRegister();
  Enter("Sa", "09123456789");
  EXPECT_EQ(menu().lastError(), menu().nameLengthError);
  EXPECT_TRUE(Shown("Register Error"));
  EXPECT_EQ(Find("Register Error Details")->GetComponent<gui::Label>()->text, menu().nameLengthError);
  Enter("Sara", "08123456789");
  EXPECT_EQ(menu().lastError(), menu().phonNumFormatWrongError);
  Enter("Sara", "");
  EXPECT_EQ(menu().lastError(), menu().emptyNameOrNumError);
  // The connection is cut only now because the start menu would not have opened the register panel
  // without it.
  Http::ForceReachable(0);
  Enter("Sara", "09123456789");
  EXPECT_EQ(menu().lastError(), menu().networkError);
  // Gives a request sent by mistake the time to reach the server, so that the zero below means
  // something.
  WaitForReplies();
  EXPECT_EQ(server->Requests(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kPlayerNumberPhone));
  EXPECT_TRUE(TakesInput("Register Panel"));
}

TEST_F(RegisterMenuTest, AnAcceptedRegistrationKeepsTheIdentityAndShowsBothLists) {
  OpenRegister();
  Enter("Sara", " 09123456789 ");
  // These two checks must come before WaitForReplies, while the registration is still unanswered.
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kPlayerNumberPhone)) << "kept only once the server took it";
  WaitForReplies();
  EXPECT_EQ(PlayerPrefs::GetString(prefs::kPlayerName), "Sara");
  // The number was typed with a space on each side, so this shows that the trimmed form is stored.
  // The last check of the test shows the same for the form sent.
  EXPECT_EQ(PlayerPrefs::GetString(prefs::kPlayerNumberPhone), "09123456789");
  EXPECT_EQ(board().ShownTop10(), (std::vector<Line>{{"Ali", "1", "900"}, {"Sara", "2", "850"}, {"Reza", "3", "10"}}));
  // The best player's neighbourhood: no line above.
  EXPECT_EQ(board().ShownMedian(), (std::vector<Line>{{"Ali", "1", "900"}, {"Sara", "2", "850"}}));
  EXPECT_FALSE(LoadingShown());
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(TakesInput("Leaderboard Panel"));
  EXPECT_FALSE(Shown("Register Panel"));
  EXPECT_EQ(server->LastForm()["phoneNumber"], "09123456789");
}

TEST_F(RegisterMenuTest, ARefusedRegistrationKeepsNothingAndTheListsStayLoading) {
  server->Set("/api/v1/records", {422, R"({"message":"invalid","data":null,"errors":[]})"});
  OpenRegister();
  Enter("Sara", "09123456789");
  WaitForReplies();
  // The single request is the registration itself. The lists follow only from an accepted one,
  // which is also why their indicators are still up below.
  EXPECT_EQ(server->Requests(), 1) << "no list is asked for";
  EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kPlayerName));
  EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kPlayerNumberPhone));
  EXPECT_TRUE(LoadingShown());
  EXPECT_TRUE(board().ShownTop10().empty());
}

TEST_F(RegisterMenuTest, ARegisteredPlayerGoesStraightToTheLeaderboardWithTheStoredBest) {
  // The identity has to be stored before the click, because it decides which panel the button
  // opens.
  PlayerPrefs::SetString(prefs::kPlayerName, "Ali");
  PlayerPrefs::SetString(prefs::kPlayerNumberPhone, "09111111111");
  LoadMenu();
  ASSERT_TRUE(WaitForTheSwitch());
  MouseClick("Leaderboard Button");
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(TakesInput("Leaderboard Panel"));
  EXPECT_FALSE(Shown("Register Panel"));
  WaitForReplies();
  EXPECT_EQ(board().ShownTop10().size(), 3u);
  EXPECT_EQ(board().ShownMedian().size(), 2u);
  // Nothing was typed in this test, so the number in the form can only come from the preferences.
  EXPECT_EQ(server->LastForm()["phoneNumber"], "09111111111");
}

TEST_F(RegisterMenuTest, WithoutTheInternetTheStartMenuShowsItsErrorAndStays) {
  Http::ForceReachable(0);
  LoadMenu();
  ASSERT_TRUE(WaitForTheSwitch());
  MouseClick("Leaderboard Button");
  EXPECT_TRUE(Shown("Error Popup") || Shown("Error Header"));
  EXPECT_TRUE(TakesInput("Start Panel"));
  EXPECT_FALSE(Shown("Register Panel"));
}

TEST_F(RegisterMenuTest, AReplyAfterTheMenuIsGoneCallsNothing) {
  server->Set("/api/v1/records", {200, R"({"message":"saved","data":{},"errors":[]})", "application/json", 300});
  OpenRegister();
  Enter("Sara", "09123456789");
  // Destroys the menu while its registration is still unanswered. From here on menu() and board()
  // must not be called, as the new scene has neither.
  engine.LoadScene("Demo");
  Step(2);
  WaitForReplies();
  EXPECT_EQ(server->Requests(), 1) << "the lists were never asked for";
  // The server did accept the registration, but storing the identity is the menu's work on the
  // reply, and that no longer runs.
  EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kPlayerNumberPhone));
}

TEST_F(RegisterMenuTest, BackLeavesForTheStartPanel) {
  OpenRegister();
  Press(Key::Back);
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(TakesInput("Start Panel"));
  EXPECT_FALSE(Shown("Register Panel"));
}

TEST_F(RegisterMenuTest, TheFirstThreePlacesHaveTheirColours) {
  LoadMenu();
  LeaderBoardPlacement* line = AddPlacementLine(board().top10ItemsHolder.get());
  struct Case {
    const char* place;
    Color color;
  } cases[] = {{"1", line->placeOneColor}, {"2", line->placeTwoColor},   {"3", line->placeThreeColor},
               {"4", Color{1, 1, 1, 1}},   {"first", Color{1, 1, 1, 1}}, {"", Color{1, 1, 1, 1}}};
  // One line object serves all the rows, so "4" coming after "3" also shows that a colour left by
  // an earlier Setup is replaced with white. The place is matched as text: "first" and an empty
  // place get white too.
  for (const Case& c : cases) {
    line->Setup("Ali", c.place, "9");
    EXPECT_EQ(line->placeNumTxt->color, c.color) << c.place;
    EXPECT_EQ(line->placeNumTxt->text, c.place);
  }
}

}  // namespace
}  // namespace rf::testing_menu
