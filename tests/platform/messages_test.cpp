// Named operations with arguments, called by the receiver's type name.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/messages.h"

namespace rf {
namespace {

// A receiver that binds its operations on waking and notes each call, so a test can check the
// arguments as well as the count returned.
class Shop : public Component {
  RF_COMPONENT(Shop)
 public:
  std::vector<std::string> heard;
  void Awake() override {
    Messages::Bind<>(*this, "Open", [this] { heard.push_back("open"); });
    // The types listed here are part of the match: the sender must name the same ones.
    Messages::Bind<int, std::string>(*this, "Sell", [this](int n, std::string what) {
      heard.push_back(std::to_string(n) + " " + what);
    });
  }
};

TEST(Messages, ReachEveryLiveActiveReceiverOfTheTypeAndNothingElse) {
  Engine engine;
  Scene& s = engine.activeScene();
  EXPECT_EQ(Messages::Send<>(s, "Shop", "Open"), 0) << "nobody there: nothing happens";
  auto* a = s.CreateObject("a")->AddComponent<Shop>();
  auto* b = s.CreateObject("b")->AddComponent<Shop>();
  EXPECT_EQ(Messages::Send<>(s, "Shop", "Open"), 2);
  EXPECT_EQ((Messages::Send<int, std::string>(s, "Shop", "Sell", 3, "drones")), 2);
  EXPECT_EQ(a->heard, (std::vector<std::string>{"open", "3 drones"}));
  EXPECT_EQ(Messages::Send<>(s, "Shop", "Close"), 0) << "an operation nobody bound";
  EXPECT_EQ(Messages::Send<>(s, "Bank", "Open"), 0) << "another type";

  // A call with the wrong types reaches nobody but leaves a line in the log, unlike an unknown
  // name, so capture is turned on to see it.
  log::SetCapture(true);
  log::ClearCaptured();
  EXPECT_EQ(Messages::Send<float>(s, "Shop", "Open", 1.0f), 0) << "other argument types";
  ASSERT_FALSE(log::Captured().empty());
  log::SetCapture(false);

  b->gameObject().SetActive(false);
  EXPECT_EQ(Messages::Send<>(s, "Shop", "Open"), 1);
  EXPECT_TRUE(Messages::Has(s, "Shop", "Open"));
  Destroy(&a->gameObject());
  // Destroy takes effect as the frame runs, so the send comes after one.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Messages::Send<>(s, "Shop", "Open"), 0) << "a destroyed receiver is never called";
  // b still exists but is inactive, and Has does not count it.
  EXPECT_FALSE(Messages::Has(s, "Shop", "Open"));

  Scene other("Other", &engine);
  EXPECT_EQ(Messages::Send<>(other, "Shop", "Open"), 0) << "only the scene asked";
  b->gameObject().SetActive(true);
  // SendAnywhere is not tied to a scene, so it finds b, active again, in the engine's first scene.
  EXPECT_EQ(Messages::SendAnywhere<>("Shop", "Open"), 1);
}

}  // namespace
}  // namespace rf
