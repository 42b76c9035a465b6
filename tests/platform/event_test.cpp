// Multicast events: a raise calls the listeners there were when it began, and
// a listener bound to an object that was destroyed is never called.
#include "platform/event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace rf {
namespace {

TEST(Events, RaiseUsesASnapshotTakenAtTheStart) {
  Event<int> ev;
  std::vector<std::string> calls;
  ListenerId second;
  ev.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.Remove(second);                                                    // still called in this raise
    ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });  // only in later raises
  });
  second = ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls[0], "first2");
  EXPECT_EQ(calls[1], "late2");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "second2"), 0);
}

class Listener : public Component {
  RF_COMPONENT(Listener)
 public:
  int heard = 0;
};

TEST(Events, ListenerOfADestroyedObjectIsNeverCalled) {
  Engine e;
  Event<> ev;
  auto* l = e.activeScene().CreateObject("l")->AddComponent<Listener>();
  ev.Add(l, [l] { ++l->heard; });
  ev.Raise();
  EXPECT_EQ(l->heard, 1);
  Destroy(&l->gameObject());
  e.Frame(1.0 / 60);  // freed now; the lambda's pointer dangles but must never run
  ev.Raise();
  EXPECT_EQ(ev.size(), 0u);
}

}  // namespace
}  // namespace rf
