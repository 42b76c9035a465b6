#pragma once
// A record server stand-in for the client's tests: a real HTTPS server (or
// plain HTTP, for the game's own process, which only trusts the system's
// certificates) on a free loopback port, answering each path with the reply
// a test sets and keeping the form fields of the last request. The HTTPS
// one makes a fresh self-signed certificate for 127.0.0.1 in the test's folder.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rf::testing_online {

// Writes a self-signed certificate for 127.0.0.1 and localhost and its key.
inline bool MakeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) return false;
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  for (const char* ext : {"subjectAltName", "basicConstraints"}) {
    const char* value = std::string(ext) == "subjectAltName" ? "IP:127.0.0.1,DNS:localhost" : "critical,CA:TRUE";
    X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, ext, value);
    if (e) X509_add_ext(cert, e, -1);
    X509_EXTENSION_free(e);
  }
  X509_sign(cert, key, EVP_sha256());
  FILE* c = std::fopen(certPath.c_str(), "w");
  FILE* k = std::fopen(keyPath.c_str(), "w");
  bool ok = c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  if (c) std::fclose(c);
  if (k) std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;
};

class FakeRecordServer {
 public:
  // HTTPS with a certificate written into `dir`, or plain HTTP when `dir` is "".
  explicit FakeRecordServer(const std::string& dir) {
    if (dir.empty()) {
      server_ = std::make_unique<httplib::Server>();
    } else {
      certPath = dir + "/cert.pem";
      std::string keyPath = dir + "/key.pem";
      MakeSelfSignedCertificate(certPath, keyPath);
      server_ = std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str());
    }
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    port = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    base = std::string(dir.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(port);
  }
  ~FakeRecordServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  void Set(const std::string& path, Reply reply) {
    std::lock_guard lock(m_);
    replies_[path] = std::move(reply);
  }
  // The form fields and path of the last request.
  std::map<std::string, std::string> LastForm() {
    std::lock_guard lock(m_);
    return lastForm_;
  }
  std::string LastPath() {
    std::lock_guard lock(m_);
    return lastPath_;
  }
  int Requests() {
    std::lock_guard lock(m_);
    return requests_;
  }

  std::string certPath, base;
  int port = 0;

 private:
  void Answer(const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    {
      std::lock_guard lock(m_);
      ++requests_;
      lastPath_ = req.path;
      lastForm_.clear();
      for (const auto& [k, v] : req.params) lastForm_[k] = v;
      auto it = replies_.find(req.path);
      reply = it == replies_.end() ? Reply{404, R"({"message":"no such path","data":null,"errors":[]})"} : it->second;
    }
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::mutex m_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, std::string> lastForm_;
  std::string lastPath_;
  int requests_ = 0;
};

}  // namespace rf::testing_online
