// The record server's HTTPS front: the three requests, their checks, the
// reply envelope, the size and rate limits and the request log.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "records/phone_key.h"
#include "records/record_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace records {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8443;  // 0: any free port
  std::string certFile;
  std::string keyFile;
  double rate = 5;    // requests a second per address; 0 = no limit
  double burst = 20;  // requests at once per address
  std::size_t maxBody = 4096;
  int threads = 128;  // connections served at once (each keeps its thread while it is open)
};

class RecordServer {
 public:
  using Log = std::function<void(const std::string&)>;
  RecordServer(RecordStore& store, PhoneKeyer keyer, ServerOptions options, Log log);
  ~RecordServer();

  // Loads the certificate and binds the port; returns the port, or throws
  // std::runtime_error saying what failed.
  int Bind();
  // Serves until Stop(); call Bind() first.
  void Run();
  void Stop();

 private:
  void Routes();
  void Submit(const httplib::Request& req, httplib::Response& res);
  void TopTen(const httplib::Request& req, httplib::Response& res);
  void Median(const httplib::Request& req, httplib::Response& res);

  RecordStore& store_;
  PhoneKeyer keyer_;
  ServerOptions options_;
  Log log_;
  std::unique_ptr<httplib::Server> http_;
  struct Limits;
  std::unique_ptr<Limits> limits_;
};

}  // namespace records
