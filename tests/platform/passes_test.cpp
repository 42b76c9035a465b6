// The per-frame passes visit only the components whose class has the hook,
// and still keep the rules of a pass: creation order across all types,
// components added during a pass wait, nothing runs once destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace rf {
namespace {

std::vector<std::string> journal;

class Named : public Component {
  RF_COMPONENT(Named)
 public:
  std::string id;
  void Set(std::string i) { id = std::move(i); }
};

class Updates : public Named {
  RF_COMPONENT(Updates)
 public:
  void Update() override { journal.push_back(id + ".Update"); }
};

// Gets Update from its base without declaring it.
class InheritsUpdate : public Updates {
  RF_COMPONENT(InheritsUpdate)
};

class LateOnly : public Named {
  RF_COMPONENT(LateOnly)
 public:
  void LateUpdate() override { journal.push_back(id + ".Late"); }
};

class AllThree : public Named {
  RF_COMPONENT(AllThree)
 public:
  void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".Late"); }
};

// Hooks kept out of the public interface.
class PrivateFixed : public Named {
  RF_COMPONENT(PrivateFixed)

 private:
  void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
};

class BelowPrivateFixed : public PrivateFixed {
  RF_COMPONENT(BelowPrivateFixed)
};

class ProtectedLate : public Named {
  RF_COMPONENT(ProtectedLate)

 protected:
  void LateUpdate() override { journal.push_back(id + ".Late"); }
};

class BelowProtectedLate : public ProtectedLate {
  RF_COMPONENT(BelowProtectedLate)
};

// A class that names itself without the macro: every pass, to be safe.
class HandNamed : public Component {
 public:
  std::string_view TypeName() const override { return "HandNamed"; }
  void Update() override { journal.push_back("hand.Update"); }
};

TEST(PassMask, CountsTheHooksOfTheClassAndOfItsBasesBelowComponent) {
  struct Case {
    std::unique_ptr<Component> component;
    std::uint8_t mask;
  };
  Case cases[] = {
      {std::make_unique<Named>(), 0},
      {std::make_unique<Updates>(), kUpdatePass},
      {std::make_unique<InheritsUpdate>(), kUpdatePass},
      {std::make_unique<LateOnly>(), kLateUpdatePass},
      {std::make_unique<AllThree>(), kAllPasses},
      {std::make_unique<PrivateFixed>(), kFixedUpdatePass},
      {std::make_unique<BelowPrivateFixed>(), kFixedUpdatePass},
      {std::make_unique<ProtectedLate>(), kLateUpdatePass},
      {std::make_unique<BelowProtectedLate>(), kLateUpdatePass},
      {std::make_unique<HandNamed>(), kAllPasses},
  };
  for (auto& c : cases) EXPECT_EQ(int(c.component->PassMask()), int(c.mask)) << c.component->TypeName();
}

// The physics calls trigger hooks only where a class has them.
class HearsExits : public Named {
  RF_COMPONENT(HearsExits)
 public:
  void OnTriggerExit(Collider&) override { journal.push_back(id + ".Exit"); }
};

class InheritsExit : public HearsExits {
  RF_COMPONENT(InheritsExit)
};

class HearsBoth : public Named {
  RF_COMPONENT(HearsBoth)
 public:
  void OnTriggerEnter(Collider&) override {}
  void OnTriggerExit(Collider&) override {}
};

TEST(TriggerMask, CountsTheTriggerHooksOfTheClassAndOfItsBases) {
  EXPECT_EQ(int(Named().TriggerMask()), 0);
  EXPECT_EQ(int(HearsExits().TriggerMask()), int(kTriggerExitHook));
  EXPECT_EQ(int(InheritsExit().TriggerMask()), int(kTriggerExitHook));
  EXPECT_EQ(int(HearsBoth().TriggerMask()), int(kAllTriggerHooks));
  EXPECT_EQ(int(HandNamed().TriggerMask()), int(kAllTriggerHooks)) << "unknown: both, to be safe";
}

class PassesTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  template <class T> T* Add(GameObject* o, std::string id) {
    T* c = o->AddComponent<T>();
    c->Set(std::move(id));
    return c;
  }
  std::vector<std::string> Frame() {
    journal.clear();
    engine.Frame(0.02);  // exactly one fixed step
    return journal;
  }
  Engine engine{3};
  Scene& scene = engine.activeScene();
};

using Journal = std::vector<std::string>;

TEST_F(PassesTest, EachPassRunsItsComponentsInCreationOrderAcrossTypes) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  Add<LateOnly>(a, "late1");
  Add<AllThree>(b, "all1");
  Add<InheritsUpdate>(a, "inherits");
  Add<Named>(a, "quiet");
  Add<Updates>(b, "updates");
  Add<PrivateFixed>(b, "private");
  Add<BelowProtectedLate>(a, "protected");
  Add<AllThree>(a, "all2");
  b->AddComponent<HandNamed>();
  engine.Frame(0.02);  // the Starts
  EXPECT_EQ(Frame(), (Journal{"all1.Fixed", "private.Fixed", "all2.Fixed",                               //
                              "all1.Update", "inherits.Update", "updates.Update", "all2.Update", "hand.Update",  //
                              "late1.Late", "all1.Late", "protected.Late", "all2.Late"}));
}

