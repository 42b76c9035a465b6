// The record server client against a real HTTPS server on loopback with a
// certificate of the test's own: the three requests and what they send, the
// payload as an object or as JSON text, the neighbourhood's null sides, every
// kind of malformed reply (a failure with one log line and no callback),
// error replies that never log a phone number, callbacks whose owner is gone,
// time-outs, and the addresses that are refused.
#include "online/server_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "run/score_manager.h"
#include "support/fake_record_server.h"
#include "support/test_folder.h"

namespace rf::testing_online {
namespace {

// The ErrorRepliesNeverLogThePhoneNumber test also searches the log for this number without its
// leading 09, so a change here has to be carried over to the literals there and in the masking
// test.
constexpr const char* kPhone = "09123456789";
constexpr const char* kTop = "/api/v1/records/top-ten/";
constexpr const char* kMedian = "/api/v1/records/median/";
constexpr const char* kRecords = "/api/v1/records";

// The data goes in as raw JSON and is not quoted here. Envelope("null") gives "data":null, while a
// payload meant to be a string must bring its own quotes, as the "not { json" case does.
std::string Envelope(const std::string& data) { return R"({"message":"ok","data":)" + data + R"(,"errors":[]})"; }

// The HTTP client, the log capture and the base address are static state shared by the whole
// process. Each test therefore gets its own server and folder, and TearDown puts the client's
// certificates, time-outs and log capture back for tests outside this fixture.
class ServerConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::TestFolder("online-");
    // The server has to exist before the client is set up, because both the certificate path and
    // the base address are read from it.
    server = std::make_unique<FakeRecordServer>(dir_.string());
    Http::SetTrustedCertificates(server->certPath);
    // Both limits lie below the twenty seconds that Wait allows, so a request that hangs ends as a
    // time-out in the client before Wait gives up on it.
    Http::SetTimeouts(5, 10);
    ServerConnection::SetBaseAddress(server->base);
    log::SetCapture(true);
    // Several tests expect an exact number of log lines, so whatever was captured before the test
    // began must not count.
    log::ClearCaptured();
  }
  void TearDown() override {
    // The order matters: the client stops first, while the server it may still be talking to is
    // alive, and the server goes before the folder it was given.
    Http::Shutdown();
    Http::SetTrustedCertificates("");
    Http::SetTimeouts(10, 20);
    log::SetCapture(false);
    server.reset();
    std::filesystem::remove_all(dir_);
  }
  // Runs the completions until every request has been answered.
  void Wait() {
    // The deadline turns a request that never completes into a failed test instead of a hang.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Http::Pending() > 0 && std::chrono::steady_clock::now() < until) {
      // The callbacks run in here, on the test's own thread. That is why the tests can count in
      // plain local variables captured by reference, as long as those variables outlive the call
      // to Wait.
      Http::DeliverCompleted();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after Wait
    // still run and may fail as well.
    ASSERT_EQ(Http::Pending(), 0);
  }
  std::vector<std::string> Lines() { return log::Captured(); }

  std::filesystem::path dir_;
  // Held by pointer so that TearDown can end the server before it deletes the folder.
  std::unique_ptr<FakeRecordServer> server;
};

