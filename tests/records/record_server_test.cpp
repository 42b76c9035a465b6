// The record server's own program over HTTPS on loopback: the envelope, every
// check, the limits, privacy, and two instances sharing one PostgreSQL.
#include "records/record_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "records/records_fixture.h"

namespace {

using namespace records_test;
using nlohmann::json;

// What a test looks at in one HTTP reply. The status stays 0 when no reply came, and the raw text
// is kept for failure messages.
struct Reply {
  int status = 0;
  json body;
  std::string text;
};

// Runs the real server program as a child process and talks to it over HTTPS. Each test has a
// folder of its own for the certificate, database and log, and the request helpers pass their
// results through Take, which checks the envelope.
class RecordServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests do not share records. It is emptied first
    // because records left by an earlier run would change ranks and top lists. A failed assertion
    // here keeps the test body from running.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(RINGFIRE_TEST_TMP) / (std::string("records-server-") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(MakeCertificate(dir_)) << "openssl could not make a certificate";
  }

  std::vector<std::string> TlsArgs() const {
    // Port 0 lets the system pick a free port, which the tests then read from Port(). Two
    // instances can therefore run side by side.
    return {"--cert", (dir_ / "cert.pem").string(), "--key", (dir_ / "key.pem").string(), "--port", "0"};
  }
  // Starts an instance on SQLite in the test's folder (no rate limit unless given).
  std::unique_ptr<ServerProcess> Start(std::vector<std::string> extra = {"--rate-limit", "0"}) {
    // A caller's list replaces the default one, so it must name --rate-limit itself if the test
    // depends on it.
    std::vector<std::string> args = TlsArgs();
    args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
    args.insert(args.end(), extra.begin(), extra.end());
    auto p = std::make_unique<ServerProcess>(RINGFIRE_RECORDS_BINARY, args, Log());
    EXPECT_GT(p->Port(), 0) << ReadFile(Log());
    return p;
  }
  fs::path Log() const { return dir_ / "server.log"; }

  std::unique_ptr<httplib::SSLClient> Client(int port) const {
    // The test's own certificate is the trust root and verification is on, so requests fail unless
    // the server presents the certificate it was given.
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    c->set_ca_cert_path((dir_ / "cert.pem").c_str());
    c->enable_server_certificate_verification(true);
    c->set_connection_timeout(5);
    c->set_read_timeout(10);
    return c;
  }
  // Turns a result into a Reply and checks that it is the JSON envelope. A transport error is
  // recorded as a test failure and gives an empty Reply.
  Reply Take(const httplib::Result& r) {
    Reply out;
    if (!r) {
      ADD_FAILURE() << "no reply: " << httplib::to_string(r.error());
      return out;
    }
    out.status = r->status;
    out.text = r->body;
    // Collected before the checks below, so a malformed reply is searched for phone numbers too.
    replies_ += r->body;
    // With exceptions turned off, bad JSON gives a discarded value, which the next check reports.
    // If "errors" is missing, indexing adds a null, which is not an array and fails the envelope
    // check.
    out.body = json::parse(r->body, nullptr, false);
    EXPECT_FALSE(out.body.is_discarded()) << "not JSON: " << r->body;
    EXPECT_TRUE(out.body.contains("message") && out.body.contains("data") && out.body["errors"].is_array())
        << "not the envelope: " << r->body;
    return out;
  }
  // Sends the body as it stands, so tests can post broken escapes, repeated fields and other
  // content types. Submit, in contrast, has its values encoded by the HTTP library.
  Reply Post(int port, const std::string& path, const std::string& body,
             const std::string& type = "application/x-www-form-urlencoded") {
    auto c = Client(port);
    return Take(c->Post(path.c_str(), body, type.c_str()));
  }
  Reply Submit(int port, const std::string& name, const std::string& phone, const std::string& score) {
    httplib::Params p = {{"name", name}, {"phoneNumber", phone}, {"score", score}};
    auto c = Client(port);
    return Take(c->Post("/api/v1/records", p));
  }
  Reply Median(int port, const std::string& phone) {
    auto c = Client(port);
    return Take(c->Post("/api/v1/records/median/", httplib::Params{{"phoneNumber", phone}}));
  }
  Reply Top(int port) {
    auto c = Client(port);
    return Take(c->Get("/api/v1/records/top-ten/"));
  }

  fs::path dir_;
  std::string replies_;  // every reply body, for the privacy checks
};

