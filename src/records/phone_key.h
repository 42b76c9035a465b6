// Phone numbers are never kept in clear: the store sees only a keyed hash.
#pragma once

#include <filesystem>
#include <string>

namespace records {

class PhoneKeyer {
 public:
  // `secret` is the server's key; at least 16 bytes.
  explicit PhoneKeyer(std::string secret);
  // HMAC-SHA256 of the trimmed phone number under the secret, as 64 hex digits.
  std::string Key(const std::string& phone) const;

 private:
  std::string secret_;
};

// Reads the secret from `file` (its bytes, less a trailing line break); throws
// std::runtime_error naming the file when it is missing, unreadable or short.
std::string ReadSecretFile(const std::filesystem::path& file);

// Writes a new random secret (32 bytes as hex, mode 0600) when `file` does not exist.
void CreateSecretFileIfMissing(const std::filesystem::path& file);

}  // namespace records
