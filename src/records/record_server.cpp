/*
 * Serves the record store over HTTPS with JSON replies. Bind creates the server, installs the
 * handlers and takes the port; Run then blocks serving requests until Stop, so Bind has to come
 * first. A request meets the rate check before any route; its handler then reads and validates the
 * form where there is one, turns the phone number into a key and calls the store. Handlers run on
 * several pool threads at once and share the store, the keyer, the limiter and the log.
 */
#include "records/record_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>

#include "records/rate_limiter.h"
#include "records/validation.h"

namespace records {
namespace {

using nlohmann::json;

// With `replace`, bytes that are not valid UTF-8 are written as the replacement character. The
// default would throw, so one badly encoded name could make a whole reply fail.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

void Reply(httplib::Response& res, int status, const std::string& message, json data,
           const std::vector<FieldError>& errors = {}) {
  // An explicit array, so a reply without errors carries [] and not null.
  json list = json::array();
  for (const FieldError& e : errors) list.push_back(ToJson(e));
  res.status = status;
  // Each inner pair starts with a string, which makes the JSON library build an object and not an
  // array of arrays.
  res.set_content(Dump({{"message", message}, {"data", std::move(data)}, {"errors", std::move(list)}}),
                  "application/json");
}

// Searching backwards from position 0 can match only at the start, so "multipart/form-data;
// boundary=x" passes with its parameters.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The form fields of a POST, URL-encoded or multipart. Fields in the query
// string are not read: the fields travel in the body.
bool ReadForm(const httplib::Request& req, httplib::Response& res, FormFields& fields) {
  std::string type = req.get_header_value("Content-Type");
  if (StartsWith(type, "multipart/form-data")) {
    // Values are appended under their name: a field sent twice reaches validation as two values,
    // and neither overwrites the other.
    for (const auto& [name, part] : req.files) fields[name].push_back(part.content);
    return true;
  }
  // A POST with neither type nor body counts as an empty form, so it goes on to validation instead
  // of getting a 415.
  if (StartsWith(type, "application/x-www-form-urlencoded") || (type.empty() && req.body.empty())) {
    if (auto e = ParseUrlEncoded(req.body, fields)) {
      Reply(res, 400, "the form could not be read", nullptr, {*e});
      return false;
    }
    return true;
  }
  Reply(res, 415, "the body must be a form: application/x-www-form-urlencoded or multipart/form-data", nullptr);
  // After false the reply is already written; the caller must return and leave it alone.
  return false;
}

json UserJson(const RankedUser& u) { return {{"name", u.name}, {"topScore", u.score}, {"rank", u.rank}}; }

// A missing neighbour becomes null, so its key stays in the reply.
json OptionalUser(const std::optional<RankedUser>& u) { return u ? UserJson(*u) : json(nullptr); }

// Text from the client is only compared, never copied: the result is put together from the fixed
// strings here. GET on an unlisted path gives "GET (other path)".
std::string LoggedRequest(const httplib::Request& req) {
  static const char* const kMethods[] = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};
  // Compared exactly, not as patterns, so both spellings of a path are listed. A route added in
  // Routes needs its entries here too, or it is logged as "(other path)".
  static const char* const kPaths[] = {"/api/v1/records",          "/api/v1/records/",       "/api/v1/records/top-ten",
                                       "/api/v1/records/top-ten/", "/api/v1/records/median", "/api/v1/records/median/"};
  std::string method = "(unreadable request)";
  for (const char* m : kMethods)
    if (req.method == m) method = m;
  std::string path = "(other path)";
  for (const char* p : kPaths)
    if (req.path == p) path = p;
  return method + " " + path;
}

std::string Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // Fills a local tm, unlike gmtime with its shared buffer, because several threads may log at
  // once.
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The HTTP library listens with a queue of 5 pending connections: a burst of
// clients connecting at once would see dropped handshakes and retry a second
// later. Listening again on the same socket widens the queue (Linux allows it).
void WidenListenQueue(int port) {
  for (int fd = 3; fd < 4096; ++fd) {
    int listening = 0;
    socklen_t size = sizeof listening;
    // Closed numbers and descriptors that are not sockets fail the call, and connected sockets
    // report 0, so only listeners go on to the port check.
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) continue;
    // Ports are stored in network byte order. Other families, such as Unix sockets, get -1, which
    // matches no bound port.
    int bound = addr.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port)
                : addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                             : -1;
    // The kernel may cap the 1024 at its own system-wide limit.
    if (bound == port) ::listen(fd, 1024);
  }
}

}  // namespace