// Each body breaks one rule and must give exactly one error, naming the field and the kind of
// rule.
TEST_F(RecordServerTest, EachFieldRuleAnswersInTheEnvelope) {
  auto server = Start();
  struct Case {
    const char* body;
    const char* field;
    const char* type;
  };
  // Names of 2 and 13 characters fall outside the length limits. Byte FF cannot occur in UTF-8, 01
  // is a control character and %zz is no escape. %D9%A3 is one Arabic-Indic digit, so that phone
  // number has eleven characters but not eleven ASCII digits. 9223372036854775808 is 2^63, one
  // more than a signed 64-bit integer holds.
  const Case cases[] = {
      {"phoneNumber=09123456789&score=1", "name", "required"},
      {"name=&phoneNumber=09123456789&score=1", "name", "required"},
      {"name=ab&phoneNumber=09123456789&score=1", "name", "length"},
      {"name=abcdefghijklm&phoneNumber=09123456789&score=1", "name", "length"},
      {"name=ab%FF&phoneNumber=09123456789&score=1", "name", "encoding"},
      {"name=ab%01&phoneNumber=09123456789&score=1", "name", "characters"},
      {"name=alice&score=1", "phoneNumber", "required"},
      {"name=alice&phoneNumber=91234567890&score=1", "phoneNumber", "format"},
      {"name=alice&phoneNumber=08123456789&score=1", "phoneNumber", "format"},
      {"name=alice&phoneNumber=0912345678&score=1", "phoneNumber", "format"},
      {"name=alice&phoneNumber=0912345678%D9%A3&score=1", "phoneNumber", "format"},
      {"name=alice&phoneNumber=09123456789", "score", "required"},
      {"name=alice&phoneNumber=09123456789&score=-1", "score", "format"},
      {"name=alice&phoneNumber=09123456789&score=1.5", "score", "format"},
      {"name=alice&phoneNumber=09123456789&score=9223372036854775808", "score", "range"},
      {"name=alice&phoneNumber=09123456789&score=1&score=2", "score", "repeated"},
      {"name=alice&phoneNumber=09123456789&score=1&admin=1", "admin", "unknown"},
      {"name=al%zzice&phoneNumber=09123456789&score=1", "name", "encoding"},
  };
  for (const Case& c : cases) {
    Reply r = Post(server->Port(), "/api/v1/records", c.body);
    EXPECT_EQ(r.status, 400) << c.body;
    // Fatal, because the lines below index the first error.
    ASSERT_EQ(r.body["errors"].size(), 1u) << c.body << " -> " << r.text;
    EXPECT_EQ(r.body["errors"][0]["field"], c.field) << c.body;
    EXPECT_EQ(r.body["errors"][0]["type"], c.type) << c.body;
    for (const char* key : {"message", "expected", "actual"}) EXPECT_TRUE(r.body["errors"][0].contains(key));
  }
  Reply bad = Post(server->Port(), "/api/v1/records/median/", "phoneNumber=0912");
  EXPECT_EQ(bad.status, 400);
  EXPECT_EQ(bad.body["errors"][0]["field"], "phoneNumber");
  Reply text = Post(server->Port(), "/api/v1/records", "name=alice", "text/plain");
  EXPECT_EQ(text.status, 415);
  // An empty list after all the refused requests shows that a record is not stored before its
  // checks have passed.
  EXPECT_EQ(Top(server->Port()).body["data"]["topUsers"].size(), 0u) << "nothing invalid was stored";
}