TEST_F(ServerConnectionTest, SubmissionPostsTheThreeFormFieldsAndCallsBack) {
  // An empty object is enough of an answer for a submission. The same data is a malformed reply
  // for the top ten, which must have its topUsers.
  server->Set(kRecords, {200, Envelope("{}")});
  int called = 0;
  ServerConnection::SetNewRecord("Sara", kPhone, "1234", [&](const ServerModels::Record&) { ++called; });
  Wait();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(server->LastPath(), kRecords);
  auto form = server->LastForm();
  EXPECT_EQ(form["name"], "Sara");
  EXPECT_EQ(form["phoneNumber"], kPhone);
  EXPECT_EQ(form["score"], "1234");
  // A success writes nothing to the log, so a line found in the failure tests comes from the
  // failure.
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ServerConnectionTest, TopTenReadsTheSameFromAnObjectAndFromJsonText) {
  // Scores are JSON strings in this reply but numbers in the neighbourhood's, and each parser
  // refuses the other's form.
  std::string payload = R"({"topUsers":[{"name":"Ali","topScore":"900"},{"name":"Sara & co","topScore":"850"}]})";
  // Dumping a string value adds the quotes and escapes the inner ones, so data becomes one JSON
  // string which the client has to parse a second time to reach topUsers.
  std::string quoted = Content::Value(payload).Dump();  // the payload as a JSON string
  for (const std::string& data : {payload, quoted}) {
    server->Set(kTop, {200, Envelope(data)});
    // Declared inside the loop, so the users of the first form cannot stand in for a second reply
    // that failed.
    std::vector<ServerModels::User> got;
    ServerConnection::GetTop10Records([&](const ServerModels::Top10& t) { got = t.topUsers; });
    Wait();
    ASSERT_EQ(got.size(), 2u) << data;
    EXPECT_EQ(got[0].name, "Ali");
    EXPECT_EQ(got[0].topScore, "900");
    EXPECT_EQ(got[1].name, "Sara & co");
  }
  EXPECT_EQ(server->LastPath(), kTop);
}

TEST_F(ServerConnectionTest, NeighbourhoodSendsThePhoneAndAcceptsNullSides) {
  // The flags say which neighbour must be present: the first player is ranked 1 and has nobody
  // above, the last one has nobody below, and the one in the middle has both.
  struct Case {
    std::string data;
    bool higher, lower;
  } cases[] = {
      {R"({"medianUserScore":{"userWithHigherScore":null,"userScore":{"name":"Top","topScore":990,"rank":1},)"
       R"("userWithLowerScore":{"name":"Next","topScore":500,"rank":2}}})",
       false, true},
      {R"({"medianUserScore":{"userWithHigherScore":{"name":"Up","topScore":600,"rank":7},)"
       R"("userScore":{"name":"Last","topScore":10,"rank":8},"userWithLowerScore":null}})",
       true, false},
      {R"({"medianUserScore":{"userWithHigherScore":{"name":"A","topScore":3,"rank":1},)"
       R"("userScore":{"name":"B","topScore":2,"rank":2},"userWithLowerScore":{"name":"C","topScore":1,"rank":3}}})",
       true, true},
  };
  for (const Case& c : cases) {
    server->Set(kMedian, {200, Envelope(c.data)});
    int called = 0;
    ServerModels::Median got;
    ServerConnection::GetMedianRecords(kPhone, [&](const ServerModels::Median& m) {
      got = m;
      ++called;
    });
    Wait();
    // Without this stop a callback that never came would leave got as built by default, and the
    // checks below would be made on that instead of on a reply.
    ASSERT_EQ(called, 1) << c.data;
    EXPECT_EQ(got.medianUserScore.userWithHigherScore.has_value(), c.higher);
    EXPECT_EQ(got.medianUserScore.userWithLowerScore.has_value(), c.lower);
    ASSERT_TRUE(got.medianUserScore.userScore.has_value());
    EXPECT_EQ(server->LastForm()["phoneNumber"], kPhone);
  }
}

