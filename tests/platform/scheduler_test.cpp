// Delayed calls and sequences as the scheduler runs them: in game time or
// real time, cancelled or stopped by name, apart per owner, children before
// their parent, deadlines that move, and what deactivation and a time scale
// of zero do to them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/allocation_counter/allocation_counter.h"

namespace rf {
namespace {

class Caller : public Component {
  RF_COMPONENT(Caller)
 public:
  std::vector<std::string> log;
  void Awake() override {
    BindOperation("Ping", [this] { log.push_back("Ping@" + std::to_string(Time::frameCount())); });
  }
};

TEST(DelayedCalls, RunInGameTimeAndCanBeCancelledByName) {
  Engine e;
  auto* c = e.activeScene().CreateObject("c")->AddComponent<Caller>();
  c->Invoke("Ping", 0.1f);
  c->Invoke("Other", 0.1f, [c] { c->log.push_back("Other"); });
  EXPECT_TRUE(c->IsInvoking("Ping"));
  c->CancelInvoke("Other");
  Time::SetTimeScale(0);
  e.RunFrames(30);
  EXPECT_TRUE(c->log.empty()) << "frozen at time scale 0";
  Time::SetTimeScale(1);
  e.RunFrames(7);  // 0.1 s is 6 frames; the call falls due in the sixth
  ASSERT_EQ(c->log.size(), 1u);
  EXPECT_EQ(c->log[0], "Ping@36");
  EXPECT_FALSE(c->IsInvoking("Ping"));
}

// An enemy's charge is a delayed call of an operation, made again and
// again: once the scheduler has room, such a call allocates nothing,
// however long the operation's name.
TEST(DelayedCalls, AWarmCallOfAnOperationAllocatesNothingWhateverItsName) {
  Engine e;
  auto* c = e.activeScene().CreateObject("c")->AddComponent<Caller>();
  int charged = 0;
  c->BindOperation("ChargeProjectileAfterTheArms", [&] { ++charged; });
  c->log.reserve(64);
  for (int i = 0; i < 3; ++i) {  // warms the nodes
    c->Invoke("ChargeProjectileAfterTheArms", 0.05f);
    e.RunFrames(4);
  }
  testing_alloc::AllocationCounter::Start();
  for (int i = 0; i < 5; ++i) {
    c->Invoke("ChargeProjectileAfterTheArms", 0.05f);
    e.RunFrames(4);
  }
  EXPECT_EQ(testing_alloc::AllocationCounter::Stop(), 0);
  EXPECT_EQ(charged, 8);
}

TEST(DelayedCalls, UnknownOperationIsSkipped) {
  Engine e;
  auto* c = e.activeScene().CreateObject("c")->AddComponent<Caller>();
  c->Invoke("Nope", 0);
  EXPECT_FALSE(c->IsInvoking());
}

// Each owner keeps its own list of calls and sequences; these are the cases
// where one owner's bookkeeping could leak into another's or into a pass.
TEST(DelayedCalls, OwnersAreApartAndACallMayCancelItselfOrItsNeighbour) {
  Engine e;
  auto* a = e.activeScene().CreateObject("a")->AddComponent<Caller>();
  auto* b = e.activeScene().CreateObject("b")->AddComponent<Caller>();
  a->Invoke("Ping", 0.05f);
  b->Invoke("Ping", 0.05f);
  a->CancelInvoke("Ping");
  EXPECT_FALSE(a->IsInvoking("Ping"));
  EXPECT_TRUE(b->IsInvoking("Ping")) << "cancelling one owner's call leaves the other's";
  int repeats = 0;
  b->BindOperation("Tick", [&] {
    ++repeats;
    b->CancelInvoke("Tick");  // a repeating call that stops itself runs once
    a->CancelInvoke("Late");  // and may cancel a call due in the same pass
  });
  b->InvokeRepeating("Tick", 0.1f, 0.1f);
  a->Invoke("Late", 0.1f, [a] { a->log.push_back("Late"); });
  e.RunFrames(30);
  EXPECT_EQ(repeats, 1);
  EXPECT_TRUE(a->log.empty());
  EXPECT_EQ(b->log.size(), 1u);
  EXPECT_EQ(e.scheduler().callCount(), 0u);
}

class Sequencer : public Component {
  RF_COMPONENT(Sequencer)
 public:
  std::vector<std::string> log;
  Sequence Steps(std::string tag) {
    log.push_back(tag + ":first");
    co_await WaitSeconds{0.5f};
    log.push_back(tag + ":after-wait");
    co_await WaitFrames{2};
    log.push_back(tag + ":after-frames");
  }
  Sequence Outer() {
    log.push_back("outer:begin");
    co_await Steps("inner");
    log.push_back("outer:end");
  }
};

TEST(Sequences, FirstStepRunsInsideStartAndRestartStopsTheOldCopy) {
  Engine e;
  auto* s = e.activeScene().CreateObject("s")->AddComponent<Sequencer>();
  s->StartSequence("run", s->Steps("one"));
  ASSERT_EQ(s->log, std::vector<std::string>{"one:first"});
  e.RunFrames(10);
  s->StartSequence("run", s->Steps("two"));  // stops "one" mid-wait
  e.RunFrames(60);
  EXPECT_EQ(s->log, (std::vector<std::string>{"one:first", "two:first", "two:after-wait", "two:after-frames"}));
  EXPECT_FALSE(s->IsSequenceRunning("run"));
}

TEST(Sequences, ASequenceThatStopsItselfOrAnotherOwnersEndsCleanly) {
  Engine e;
  auto* a = e.activeScene().CreateObject("a")->AddComponent<Sequencer>();
  auto* b = e.activeScene().CreateObject("b")->AddComponent<Sequencer>();
  auto selfStop = [](Sequencer* s) -> Sequence {
    s->log.push_back("self:first");
    co_await NextFrame();
    s->StopSequence("self");  // its own frame goes once the pass is over
    s->log.push_back("self:stopped");
    co_await NextFrame();
    s->log.push_back("self:never");
  };
  a->StartSequence("self", selfStop(a));
  b->StartSequence("self", b->Steps("b"));
  e.RunFrames(3);
  EXPECT_EQ(a->log, (std::vector<std::string>{"self:first", "self:stopped"}));
  EXPECT_TRUE(b->IsSequenceRunning("self")) << "the same name on another owner is another sequence";
  Destroy(&b->gameObject());
  e.RunFrames(2);
  EXPECT_EQ(e.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, ChildSequenceRunsToTheEndBeforeTheParentGoesOn) {
  Engine e;
  auto* s = e.activeScene().CreateObject("s")->AddComponent<Sequencer>();
  s->StartSequence("outer", s->Outer());
  EXPECT_EQ(s->log, (std::vector<std::string>{"outer:begin", "inner:first"}));
  e.RunFrames(60);
  EXPECT_EQ(s->log.back(), "outer:end");
  EXPECT_EQ(s->log.size(), 5u);
}

TEST(Sequences, StopWhenTheObjectIsDeactivatedAndWaitsFreezeAtScaleZero) {
  Engine e;
  auto* s = e.activeScene().CreateObject("s")->AddComponent<Sequencer>();
  s->StartSequence("run", s->Steps("x"));
  Time::SetTimeScale(0);
  e.RunFrames(120);
  EXPECT_EQ(s->log.size(), 1u) << "game-time wait frozen";
  Time::SetTimeScale(1);
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->IsSequenceRunning("run"));
  s->gameObject().SetActive(true);
  e.RunFrames(60);
  EXPECT_EQ(s->log.size(), 1u) << "a stopped sequence never resumes";
}

// A deadline restarted while a sequence waits on it ends where a
// WaitSeconds begun at the restart would; a stopped wait, or one of a
// stopped parent, no longer counts as waiting, even before its frame goes.
TEST(Sequences, ADeadlineEndsWhereItsLastRestartPutItAndAStoppedWaitLeavesIt) {
  Engine e;
  auto* s = e.activeScene().CreateObject("s")->AddComponent<Sequencer>();
  Deadline end;
  auto onDeadline = [&]() -> Sequence {
    co_await end.Wait();
    s->log.push_back("deadline@" + std::to_string(Time::frameCount()));
  };
  auto onSeconds = [&](float seconds) -> Sequence {
    co_await WaitSeconds{seconds};
    s->log.push_back("seconds@" + std::to_string(Time::frameCount()));
  };
  for (float seconds : {0.1f, 0.0f}) {
    s->log.clear();
    end.Restart(0.5f);
    s->StartSequence("d", onDeadline());
    EXPECT_TRUE(end.waiting());
    e.RunFrames(3);
    end.Restart(seconds);  // moved, here earlier than the first end
    s->StartSequence("w", onSeconds(seconds));
    e.RunFrames(12);
    ASSERT_EQ(s->log.size(), 2u) << seconds;
    EXPECT_EQ(s->log[0].substr(s->log[0].find('@')), s->log[1].substr(s->log[1].find('@'))) << seconds;
    EXPECT_FALSE(end.waiting());
  }

  // Cleared, it holds its waiter until the next Restart.
  auto looping = [&]() -> Sequence {
    for (;;) {
      co_await end.Wait();
      s->log.push_back("loop");
      end.Clear();
    }
  };
  s->log.clear();
  end.Restart(0.05f);
  s->StartSequence("loop", looping());
  e.RunFrames(30);
  EXPECT_EQ(s->log.size(), 1u);
  end.Restart(0.05f);
  e.RunFrames(30);
  EXPECT_EQ(s->log.size(), 2u);
  EXPECT_TRUE(end.waiting());
  s->StopSequence("loop");

  end.Restart(1);
  s->StartSequence("d", onDeadline());
  auto stopper = [&]() -> Sequence {
    co_await NextFrame();
    s->StopSequence("d");
    s->log.push_back(end.waiting() ? "still waiting" : "left");  // in the pass, before the frame goes
  };
  s->StartSequence("stopper", stopper());
  e.RunFrames(2);
  EXPECT_EQ(s->log.back(), "left");
  auto parent = [&]() -> Sequence { co_await onDeadline(); };
  s->StartSequence("parent", parent());
  EXPECT_TRUE(end.waiting()) << "the child waits";
  s->gameObject().SetActive(false);
  EXPECT_FALSE(end.waiting());
}

// The pass list drops stopped entries once half of it is dead; the ones
// left must keep their order of starting, and stopping one later must stop
// that one.
TEST(Sequences, StoppingSomeKeepsTheOthersInOrderOfStarting) {
  Engine e;
  auto* s = e.activeScene().CreateObject("s")->AddComponent<Sequencer>();
  std::vector<int> ran;
  auto tick = [&](int i) -> Sequence {
    for (;;) {
      co_await NextFrame();
      ran.push_back(i);
    }
  };
  std::vector<int> live;
  for (int i = 0; i < 24; ++i) {
    s->StartSequence("s" + std::to_string(i), tick(i));
    live.push_back(i);
  }
  auto stop = [&](auto pred) {
    for (int i : std::vector<int>(live))
      if (pred(i)) {
        s->StopSequence("s" + std::to_string(i));
        std::erase(live, i);
      }
  };
  for (auto pred :
       std::vector<std::function<bool(int)>>{[](int i) { return i % 2 == 0; }, [](int i) { return i % 3 == 0; },
                                             [](int i) { return i > 20; }, [](int i) { return i < 8; }}) {
    stop(pred);
    ran.clear();
    e.RunFrames(2);
    std::vector<int> twice = live;
    twice.insert(twice.end(), live.begin(), live.end());
    EXPECT_EQ(ran, twice);
  }
  EXPECT_EQ(e.scheduler().sequenceCount(), live.size());
}

TEST(Sequences, RealTimeWaitsRunWhilePaused) {
  Engine e;
  auto* s = e.activeScene().CreateObject("s")->AddComponent<Sequencer>();
  bool done = false;
  auto fade = [&]() -> Sequence {
    co_await WaitRealSeconds{0.2f};
    done = true;
  };
  Time::SetTimeScale(0);
  s->StartSequence(fade());
  e.RunFrames(13);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace rf