// Four submissions from three phones, one of them multipart, build a ranking of 300, 200 and 100.
// The replies are then compared for the best, middle and last player and for a phone with no
// record.
TEST_F(RecordServerTest, UrlEncodedAndMultipartSubmissionsAndTheThreeReplies) {
  auto server = Start();
  int port = server->Port();
  EXPECT_EQ(Submit(port, "alice", "09000000001", "300").status, 200);
  auto c = Client(port);
  // The spaces around the phone number must be trimmed before it is keyed: the lookup further down
  // sends it without them and has to find the same player.
  httplib::MultipartFormDataItems form = {
      {"name", "bob", "", ""}, {"phoneNumber", " 09000000002 ", "", ""}, {"score", "200", "", ""}};
  Reply multi = Take(c->Post("/api/v1/records", form));
  EXPECT_EQ(multi.status, 200) << multi.text;
  EXPECT_TRUE(multi.body["data"].is_object());
  EXPECT_EQ(Submit(port, "carol", "09000000003", "100").status, 200);
  // The same phone as alice, with 5 against her 300: the name becomes alice2 and the top score
  // stays 300.
  EXPECT_EQ(Submit(port, "alice2", "09000000001", "5").status, 200) << "a lower score renames only";

  Reply top = Top(port);
  ASSERT_EQ(top.status, 200);
  // Scores are strings in this reply. Comparing the whole array also fixes the order and shows
  // that entries carry no further fields.
  json expectedTop = json::array({{{"name", "alice2"}, {"topScore", "300"}},
                                  {{"name", "bob"}, {"topScore", "200"}},
                                  {{"name", "carol"}, {"topScore", "100"}}});
  EXPECT_EQ(top.body["data"]["topUsers"], expectedTop);

  // The best has no one above, the last no one below; topScore and rank are numbers here.
  json best = Median(port, "09000000001").body["data"]["medianUserScore"];
  EXPECT_TRUE(best["userWithHigherScore"].is_null());
  EXPECT_EQ(best["userScore"], json({{"name", "alice2"}, {"topScore", 300}, {"rank", 1}}));
  EXPECT_EQ(best["userWithLowerScore"], json({{"name", "bob"}, {"topScore", 200}, {"rank", 2}}));
  json middle = Median(port, "09000000002").body["data"]["medianUserScore"];
  EXPECT_EQ(middle["userWithHigherScore"]["rank"], 1);
  EXPECT_EQ(middle["userScore"]["rank"], 2);
  EXPECT_EQ(middle["userWithLowerScore"]["rank"], 3);
  // A lookup trims its phone number as well, here a leading space and a trailing tab.
  json last = Median(port, " 09000000003\t").body["data"]["medianUserScore"];
  EXPECT_EQ(last["userWithHigherScore"]["name"], "bob");
  EXPECT_TRUE(last["userWithLowerScore"].is_null());

  // A well-formed number without a record gives 404, unlike a malformed one, which gives 400.
  Reply unknown = Median(port, "09999999999");
  EXPECT_EQ(unknown.status, 404);
  ASSERT_EQ(unknown.body["errors"].size(), 1u);
  EXPECT_EQ(unknown.body["errors"][0]["type"], "unknown");
}

TEST_F(RecordServerTest, OversizedBodiesWrongMethodsAndUnknownPaths) {
  auto server = Start();
  int port = server->Port();
  // The pad field is unknown as well, so 413 and not 400 shows that size is judged before the
  // fields.
  Reply big = Post(port, "/api/v1/records", "name=alice&phoneNumber=09123456789&score=1&pad=" + std::string(5000, 'x'));
  EXPECT_EQ(big.status, 413);
  auto c = Client(port);
  httplib::MultipartFormDataItems form = {{"name", std::string(6000, 'y'), "", ""}};
  EXPECT_EQ(Take(c->Post("/api/v1/records", form)).status, 413);

  // The result is kept so that its Allow header can be read before Take. The assertion guards the
  // access, since a failed request holds no response.
  auto get = c->Get("/api/v1/records");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->get_header_value("Allow"), "POST");
  EXPECT_EQ(Take(get).status, 405);
  EXPECT_EQ(Take(c->Post("/api/v1/records/top-ten/", "", "application/x-www-form-urlencoded")).status, 405);
  EXPECT_EQ(Take(c->Delete("/api/v1/records/median/")).status, 405);
  EXPECT_EQ(Take(c->Put("/api/v1/records", "", "text/plain")).status, 405);
  // Unknown paths go through Take too, so even a 404 must carry the JSON envelope.
  EXPECT_EQ(Take(c->Get("/api/v2/records")).status, 404);
  EXPECT_EQ(Take(c->Get("/")).status, 404);
  // The server is still there and well.
  EXPECT_EQ(Top(port).status, 200);
}

