/*
 * Derives store keys from phone numbers and manages the secret they depend on. The secret is
 * created once as hex text, read back without its line break and held by PhoneKeyer, which uses
 * that text as the HMAC key without decoding it. A different secret gives different keys, so
 * records stored under the old one would no longer be found.
 */
#include "records/phone_key.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace records {
namespace {

constexpr size_t kMinSecretBytes = 16;

// Writes the high half of each byte first: 0x3f becomes "3f".
std::string Hex(const unsigned char* bytes, size_t n) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

}  // namespace

PhoneKeyer::PhoneKeyer(std::string secret) : secret_(std::move(secret)) {
  if (secret_.size() < kMinSecretBytes) throw std::runtime_error("the secret is shorter than 16 bytes");
}

// Hashes the bytes exactly as given, so a stray blank yields another key; trimming is up to the
// caller.
std::string PhoneKeyer::Key(const std::string& phone) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
       reinterpret_cast<const unsigned char*>(phone.data()), phone.size(), digest, &length);
  return Hex(digest, length);
}

std::string ReadSecretFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the secret file " + file.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string secret = buffer.str();
  while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
  // Measured after the line breaks are gone, so they do not count towards the minimum.
  if (secret.size() < kMinSecretBytes)
    throw std::runtime_error("the secret file " + file.string() + " holds fewer than 16 bytes");
  return secret;
}

void CreateSecretFileIfMissing(const std::filesystem::path& file) {
  if (std::filesystem::exists(file)) return;
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a new secret");
  std::string text = Hex(bytes, sizeof bytes) + "\n";
  // O_EXCL makes this fail if another process created the file after the check above, so an
  // existing secret is never overwritten.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) throw std::runtime_error("cannot create the secret file " + file.string());
  // A short write counts as failure, since a cut-off secret must not pass as complete.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close stands first so that it runs even when the write failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write the secret file " + file.string());
}

}  // namespace records
