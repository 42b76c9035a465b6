#pragma once
// A folder of the running test's own, empty when it is handed out: under the
// build's test-tmp folder, named after `prefix`, the suite and the test
// (a parameterised test's "/" made "-"), so tests running in parallel never
// share one. It stays after the test, for a look at what a failure left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rf::testing_support {

inline std::filesystem::path TestFolder(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + info->test_suite_name() + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '-';
  std::filesystem::path dir = std::filesystem::path(RINGFIRE_TEST_TMP) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace rf::testing_support