struct RecordServer::Limits {
  explicit Limits(const ServerOptions& o) : rate(o.rate, o.burst) {}
  RateLimiter rate;
};

// `limits_` is built from the member `options_`, since the parameter has been moved from by then;
// `options_` must therefore stay declared before `limits_` in the class. The store is not owned
// and has to outlive the server.
RecordServer::RecordServer(RecordStore& store, PhoneKeyer keyer, ServerOptions options, Log log)
    : store_(store),
      keyer_(std::move(keyer)),
      options_(std::move(options)),
      log_(std::move(log)),
      limits_(std::make_unique<Limits>(options_)) {}

// Defined here, where Limits is complete, because destroying a unique_ptr needs the full type.
RecordServer::~RecordServer() = default;

int RecordServer::Bind() {
  auto ssl = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
  if (!ssl->is_valid())
    throw std::runtime_error("cannot load the certificate " + options_.certFile + " with the key " + options_.keyFile);
  http_ = std::move(ssl);
  int threads = options_.threads;
  // The library calls this when it starts listening, after Bind has returned, hence the capture by
  // value. It also deletes the pool.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http_->set_payload_max_length(options_.maxBody);
  http_->set_keep_alive_max_count(100000);
  // A connection holds one pool thread while it is kept alive. Reuse saves clients repeated TLS
  // handshakes, and this idle limit in seconds gives the thread back.
  http_->set_keep_alive_timeout(10);
  http_->set_read_timeout(10);
  http_->set_write_timeout(10);
  http_->set_tcp_nodelay(true);
  Routes();
  // Port 0 lets the system choose, and the chosen port is returned to the caller. The boolean of a
  // fixed bind is turned into the same -1 that marks failure.
  int port = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                                : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port < 0)
    throw std::runtime_error("cannot listen on " + options_.host + " port " + std::to_string(options_.port));
  // Binding already makes the library's socket listen, so it can be found by its port from here
  // on.
  WidenListenQueue(port);
  return port;
}

void RecordServer::Run() { http_->listen_after_bind(); }

// Run blocks its thread, so this is called from another one. Before Bind it does nothing.
void RecordServer::Stop() {
  if (http_) http_->stop();
}

