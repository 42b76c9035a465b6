/*
 * Checks that phone numbers are keyed with HMAC-SHA256 under a secret, and that a secret file is
 * made once and then read back unchanged. Secrets that are too short are refused in both places.
 */
#include "records/phone_key.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(PhoneKeyTest, IsHmacSha256UnderTheSecret) {
  // A published HMAC-SHA256 test vector: key 0x0b x 20, data "Hi There".
  records::PhoneKeyer keyer(std::string(20, '\x0b'));
  EXPECT_EQ(keyer.Key("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  records::PhoneKeyer other(std::string(20, 'x'));
  EXPECT_NE(other.Key("09123456789"), keyer.Key("09123456789"));
  EXPECT_THROW(records::PhoneKeyer("short"), std::runtime_error);
}

TEST(PhoneKeyTest, SecretFiles) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(RINGFIRE_TEST_TMP) / "records-secret";
  // A made.secret left by an earlier run would be kept, and creation would go untested.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path made = dir / "made.secret";
  records::CreateSecretFileIfMissing(made);
  std::string secret = records::ReadSecretFile(made);
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_EQ(fs::status(made).permissions() & fs::perms::others_read, fs::perms::none);
  records::CreateSecretFileIfMissing(made);
  EXPECT_EQ(records::ReadSecretFile(made), secret) << "an existing secret is kept";
  // Three characters and a newline are too few for a secret.
  std::ofstream(dir / "short.secret") << "abc\n";
  EXPECT_THROW(records::ReadSecretFile(dir / "short.secret"), std::runtime_error);
  EXPECT_THROW(records::ReadSecretFile(dir / "missing.secret"), std::runtime_error);
}

}  // namespace