// Every malformed reply: no callback, one log line, no crash.
TEST_F(ServerConnectionTest, MalformedRepliesFailWithOneLogLine) {
  std::string deep(200, '[');
  deep += std::string(200, ']');
  // The brackets are balanced, so it is the depth that is tried and not broken syntax. A parser
  // that recurses once per level without a limit could run out of stack on 100000 of them, which
  // would end the whole test program.
  std::string deeper = R"({"message":"x","data":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The padding alone is as long as the largest allowed body, so the envelope around it takes the
  // reply over the limit. Its topUsers list is valid, which leaves the size as the reason to
  // refuse it.
  std::string huge = Envelope(R"({"topUsers":[],"pad":")" + std::string(Http::kMaxBodyBytes, 'x') + "\"}");
  struct Case {
    const char* what;
    Reply reply;
  } cases[] = {
      {"HTML with 200", {200, "<html><body>Gateway</body></html>", "text/html"}},
      {"HTML with 500", {500, "<html><body>Internal error</body></html>", "text/html"}},
      {"empty body", {200, ""}},
      {"not JSON", {200, "topUsers: none"}},
      {"a list, not an envelope", {200, "[1,2,3]"}},
      {"data null", {200, Envelope("null")}},
      {"data missing", {200, R"({"message":"ok"})"}},
      {"data a string that is not JSON", {200, Envelope(R"("not { json")")}},
      {"data a number", {200, Envelope("42")}},
      {"topUsers null", {200, Envelope(R"({"topUsers":null})")}},
      {"topUsers missing", {200, Envelope("{}")}},
      {"topScore a number", {200, Envelope(R"({"topUsers":[{"name":"A","topScore":5}]})")}},
      {"name missing", {200, Envelope(R"({"topUsers":[{"topScore":"5"}]})")}},
      {"user not an object", {200, Envelope(R"({"topUsers":["A"]})")}},
      {"nested too deep in data", {200, Envelope(deep)}},
      {"nested far too deep", {200, deeper}},
      {"over 1 MB", {200, huge}},
  };
  for (const Case& c : cases) {
    server->Set(kTop, c.reply);
    // Cleared for each case, so that the single line counted below belongs to this reply and not
    // to an earlier one.
    log::ClearCaptured();
    int called = 0;
    ServerConnection::GetTop10Records([&](const ServerModels::Top10&) { ++called; });
    Wait();
    EXPECT_EQ(called, 0) << c.what;
    // Both checks are needed: a missing callback alone would also pass for a failure that was
    // swallowed silently, and the exact count also catches one that is reported twice.
    EXPECT_EQ(Lines().size(), 1u) << c.what << ": " << ::testing::PrintToString(Lines());
  }
}

TEST_F(ServerConnectionTest, MalformedNeighbourhoodsFail) {
  // A side may be null, but medianUserScore itself may not. The others give the score or the rank
  // as text, a score of 5.5 that is no whole number, and a neighbour that is a string instead of
  // an object.
  const char* cases[] = {
      R"({"medianUserScore":null})",
      R"({"medianUserScore":{"userScore":{"name":"A","topScore":"5","rank":1}}})",
      R"({"medianUserScore":{"userScore":{"name":"A","topScore":5,"rank":"1"}}})",
      R"({"medianUserScore":{"userScore":{"name":"A","topScore":5.5,"rank":1}}})",
      R"({"medianUserScore":{"userWithHigherScore":"A","userScore":{"name":"A","topScore":5,"rank":1}}})",
  };
  for (const char* data : cases) {
    server->Set(kMedian, {200, Envelope(data)});
    log::ClearCaptured();
    int called = 0;
    ServerConnection::GetMedianRecords(kPhone, [&](const ServerModels::Median&) { ++called; });
    Wait();
    EXPECT_EQ(called, 0) << data;
    EXPECT_EQ(Lines().size(), 1u) << data;
  }
}

TEST_F(ServerConnectionTest, AnErrorStatusWithNoErrorsLogsTheWarningAndTheMessage) {
  // The body is a well-formed envelope, so its message can be logged after the warning. The HTML
  // reply with status 500 in the malformed cases has no such message and gives one line.
  server->Set(kTop, {503, R"({"message":"down for upkeep","data":null,"errors":[]})"});
  int called = 0;
  ServerConnection::GetTop10Records([&](const ServerModels::Top10&) { ++called; });
  Wait();
  EXPECT_EQ(called, 0);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Request finished successfully, but the server sent an error. Status Code: 503-"),
            std::string::npos);
  EXPECT_EQ(lines[1], "[warning] down for upkeep");
}

