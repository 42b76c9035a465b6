#pragma once
// The game's HTTP client: GET and form POST over HTTPS, with certificates
// verified. Transfers run one after another on a background thread; their
// completions wait until the main thread calls DeliverCompleted (the engine
// does so once a frame, before the scenes update) and run there.
//
// Only https:// addresses are fetched. Plain http:// is refused unless the
// host is a loopback address (127.x.x.x, localhost, [::1]), which tests use.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rf::Http {

// How a request ended.
enum class State {
  Finished,            // a response came (any status)
  Error,               // the transfer failed: `error` says why
  Aborted,             // cancelled (the client shut down)
  ConnectionTimedOut,  // no connection within the connect time-out
  ProcessingTimedOut,  // connected, but the whole request took too long
};

struct Response {
  State state = State::Error;
  long status = 0;            // HTTP status code (Finished only)
  std::string statusMessage;  // the reason phrase of the status line
  std::string body;
  std::string error;  // what went wrong (Error only)
  bool Success() const { return state == State::Finished && status >= 200 && status < 300; }
};

using Completion = std::function<void(const Response&)>;
using Form = std::vector<std::pair<std::string, std::string>>;

// Replies larger than this end the transfer as an Error.
inline constexpr std::size_t kMaxBodyBytes = 1 << 20;

// Whether `url` may be fetched: https://host..., or http:// to a loopback
// host. False with the reason in `why` otherwise.
bool AddressAllowed(const std::string& url, std::string* why = nullptr);

// Starts a request; `done` runs on the main thread from DeliverCompleted.
// A refused address completes as an Error without touching the network.
void Get(const std::string& url, Completion done);
// Sends `fields` URL-encoded as an HTML form post.
void PostForm(const std::string& url, const Form& fields, Completion done);

// Runs the completions of the transfers that have finished; returns how
// many ran. Main thread only. Allocates nothing when none has finished.
int DeliverCompleted();
// Requests started and not yet delivered.
int Pending();

// Time-outs of later requests, in seconds: making the connection, and the
// whole request.
void SetTimeouts(double connectSeconds, double totalSeconds);
// A PEM file of certificates to trust instead of the system's (tests
// trust their own self-signed one); "" goes back to the system's.
void SetTrustedCertificates(const std::string& pemPath);

// Whether `url`'s host can be reached as far as the system knows: a
// loopback host always; any other only while some network interface other
// than loopback is up.
bool IsReachable(const std::string& url);
// Tests: 0 and 1 force IsReachable's answer, -1 asks the system again.
void ForceReachable(int answer);

// Cancels the running transfer, drops the undelivered completions and
// stops the background thread (it starts again with the next request).
void Shutdown();

}  // namespace rf::Http