// Sends twelve quick requests against a burst of 3 and a rate of 1 a second, and counts which got
// through.
TEST_F(RecordServerTest, RateLimitPerAddressAnswers429) {
  auto server = Start({"--rate-limit", "1", "--rate-burst", "3"});
  int limited = 0;
  int ok = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 12; ++i) {
    Reply r = Top(server->Port());
    if (r.status == 429) {
      ++limited;
      EXPECT_FALSE(r.body["message"].get<std::string>().empty());
    } else {
      EXPECT_EQ(r.status, 200);
      ++ok;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The burst, then one a second (however slowly this machine sends them).
  EXPECT_GE(ok, 3);
  // The bound follows the measured time, so a slow machine does not fail the test. After 2.5 s, at
  // most 3 + 2 + 1 = 6 may pass.
  EXPECT_LE(ok, 3 + static_cast<int>(seconds) + 1) << seconds << " s";
  // Below 8 s the bound is at most 3 + 7 + 1 = 11, so at least one of the twelve must have been
  // limited. A slower run may rightly see none.
  if (seconds < 8) {
    EXPECT_GE(limited, 1);
  }
}

// Sends phone numbers by each route that could leak them, both accepted and refused, then searches
// the replies, the log and the database files for their digits.
TEST_F(RecordServerTest, PhoneNumbersAppearInNoReplyLogLineOrStoredFile) {
  auto server = Start();
  int port = server->Port();
  const std::string phones[] = {"09111111111", "09222222222"};
  for (const std::string& phone : phones) {
    EXPECT_EQ(Submit(port, "someone", phone, "10").status, 200);
    EXPECT_EQ(Median(port, phone).status, 200);
    EXPECT_EQ(Submit(port, "someone", phone + "5", "10").status, 400) << "a wrong number is not echoed either";
    // Ten real digits and a letter: a malformed number still holds most of a real one.
    EXPECT_EQ(Median(port, phone.substr(0, 10) + "x").status, 400);
    // Here the number is in the query string and then in the path itself, both of which a request
    // log could easily copy.
    Post(port, "/api/v1/records?phoneNumber=" + phone, "phoneNumber=" + phone);
    Post(port, "/" + phone, "phoneNumber=" + phone);
  }
  EXPECT_EQ(Median(port, "09333333333").status, 404);
  Top(port);
  // The server is stopped before its files are read, so that nothing is still being written. Exit
  // code 0 also shows a clean shutdown.
  EXPECT_EQ(server->Stop(), 0);
  std::string stored;
  // SQLite may keep recent changes in its write-ahead log, so searching the main file alone could
  // miss them.
  for (const char* f : {"records.sqlite", "records.sqlite-wal"}) stored += ReadFile(dir_ / "data" / f);
  std::string log = ReadFile(Log());
  // Shows that requests were logged at all; with an empty log the searches below would pass
  // without proving anything.
  EXPECT_NE(log.find("POST /api/v1/records/median/ 200"), std::string::npos) << log;
  for (std::string phone : {"09111111111", "09222222222", "09333333333"}) {
    // The eight digits after "09", without the last one. This also finds numbers written with
    // another prefix or cut short, such as the ten-digit one sent above.
    std::string digits = phone.substr(2, 8);
    EXPECT_EQ(replies_.find(digits), std::string::npos) << phone;
    EXPECT_EQ(log.find(digits), std::string::npos) << phone << " in the log:\n" << log;
    EXPECT_EQ(stored.find(digits), std::string::npos) << phone << " stored in clear";
  }
}

// Runs the program with arguments it must refuse. Exit code 2 stands for a wrong command line and
// 1 for files that cannot be loaded, and the output has to name the cause.
TEST_F(RecordServerTest, BadOptionsAndMissingFilesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  std::string cert = (dir_ / "cert.pem").string();
  std::string key = (dir_ / "key.pem").string();
  const Case cases[] = {
      {{"--bogus"}, 2, "unknown option --bogus"},
      {{"--port", "70000", "--cert", cert, "--key", key}, 2, "--port"},
      {{"--port"}, 2, "needs a value"},
      {{"--port", "0"}, 2, "--cert FILE and --key FILE are required"},
      {{"--cert", cert, "--key", key, "--database", "mysql://x"}, 2, "--database"},
      {{"--cert", cert, "--key", key, "--database", "postgresql://x"}, 2, "--secret"},
      {{"--cert", cert + ".missing", "--key", key, "--port", "0", "--data-dir", (dir_ / "d").string()},
       1,
       "cannot load the certificate"},
      {{"--cert", cert, "--key", key, "--port", "0", "--secret", (dir_ / "none").string(), "--data-dir",
        (dir_ / "d").string()},
       1,
       "cannot read the secret file"},
  };
  for (const Case& c : cases) {
    std::string cmd = std::string("'") + RINGFIRE_RECORDS_BINARY + "'";
    // Each argument is put in single quotes so that spaces in paths survive the shell. An argument
    // containing a single quote would break the command.
    for (const std::string& a : c.args) cmd += " '" + a + "'";
    fs::path out = dir_ / "options.out";
    int code = Shell(cmd + " >'" + out.string() + "' 2>&1 </dev/null");
    EXPECT_EQ(code, c.code) << cmd;
    EXPECT_NE(ReadFile(out).find(c.says), std::string::npos) << cmd << ": " << ReadFile(out);
  }
}

TEST_F(RecordServerTest, TwoInstancesShareOnePostgresDatabase) {
  PgCluster pg;
  ASSERT_TRUE(pg.ok()) << pg.error();
  // Both instances need the same secret: records are found by the keyed phone number, so with
  // different secrets one could not find a player submitted through the other.
  std::ofstream(dir_ / "shared.secret") << "a secret both instances share\n";
  std::vector<std::string> args = TlsArgs();
  args.insert(args.end(), {"--database", pg.Url(), "--secret", (dir_ / "shared.secret").string(), "--rate-limit", "0"});
  ServerProcess a(RINGFIRE_RECORDS_BINARY, args, Log());
  ServerProcess b(RINGFIRE_RECORDS_BINARY, args, Log());
  ASSERT_GT(a.Port(), 0) << ReadFile(Log());
  ASSERT_GT(b.Port(), 0) << ReadFile(Log());
  EXPECT_EQ(Submit(a.Port(), "alice", "09000000001", "50").status, 200);
  EXPECT_EQ(Submit(b.Port(), "bob", "09000000002", "40").status, 200);
  // Alice was submitted through the first instance and bob through the second, so this one reply
  // needs records from both.
  json seen = Median(b.Port(), "09000000001").body["data"]["medianUserScore"];
  EXPECT_EQ(seen["userScore"]["rank"], 1);
  EXPECT_EQ(seen["userWithLowerScore"]["name"], "bob");
  // A better score sent to one is the other's top too.
  EXPECT_EQ(Submit(b.Port(), "bob", "09000000002", "60").status, 200);
  EXPECT_EQ(Top(a.Port()).body["data"]["topUsers"][0]["name"], "bob");
  // Bob's 60 now beats alice's 50, so she drops from rank 1 to 2 on the instance that did not
  // receive his score.
  EXPECT_EQ(Median(a.Port(), "09000000001").body["data"]["medianUserScore"]["userScore"]["rank"], 2);
}

}  // namespace
