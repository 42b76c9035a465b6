/*
 * Carries out requests one at a time on a worker thread and hands the results back to the main
 * thread. Get and PostForm fill a Job for Start, which checks the address, files the callback
 * under a fresh id and pushes the Job to the Client. The worker performs it and queues a Finished
 * with the same id, and DeliverCompleted uses that id to find the callback and run it. The
 * Client's mutex guards both of its queues, while the Waiting state has no lock and must be
 * touched from one thread only.
 */
#include "platform/http.h"

#if RINGFIRE_HAS_CURL
#include <curl/curl.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

namespace rf::Http {

namespace {

// One request as the background thread sees it: plain data, no callback.
struct Job {
  std::uint64_t id = 0;
  std::string url;
  bool post = false;
  Form form;
  long connectMs = 10000, totalMs = 20000;
  std::string caFile;
};

struct Finished {
  std::uint64_t id = 0;
  Response response;
};

// The background thread and the queues it shares with the main thread.
class Client {
 public:
  ~Client() { Stop(); }

  // Does nothing while a worker exists, so Push can call it for each request; after Stop has
  // joined the old thread it launches a new one.
  void Start() {
    std::lock_guard lock(m_);
    if (worker_.joinable()) return;
    static std::once_flag curlInit;
#if RINGFIRE_HAS_CURL
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
#endif
    // Reset before the thread is made: Run would otherwise see the old stop and return at once.
    stop_ = false;
    worker_ = std::thread([this] { Run(); });
  }

  void Push(Job job) {
    Start();
    {
      std::lock_guard lock(m_);
      jobs_.push_back(std::move(job));
    }
    cv_.notify_one();
  }

  // Moves the finished responses into `out` (which keeps its capacity).
  void TakeFinished(std::vector<Finished>& out) {
    std::lock_guard lock(m_);
    if (finished_.empty()) return;
    for (Finished& f : finished_) out.push_back(std::move(f));
    finished_.clear();
  }

  bool AnyFinished() {
    std::lock_guard lock(m_);
    return !finished_.empty();
  }

  // Raises the flag and drops queued jobs under the lock, then releases it before the join: Run
  // needs the mutex to notice the flag, so holding it here would deadlock. Undelivered results are
  // dropped as well.
  void Stop() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
      jobs_.clear();
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(m_);
    finished_.clear();
    worker_ = std::thread();
  }

  bool stopping() const { return stop_; }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(m_);
        // The condition is tested before sleeping as well, so a job pushed while the worker was
        // busy is not missed.
        cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // The transfer runs with the mutex released, so Push and TakeFinished need not wait for the
      // network.
      Finished f{job.id, Perform(job)};
      std::lock_guard lock(m_);
      if (!stop_) finished_.push_back(std::move(f));
    }
  }

  Response Perform(const Job& job);

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Job> jobs_;
  std::vector<Finished> finished_;
  std::thread worker_;
  // Atomic because the progress callback reads it through stopping() without taking the mutex.
  std::atomic<bool> stop_{false};
};

Client& TheClient() {
  static Client client;
  return client;
}

// Main-thread state: the completions waiting for their transfers.
struct Waiting {
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, Completion> completions;
  std::vector<Finished> arrived;
  double connectSeconds = 10, totalSeconds = 20;
  std::string caFile;
  int forcedReachable = -1;
};

Waiting& W() {
  static Waiting w;
  return w;
}

// What a transfer collects as it runs.
struct Transfer {
  std::string body;
  std::string statusMessage;
  bool tooLarge = false;
  const Client* client = nullptr;
};

#if RINGFIRE_HAS_CURL
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Tested before appending, so the body can reach exactly 1048576 bytes but no more.
  if (t->body.size() + n > kMaxBodyBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found").
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    size_t code = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the phrase starts at 13; a line
    // without a second space gives an empty phrase.
    size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
    std::string phrase = reason == std::string_view::npos ? "" : std::string(line.substr(reason + 1));
    while (!phrase.empty() && (phrase.back() == '\r' || phrase.back() == '\n')) phrase.pop_back();
    t->statusMessage = phrase;
  }
  return size * count;
}

// A non-zero return makes curl give up with CURLE_ABORTED_BY_CALLBACK, which is how Stop ends a
// transfer in progress instead of waiting for its time-out.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->client->stopping() ? 1 : 0;
}

// Joins escaped pairs: {a, "x y"} and {b, "1"} become a=x%20y&b=1. The text that curl_easy_escape
// returns belongs to the caller, hence the curl_free.
std::string EncodeForm(CURL* curl, const Form& form) {
  std::string body;
  for (const auto& [key, value] : form) {
    if (!body.empty()) body += '&';
    for (const std::string* part : {&key, &value}) {
      char* escaped = curl_easy_escape(curl, part->data(), static_cast<int>(part->size()));
      if (escaped) body += escaped;
      curl_free(escaped);
      if (part == &key) body += '=';
    }
  }
  return body;
}

Response Judge(CURL* curl, CURLcode code, Transfer& t, const char* errorText) {
  Response r;
  if (code == CURLE_OK) {
    r.state = State::Finished;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    r.statusMessage = std::move(t.statusMessage);
    r.body = std::move(t.body);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    curl_off_t connected = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
    // The connect time stays 0 until a connection is made, so it tells which of the two phases ran
    // out of time.
    r.state = connected == 0 ? State::ConnectionTimedOut : State::ProcessingTimedOut;
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    r.state = State::Aborted;
  } else {
    r.state = State::Error;
    if (t.tooLarge)
      r.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    else
      r.error = std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : "");
  }
  return r;
}