// The server may echo the number back anywhere: in the message, in an
// error's "actual", or spread over the body. None of it reaches the log.
TEST_F(ServerConnectionTest, ErrorRepliesNeverLogThePhoneNumber) {
  // The number stands in the message, in the first error's message and in its "actual". The second
  // error has it at the start of a longer run of 13 digits, and its "expected" is a number where
  // the first one's is text.
  std::string echo = std::string(R"({"message":"bad number )") + kPhone +
                     R"(","data":null,"errors":[{"field":"phoneNumber","type":"format","message":"got )" + kPhone +
                     R"(","expected":"09 and 9 digits","actual":")" + kPhone +
                     R"("},{"field":"score","type":"range","message":"x","expected":0,"actual":"0912345678901"}]})";
  server->Set(kRecords, {422, echo});
  server->Set(kMedian, {400, echo});
  ServerConnection::SetNewRecord("Sara", kPhone, "5", [](const ServerModels::Record&) {});
  ServerConnection::GetMedianRecords(kPhone, [](const ServerModels::Median&) {});
  Wait();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 8u) << ::testing::PrintToString(lines);  // per request: warning, message, two errors
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(kPhone), std::string::npos) << line;
    // Looks for the number without its leading 09, so masking that removed just the first digits
    // would be caught too.
    EXPECT_EQ(line.find("123456789"), std::string::npos) << line;
  }
  // The masking must leave the field and the type readable. Both requests get the same body, so it
  // does not matter whose reply is logged first.
  EXPECT_NE(lines[2].find("phoneNumber\nformat\n"), std::string::npos) << lines[2];
}

TEST_F(ServerConnectionTest, MaskingHidesTheNumberAndLongDigitRuns) {
  // A known number is replaced wherever it stands. With no number given, a run of 13 digits is
  // still hidden as a whole, while one of 9 digits stays, so that an ordinary score can be read in
  // the log.
  EXPECT_EQ(ServerConnection::Masked("a 09123456789 b", kPhone), "a *** b");
  EXPECT_EQ(ServerConnection::Masked("x9123456789012y", ""), "x***y");
  EXPECT_EQ(ServerConnection::Masked("score 123456789", ""), "score 123456789");
}

// An owner is handed to a request as a pointer to a Living, which lets the client find out whether
// it still exists when the reply is delivered.
struct Screen : Living {};

TEST_F(ServerConnectionTest, ACallbackWhoseOwnerIsGoneIsNotCalled) {
  server->Set(kTop, {200, Envelope(R"({"topUsers":[]})")});
  int called = 0;
  auto gone = std::make_unique<Screen>();
  Screen kept;
  ServerConnection::GetTop10Records([&](const ServerModels::Top10&) { ++called; }, gone.get());
  // Adding 10 here and 1 above makes the sum tell who was called: 10 is the kept screen alone, 11
  // would be both and 1 the destroyed one.
  ServerConnection::GetTop10Records([&](const ServerModels::Top10&) { called += 10; }, &kept);
  gone.reset();  // the screen is destroyed before the reply comes
  Wait();
  EXPECT_EQ(called, 10);
}

TEST_F(ServerConnectionTest, ASlowServerTimesOutWithItsLogLine) {
  Http::SetTimeouts(5, 0.3);
  // The reply is held back for 1500 ms against a limit of 0.3 s, a gap wide enough that a slow
  // machine does not change the outcome.
  server->Set(kTop, {200, Envelope(R"({"topUsers":[]})"), "application/json", 1500});
  int called = 0;
  ServerConnection::GetTop10Records([&](const ServerModels::Top10&) { ++called; });
  Wait();
  EXPECT_EQ(called, 0);
  // Comparing the whole list checks that there is one line and that its text matches letter for
  // letter, without the general error line beside it.
  EXPECT_EQ(Lines(), std::vector<std::string>{"[error] Proccessing the request Timed Out!"});
}

