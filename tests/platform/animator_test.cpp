// Animators from content: events calling named operations exactly once per
// pass through a clip, transitions on parameters and exit times, time scale,
// and content errors that name the file and the field.
#include "platform/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/content.h"
#include "platform/engine.h"

namespace rf {
namespace {

// Counts the operations the animation calls.
class Receiver : public Component {
  RF_COMPONENT(Receiver)
 public:
  int steps = 0, deaths = 0;
  // The names must match those in the clips' events, since an event finds its operation by name.
  // The fixture puts two of these on one object to show that both get the call.
  void Awake() override {
    BindOperation("Step", [this] { ++steps; });
    BindOperation("EndOfDeathAnime", [this] { ++deaths; });
  }
};

// Builds the controller in code, without a content file. No default state is named, and the tests
// find the animator starting in Idle, the first of the list.
AnimatorController MakeController(const std::string& name) {
  AnimatorController c;
  c.name = name;
  c.parameters = {{"Walk", AnimatorParamType::Bool},
                  {"Die", AnimatorParamType::Trigger},
                  {"Stomp", AnimatorParamType::Trigger},
                  {"MoveVelocity", AnimatorParamType::Float},
                  {"Phase", AnimatorParamType::Int}};
  // An event is a time in the clip and the name of an operation. Idle calls Step twice per pass,
  // at its start and halfway; Death calls its operation exactly at its end of 0.8 s, the edge that
  // is easily missed or fired twice.
  c.states = {{"Idle", 1.0f, true, 1.0f, {{0.0f, "Step"}, {0.5f, "Step"}}},
              {"Walk", 0.5f, true, 2.0f, {}},
              {"Stomp", 0.4f, false, 1.0f, {}},
              {"Death", 0.8f, false, 1.0f, {{0.8f, "EndOfDeathAnime"}}}};
  // Stomp goes back to Idle without a condition, on its exit time at the end of the clip. The
  // transition from "Any" applies whatever state is playing.
  c.transitions = {
      {"Idle", "Walk", {{"Walk", AnimatorConditionMode::If}}},
      {"Walk", "Idle", {{"Walk", AnimatorConditionMode::IfNot}}},
      {"Idle", "Stomp", {{"Stomp", AnimatorConditionMode::If}}},
      {"Stomp", "Idle", {}, true, 1.0f},
      {"Any", "Death", {{"Die", AnimatorConditionMode::If}}},
  };
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller has to be registered before SetController asks for it by name.
    AnimatorController::Register(MakeController("Test Walker"));
    GameObject* o = engine.activeScene().CreateObject("walker");
    receiver = o->AddComponent<Receiver>();
    second = o->AddComponent<Receiver>();
    anim = o->AddComponent<Animator>();
    anim->SetController("Test Walker");
  }
  Engine engine{2};
  Receiver* receiver = nullptr;
  Receiver* second = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassWhateverTheFrameLength) {
  // The frames run from far shorter than the gap between two events to 1.7 s, longer than the
  // whole clip, where a single advance has to fire the events of more than one pass.
  for (float dt : {0.016f, 0.05f, 0.25f, 0.5f, 1.7f}) {
    anim->Play("Idle");
    // Reset after Play, so the event at 0 that counts for entering the state has to come from the
    // first advance.
    receiver->steps = second->steps = 0;
    int frames = static_cast<int>(std::ceil(10.2f / dt));
    for (int i = 0; i < frames; ++i) anim->Advance(dt);
    // The expected count uses the time really played, which rounding up to whole frames makes
    // longer than 10.2 s. With frames of 0.5 s there are 21, or 10.5 s: 11 events at the start and
    // 11 at the half, the last of them exactly on the final moment, so 22.
    double total = static_cast<double>(frames) * dt;
    // Events at 0 and 0.5 of a 1 s loop, the one at 0 also on entering.
    int expected = static_cast<int>(std::floor(total)) + 1 + static_cast<int>(std::floor(total - 0.5)) + 1;
    EXPECT_EQ(receiver->steps, expected) << "frame " << dt;
    EXPECT_EQ(second->steps, expected) << "every component with the operation is called";
  }
}

TEST_F(AnimatorTest, TheEndOfANonLoopingClipFiresOnce) {
  anim->SetTrigger("Die");
  // The transition is taken first and the whole 0.3 s is then played in Death, which is why
  // another 0.5 s lands exactly on the event at 0.8.
  anim->Advance(0.3f);
  EXPECT_EQ(anim->currentStateName(), "Death");
  EXPECT_EQ(receiver->deaths, 0);
  anim->Advance(0.5f);  // reaches 0.8
  EXPECT_EQ(receiver->deaths, 1);
  // Ten more seconds at the end of the clip must neither fire the event again nor push the
  // normalized time past 1.
  for (int i = 0; i < 20; ++i) anim->Advance(0.5f);
  EXPECT_EQ(receiver->deaths, 1);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
  EXPECT_EQ(anim->currentStateName(), "Death");  // "Any" does not re-enter its own target
  EXPECT_FLOAT_EQ(anim->GetClipLength("Death"), 0.8f);
  EXPECT_FLOAT_EQ(anim->GetClipLength("Nothing"), 0.0f);
}

TEST_F(AnimatorTest, TransitionsFollowParametersTriggersAndExitTimes) {
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetBool("Walk", true);
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  anim->SetBool("Walk", false);
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetTrigger("Stomp");
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Stomp");
  // The 0.1 s of the advance that entered Stomp counts as well: 0.1 and 0.2 make 0.3, and the next
  // step makes 0.35, still short of 0.4.
  anim->Advance(0.2f);  // 0.3 of 0.4
  anim->Advance(0.05f);
  EXPECT_EQ(anim->currentStateName(), "Stomp");
  anim->Advance(0.1f);  // reached the end
  anim->Advance(0.01f);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // The trigger was used up by the transition that tested it.
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // Wrong names and types change nothing and read as zero.
  anim->SetFloat("Walk", 3);
  anim->SetBool("Nope", true);
  // Walk is a bool, so setting it as a float is ignored and it still reads false.
  EXPECT_FALSE(anim->GetBool("Walk"));
  EXPECT_EQ(anim->GetInteger("Nope"), 0);
  anim->SetInteger("Phase", 2);
  EXPECT_EQ(anim->GetInteger("Phase"), 2);
  EXPECT_FALSE(anim->Play("Nowhere"));
}

TEST_F(AnimatorTest, PlaysOnScaledFrameTimeAndRestartsWhenReEnabled) {
  anim->speed = 2;
  for (int i = 0; i < 15; ++i) engine.Frame(1.0 / 60);  // 0.25 s at speed 2: 0.5 s of clip
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  // The time scale is static. It is put back to 1 below because otherwise the next frames, here
  // and in later tests, would not advance the clip.
  Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  Time::SetTimeScale(1);
  anim->SetBool("Walk", true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  anim->gameObject().SetActive(false);
  anim->gameObject().SetActive(true);
  // Enabling starts again from the first state with the parameters at their defaults. Had Walk
  // stayed true, the next frame would leave Idle at once.
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_FALSE(anim->GetBool("Walk"));
}

TEST(AnimatorContentTest, ControllersLoadFromContentAndBadOnesNameTheProblem) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(RINGFIRE_TEST_TMP) / "animator_content";
  fs::create_directories(dir / "animators");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded. "Good Anim" is found as good_anim.json, and Run is the default state
  // although it is not the first.
  std::ofstream(dir / "animators" / "good_anim.json") << R"({
    "parameters": [ { "name": "Hit", "type": "trigger" }, { "name": "Fast", "type": "bool", "default": true } ],
    "defaultState": "Run",
    "states": [ { "name": "Idle", "length": 1 }, { "name": "Run", "length": 0.6, "loop": false } ],
    "transitions": [ { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "Hit", "mode": "If" } ] } ] })";
  // Several mistakes in one file: a float tested with "If", a target state that does not exist,
  // and a transition with neither condition nor exit time. One message has to name them all, so
  // loading may not stop at the first.
  std::ofstream(dir / "animators" / "bad_anim.json") << R"({
    "parameters": [ { "name": "Speed", "type": "float" } ],
    "states": [ { "name": "Idle" } ],
    "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Speed", "mode": "If" } ] },
                     { "from": "Idle", "to": "Idle" } ] })";
  // The misspelled key is deliberate: an unknown field must be reported and not skipped.
  std::ofstream(dir / "animators" / "typo_anim.json") << R"({ "states": [ { "name": "Idle", "lenght": 1 } ] })";
  std::string oldRoot = Content::Root();
  Content::SetRoot(dir.string());
  // The cache is emptied whenever the root changes, here and at the end, so that nothing loaded
  // from one folder is served for the other.
  Content::ClearCache();
  Engine engine{1};
  auto* a = engine.activeScene().CreateObject("x")->AddComponent<Animator>();
  a->SetController("Good Anim");
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_TRUE(a->GetBool("Fast"));
  EXPECT_FLOAT_EQ(a->GetClipLength("Run"), 0.6f);
  // Gives an empty text when loading succeeds, so the searches below fail in that case. An
  // exception of another type is not caught and fails the test.
  auto messageOf = [](const char* name) {
    try {
      AnimatorController::Load(name);
    } catch (const ContentError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  std::string bad = messageOf("Bad Anim");
  EXPECT_NE(bad.find("bad_anim.json"), std::string::npos) << bad;
  EXPECT_NE(bad.find("transitions[0].to: no state named \"Walk\""), std::string::npos) << bad;
  EXPECT_NE(bad.find("transitions[0].conditions[0].mode"), std::string::npos) << bad;
  EXPECT_NE(bad.find("transitions[1]: needs a condition or an exit time"), std::string::npos) << bad;
  std::string typo = messageOf("Typo Anim");
  EXPECT_NE(typo.find("lenght"), std::string::npos) << typo;
  EXPECT_FALSE(messageOf("Missing Anim").empty());
  Content::SetRoot(oldRoot);
  Content::ClearCache();
}

}  // namespace
}  // namespace rf