Response Client::Perform(const Job& job) {
  CURL* curl = curl_easy_init();
  if (!curl) return Response{State::Error, 0, "", "", "the HTTP client could not start"};
  Transfer t;
  t.client = this;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
  // Redirects are not followed, since AddressAllowed has checked only the first address; a 3xx
  // reply comes back as it is.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for time-outs, which does not mix with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, job.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalMs);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  std::string body;
  if (job.post) {
    body = EncodeForm(curl, job.form);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // curl does not copy these bytes, which is why body is declared outside the if and outlives
    // the transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  }
  CURLcode code = curl_easy_perform(curl);
  Response r = Judge(curl, code, t, errorText);
  curl_easy_cleanup(curl);
  return r;
}
#else
// A build without the network library (the bare simulation): every request fails, saying so.
Response Client::Perform(const Job&) {
  return Response{State::Error, 0, "", "", "this build of the game has no network client"};
}
#endif

// The host of an http(s) address, lower-cased, without port or user part.
std::string HostOf(std::string_view rest) {
  // From "me@Host:8080/a" this takes "me@Host:8080", drops the part up to the last @, then the
  // port, and returns "host".
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host;
  if (authority.starts_with('[')) {
    size_t close = authority.find(']');
    host = close == std::string_view::npos ? authority : authority.substr(0, close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  std::string out(host);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.')
      ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return dots == 3;
}

// Length of the scheme with "://" when it is http or https (any case), else 0.
size_t SchemeLength(std::string_view url, bool* secure) {
  std::string head;
  for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (head.starts_with("https://")) return *secure = true, 8;
  if (head.starts_with("http://")) return *secure = false, 7;
  // secure keeps the caller's value here, so it means nothing until the length is known to be
  // non-zero.
  return 0;
}

void Start(Job job, Completion done) {
  Waiting& w = W();
  job.id = w.nextId++;
  job.connectMs = static_cast<long>(w.connectSeconds * 1000);
  job.totalMs = static_cast<long>(w.totalSeconds * 1000);
  job.caFile = w.caFile;
  std::string why;
  if (!AddressAllowed(job.url, &why)) {
    // Delivered like any other completion, on a later DeliverCompleted.
    w.completions[job.id] = std::move(done);
    w.arrived.push_back({job.id, Response{State::Error, 0, "", "", why}});
    return;
  }
  w.completions[job.id] = std::move(done);
  TheClient().Push(std::move(job));
}

}  // namespace

bool AddressAllowed(const std::string& url, std::string* why) {
  auto refuse = [&](const std::string& reason) {
    if (why) *why = "refused address \"" + url + "\": " + reason;
    return false;
  };
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return refuse("it holds spaces or control characters");
  bool secure = false;
  size_t scheme = SchemeLength(url, &secure);
  if (scheme == 0) return refuse("only https:// addresses are used");
  std::string host = HostOf(std::string_view(url).substr(scheme));
  if (host.empty()) return refuse("it names no host");
  if (!secure && !IsLoopbackHost(host)) return refuse("plain http:// is only used for a loopback host");
  return true;
}

void Get(const std::string& url, Completion done) {
  Job job;
  job.url = url;
  Start(std::move(job), std::move(done));
}

void PostForm(const std::string& url, const Form& fields, Completion done) {
  Job job;
  job.url = url;
  job.post = true;
  job.form = fields;
  Start(std::move(job), std::move(done));
}

int DeliverCompleted() {
  Waiting& w = W();
  if (w.completions.empty()) return 0;
  TheClient().TakeFinished(w.arrived);
  if (w.arrived.empty()) return 0;
  std::vector<Finished> batch;
  // Callbacks may start requests, and a refused one is added to w.arrived; looping over a separate
  // batch keeps the iteration valid and leaves such results for the next call.
  batch.swap(w.arrived);
  int ran = 0;
  for (Finished& f : batch) {
    auto it = w.completions.find(f.id);
    // After a Shutdown inside an earlier callback, the rest of the batch finds no completion and
    // is skipped.
    if (it == w.completions.end()) continue;
    // Taken out of the map before it runs, so a callback can start requests or call Shutdown
    // without disturbing its own function object, and Pending no longer counts it.
    Completion done = std::move(it->second);
    w.completions.erase(it);
    if (done) done(f.response);
    ++ran;
  }
  return ran;
}

int Pending() { return static_cast<int>(W().completions.size()); }

void SetTimeouts(double connectSeconds, double totalSeconds) {
  W().connectSeconds = connectSeconds;
  W().totalSeconds = totalSeconds;
}

void SetTrustedCertificates(const std::string& pemPath) { W().caFile = pemPath; }

// Answers from the forced value, then the loopback rule, then the interface list; no request is
// sent, so true does not mean that the host would reply.
bool IsReachable(const std::string& url) {
  if (W().forcedReachable >= 0) return W().forcedReachable == 1;
  bool secure = false;
  size_t scheme = SchemeLength(url, &secure);
  if (scheme > 0 && IsLoopbackHost(HostOf(std::string_view(url).substr(scheme)))) return true;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return true;  // the system cannot tell: assume reachable
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

void ForceReachable(int answer) { W().forcedReachable = answer; }

void Shutdown() {
  // Stopping first joins the worker, so no late result can appear after the clearing. nextId runs
  // on, so old ids are not used again.
  TheClient().Stop();
  W().completions.clear();
  W().arrived.clear();
}

}  // namespace rf::Http