TEST_F(ServerConnectionTest, AnUntrustedCertificateIsAFailure) {
  Http::SetTrustedCertificates("");  // the system's certificates do not know the test's own
  server->Set(kTop, {200, Envelope(R"({"topUsers":[]})")});
  int called = 0;
  ServerConnection::GetTop10Records([&](const ServerModels::Top10&) { ++called; });
  Wait();
  EXPECT_EQ(called, 0);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find("Request Finished with Error! "), std::string::npos);
  // The handshake fails before any HTTP is sent, so the server must not have seen a request at
  // all.
  EXPECT_EQ(server->Requests(), 0);
}

TEST_F(ServerConnectionTest, PlainHttpIsRefusedExceptOnLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://records.example.org", true},
      {"HTTPS://Records.Example.org/api", true},
      {"http://127.0.0.1:8080", true},
      {"http://localhost", true},
      {"http://[::1]:99", true},
      {"http://records.example.org", false},
      {"http://127.0.0.1.example.org", false},
      {"http://127.0.0.1@example.org/", false},
      {"ftp://127.0.0.1", false},
      {"https://", false},
      {"https://exa mple.org", false},
      {"records.example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Http::AddressAllowed(c.url), c.allowed) << c.url;
  // The rule is now tried through the client: the request must end by itself with a log line and
  // no callback. The next SetUp sets the base address again.
  ServerConnection::SetBaseAddress("http://records.example.org");
  int called = 0;
  ServerConnection::GetTop10Records([&](const ServerModels::Top10&) { ++called; });
  Wait();
  EXPECT_EQ(called, 0);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find("refused address"), std::string::npos);
}

TEST_F(ServerConnectionTest, ALoopbackServerIsReachableAndTheAnswerCanBeForced) {
  EXPECT_TRUE(ServerConnection::IsConnected());
  Http::ForceReachable(0);
  EXPECT_FALSE(ServerConnection::IsConnected());
  // Minus one gives the decision back to the real check. The forced answer is static, so leaving
  // it at 0 would make later tests look offline.
  Http::ForceReachable(-1);
  EXPECT_TRUE(ServerConnection::IsConnected());
}

// The endless score's end of run goes out through this client: the stored
// best with the stored identity.
TEST_F(ServerConnectionTest, TheRunsEndSubmitsTheStoredRecordThroughTheClient) {
  server->Set(kRecords, {200, Envelope("{}")});
  auto store = PrefStore::Open((dir_ / "prefs.sqlite").string());
  // The preferences get a plain pointer, so the store has to live until SetStore(nullptr) below
  // takes it away again.
  PlayerPrefs::SetStore(store.get());
  PlayerPrefs::SetInt(prefs::kScoreRecord, 700);
  PlayerPrefs::SetString(prefs::kPlayerName, "Sara");
  PlayerPrefs::SetString(prefs::kPlayerNumberPhone, kPhone);
  ServerConnection::InstallRecordSubmitter();
  {
    // The engine and its score manager live until the inner block ends, which is after Wait, so
    // the reply arrives while they still exist.
    Engine engine;
    auto* score = engine.activeScene().CreateObject("GameManager")->AddComponent<ScoreManager>();
    score->Initilize();
    // The run scores 40, below the stored best of 700, so the record stays as it is and the form
    // must carry 700 and not 40.
    score->AddScore(40);
    score->SavePlayerRecord();
    Wait();
  }
  // The submitter is shared by the whole process. Left in place, a run ended in another test would
  // send its record through this client.
  SetRecordSubmitter(nullptr);
  PlayerPrefs::SetStore(nullptr);
  EXPECT_EQ(server->Requests(), 1);
  auto form = server->LastForm();
  EXPECT_EQ(form["name"], "Sara");
  EXPECT_EQ(form["phoneNumber"], kPhone);
  EXPECT_EQ(form["score"], "700");
}

}  // namespace
}  // namespace rf::testing_online