// Each Update adds a new object with a component that has every pass.
class Spawner : public Named {
  RF_COMPONENT(Spawner)
 public:
  int perUpdate = 0;
  void Update() override {
    journal.push_back(id + ".Update");
    for (int i = 0; i < perUpdate; ++i) {
      auto* c = scene().CreateObject("spawned")->AddComponent<AllThree>();
      c->Set("s" + std::to_string(spawned++));
    }
    perUpdate = 0;
  }
  int spawned = 0;
};

TEST_F(PassesTest, ComponentsAddedDuringAPassWaitForTheirStart) {
  GameObject* o = scene.CreateObject("o");
  Spawner* spawner = Add<Spawner>(o, "spawner");
  Add<Updates>(o, "after");
  engine.Frame(0.02);
  spawner->perUpdate = 100;  // enough to make every pass list grow mid-pass
  Journal frame = Frame();
  EXPECT_EQ(frame, (Journal{"spawner.Update", "after.Update"})) << "new ones run nothing in the frame they came";
  frame = Frame();
  ASSERT_EQ(frame.size(), 2u + 3u * 100u);
  EXPECT_EQ(frame[0], "s0.Fixed");
  EXPECT_EQ(frame[99], "s99.Fixed");
  EXPECT_EQ(frame[100], "spawner.Update");
  EXPECT_EQ(frame[101], "after.Update");
  EXPECT_EQ(frame[102], "s0.Update");
  EXPECT_EQ(frame.back(), "s99.Late");
}

// Destroys its targets in its Update.
class Destroyer : public Named {
  RF_COMPONENT(Destroyer)
 public:
  std::vector<Component*> components;
  std::vector<GameObject*> objects;
  void Update() override {
    for (auto* c : components) Destroy(c);
    for (auto* o : objects) Destroy(o);
    components.clear();
    objects.clear();
  }
};

TEST_F(PassesTest, DestroyedComponentsAreNotCalledAndTheRestKeepTheirPlaces) {
  Destroyer* destroyer = Add<Destroyer>(scene.CreateObject("destroyer"), "destroyer");
  GameObject* shared = scene.CreateObject("shared");
  std::vector<AllThree*> all;
  for (int i = 0; i < 6; ++i) all.push_back(Add<AllThree>(i % 2 ? shared : scene.CreateObject("own"), std::to_string(i)));
  Add<LateOnly>(shared, "late");
  engine.Frame(0.02);

  // Destroyed in Update: from then on skipped, already in that frame.
  destroyer->components = {all[0], all[3]};
  EXPECT_EQ(Frame(), (Journal{"0.Fixed", "1.Fixed", "2.Fixed", "3.Fixed", "4.Fixed", "5.Fixed",  //
                              "1.Update", "2.Update", "4.Update", "5.Update",                      //
                              "1.Late", "2.Late", "4.Late", "5.Late", "late.Late"}));
  // Freed at the end of that frame; the lists close up. Destroying one
  // behind the gap must take that one, not a neighbour.
  destroyer->components = {all[4]};
  destroyer->objects = {&all[2]->gameObject()};
  EXPECT_EQ(Frame(), (Journal{"1.Fixed", "2.Fixed", "4.Fixed", "5.Fixed",  //
                              "1.Update", "5.Update", "1.Late", "5.Late", "late.Late"}));
  EXPECT_EQ(Frame(), (Journal{"1.Fixed", "5.Fixed", "1.Update", "5.Update", "1.Late", "5.Late", "late.Late"}));
  Destroy(shared);
  engine.Frame(0.02);
  EXPECT_TRUE(Frame().empty());
}

// Moves its own object to the persistent scene during its Update.
class Keeper : public Named {
  RF_COMPONENT(Keeper)
 public:
  bool keep = false;
  void Update() override {
    journal.push_back(id + ".Update");
    if (keep) scene().engine().DontDestroyOnLoad(&gameObject());
    keep = false;
  }
};

TEST_F(PassesTest, AnObjectMovedToAnotherSceneRunsItsPassesThereOncePerFrame) {
  GameObject* o = scene.CreateObject("kept");
  Keeper* keeper = Add<Keeper>(o, "keeper");
  Add<LateOnly>(o, "late");
  Add<Updates>(scene.CreateObject("stays"), "stays");
  engine.Frame(0.02);
  keeper->keep = true;
  EXPECT_EQ(Frame(), (Journal{"keeper.Update", "stays.Update", "late.Late"}));
  EXPECT_EQ(&o->scene(), &engine.persistentScene());
  // The persistent scene runs first.
  EXPECT_EQ(Frame(), (Journal{"keeper.Update", "stays.Update", "late.Late"}));
  engine.RegisterScene("Next", [](Scene&) {});
  engine.LoadScene("Next");
  EXPECT_EQ(Frame(), (Journal{"keeper.Update", "late.Late"}));
}

}  // namespace
}  // namespace rf
