#pragma once
// Components that write each lifecycle call into a journal ("<id>.Awake",
// "<id>.Start", ...), and an engine for the lifecycle tests that starts each
// test with an empty journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace rf::testing_lifecycle {

inline std::vector<std::string> journal;

class Probe : public Component {
  RF_COMPONENT(Probe)
 public:
  std::string id;
  explicit Probe(std::string i = "") : id(std::move(i)) {}
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class Late : public Probe {
  RF_COMPONENT(Late)
 public:
  using Probe::Probe;
};

inline int IndexOf(const std::string& entry) {
  for (size_t i = 0; i < journal.size(); ++i)
    if (journal[i] == entry) return static_cast<int>(i);
  return -1;
}
inline int CountOf(const std::string& entry) {
  int n = 0;
  for (auto& e : journal) n += e == entry;
  return n;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine{7};
};

}  // namespace rf::testing_lifecycle