void RecordServer::Routes() {
  httplib::Server& s = *http_;
  // Each known path answers its own method; any other method is told which one it takes.
  struct Route {
    // A regular expression matched against the whole path; the final "/?" accepts one trailing
    // slash.
    const char* pattern;
    const char* method;
    void (RecordServer::*handler)(const httplib::Request&, httplib::Response&);
  };
  static const Route kRoutes[] = {
      {R"(/api/v1/records/?)", "POST", &RecordServer::Submit},
      {R"(/api/v1/records/top-ten/?)", "GET", &RecordServer::TopTen},
      {R"(/api/v1/records/median/?)", "POST", &RecordServer::Median},
  };
  for (const Route& r : kRoutes) {
    httplib::Server::Handler call = [this, r](const httplib::Request& req, httplib::Response& res) {
      try {
        (this->*r.handler)(req, res);
      } catch (const std::exception& e) {
        // The cause goes to the log only; the client gets a general 503.
        log_(Now() + " error: " + e.what());
        Reply(res, 503, "the record store is not available", nullptr);
      }
    };
    std::string allow = r.method;
    httplib::Server::Handler refuse = [allow](const httplib::Request&, httplib::Response& res) {
      res.set_header("Allow", allow);
      Reply(res, 405, "this path takes " + allow + " only", nullptr);
    };
    bool post = allow == "POST";
    // The library sends HEAD through the GET handlers, so HEAD needs no registration of its own.
    s.Get(r.pattern, post ? refuse : call);
    s.Post(r.pattern, post ? call : refuse);
    s.Put(r.pattern, refuse);
    s.Patch(r.pattern, refuse);
    s.Delete(r.pattern, refuse);
    s.Options(r.pattern, refuse);
  }
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Runs before a route is chosen, so a refused request never reaches a handler or the store.
    if (limits_->rate.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Retry-After", "1");
    Reply(res, 429, "too many requests from this address; try again shortly", nullptr);
    return httplib::Server::HandlerResponse::Handled;
  });
  // Errors the library answers itself (unknown path, oversized body, a request
  // it cannot read) get the envelope too.
  s.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& res) {
    // The library calls this for every error status, including those set by the handlers above. A
    // reply that already has a body is left as it is.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    std::string message = res.status == 404   ? "no such path"
                          : res.status == 413 ? "the body is larger than " + std::to_string(options_.maxBody) + " bytes"
                                              : "the request could not be served";
    Reply(res, res.status, message, nullptr);
    // After an unreadable request the rest of the stream cannot be trusted.
    if (res.status == 400) res.set_header("Connection", "close");
    return httplib::Server::HandlerResponse::Handled;
  }));
  // One line a request: never the body, the query string or a header, and
  // only the method and path of the known requests (an unreadable request's
  // "method" may be any line the client sent, a phone number included).
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    // Runs on the pool threads, so `log_` must cope with concurrent calls.
    log_(Now() + " " + req.remote_addr + " " + LoggedRequest(req) + " " + std::to_string(res.status));
  });
}

void RecordServer::Submit(const httplib::Request& req, httplib::Response& res) {
  FormFields fields;
  if (!ReadForm(req, res, fields)) return;
  Submission sub;
  std::vector<FieldError> errors = ValidateSubmission(fields, sub);
  if (!errors.empty()) return Reply(res, 400, "the record is not valid", nullptr, errors);
  // The store receives the key made from the phone number, not the number itself.
  store_.Submit(keyer_.Key(sub.phone), sub.name, sub.score);
  Reply(res, 200, "the record is saved", json::object());
}

void RecordServer::TopTen(const httplib::Request&, httplib::Response& res) {
  json users = json::array();
  // The score is sent as a string here, "120", while UserJson sends the number 120. The rank is
  // left out; the array keeps the store's order.
  for (const RankedUser& u : store_.TopTen())
    users.push_back({{"name", u.name}, {"topScore", std::to_string(u.score)}});
  Reply(res, 200, "the ten best players", {{"topUsers", users}});
}

void RecordServer::Median(const httplib::Request& req, httplib::Response& res) {
  FormFields fields;
  if (!ReadForm(req, res, fields)) return;
  std::string phone;
  std::vector<FieldError> errors = ValidatePhoneRequest(fields, phone);
  if (!errors.empty()) return Reply(res, 400, "the request is not valid", nullptr, errors);
  // A single store call yields the player and both neighbours, so they need not be matched up from
  // separate reads.
  std::optional<Neighbourhood> around = store_.Around(keyer_.Key(phone));
  if (!around) {
    FieldError unknown{"phoneNumber", "unknown", "no record has been submitted with this phone number",
                       "the phone number of a submitted record", nullptr};
    return Reply(res, 404, "no record for this phone number", nullptr, {unknown});
  }
  // "Higher" means ranked just before, which can be an equal score: of two players at 500, the
  // later one sees the earlier one here.
  json median = {{"userWithHigherScore", OptionalUser(around->higher)},
                 {"userScore", UserJson(around->self)},
                 {"userWithLowerScore", OptionalUser(around->lower)}};
  Reply(res, 200, "the player and its neighbours", {{"medianUserScore", median}});
}

}  // namespace records
