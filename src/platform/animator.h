#pragma once
// Animation state machines driven from content.
//
// A controller is a content asset in "<content>/animators/", loaded once by
// name (Content rules: "Fire Phantom" -> animators/fire_phantom.json):
//
//   { "parameters":  [ { "name": "Walk", "type": "bool", "default": false },
//                      { "name": "Stomp", "type": "trigger" },
//                      { "name": "MoveVelocity", "type": "float" },
//                      { "name": "Phase", "type": "int", "default": 0 } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "length": 1.0, "loop": true },
//                 { "name": "Death", "length": 0.8, "loop": false, "speed": 1,
//                   "events": [ { "time": 0.8, "function": "EndOfDeathAnime" } ] } ],
//     "transitions": [
//       { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Walk", "mode": "If" } ] },
//       { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Walk", "mode": "IfNot" } ] },
//       { "from": "Any",  "to": "Death", "conditions": [ { "parameter": "Die", "mode": "If" } ] },
//       { "from": "Stomp", "to": "Idle", "hasExitTime": true, "exitTime": 1.0 } ] }
//
// A state is one clip: its length in seconds, whether it loops, a speed
// factor, and events at clip times (seconds) naming an operation. Condition
// modes: "If" / "IfNot" (bool or trigger), "Greater" / "Less" (float or int),
// "Equals" / "NotEqual" (int). A transition with hasExitTime waits until the
// state's normalized time reaches exitTime (1 = the clip's end) and then its
// conditions must hold too; "from": "Any" may leave any state (but not
// re-enter the state it goes to). Transitions are tried in file order; the
// first that holds is taken, at once (no blending). A trigger stays set
// until a transition that tests it is taken (or ResetTrigger).
//
// Playing: after the components' Update each frame, every active animator
// advances by the frame's scaled time (unscaled when `unscaledTime` is set)
// times `speed` times the state's speed, so nothing plays at time scale 0.
// Each event whose time the clip passes is fired exactly once per pass
// through the clip (a looping clip fires it once per loop, however long the
// frame); an event at the clip's end of a non-looping clip fires once when
// the clip ends. Firing an event calls the operation of that name
// (ScriptOwner::BindOperation) on every component of the animator's object
// that has one; events are fired after the frame's transitions, in time order.
// Re-enabling an animator (or re-activating its object, as a pool does)
// restarts it in the default state with every parameter at its default.
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace rf {

enum class AnimatorParamType : uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParamType type = AnimatorParamType::Float;
  float defaultValue = 0;    // "default" of a float or int
  bool defaultBool = false;  // "default" of a bool (triggers start unset)
  void Tune(Tuner& t);
};

struct AnimationEvent {
  float time = 0;        // seconds into the clip
  std::string function;  // operation to call
  void Tune(Tuner& t);
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = true;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
  void Tune(Tuner& t);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int paramIndex = -1;  // set by Validate
  void Tune(Tuner& t);
};

struct AnimatorTransition {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized
  int fromIndex = -1, toIndex = -1;  // set by Validate; -1 from: Any
  void Tune(Tuner& t);
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultIndex = 0;  // set by Validate
  void Tune(Tuner& t);
  // Checks and links names: states, transitions and conditions refer to what
  // exists, condition modes fit the parameter types, every transition has a
  // condition or an exit time, names are unique. Throws ContentError naming
  // `where` and every problem.
  void Validate(const std::string& where);
  const AnimatorState* FindState(std::string_view stateName) const;
  const AnimatorParameter* FindParameter(std::string_view paramName) const;

  // The controller asset of that name, loaded and checked once. Throws
  // ContentError when missing or bad.
  static const AnimatorController& Load(std::string_view assetName);
  // Registers a controller made by code under its name (tests, tools); it
  // replaces a loaded one of that name.
  static void Register(AnimatorController controller);
};

class Animator : public Component {
  RF_COMPONENT(Animator)
 public:
  Animator();
  ~Animator() override;

  // Tuning fields.
  std::string controller;     // asset name; loaded on Awake
  float speed = 1.0f;         // playback speed
  bool unscaledTime = false;  // play on real time (menus), not game time

  // Uses a controller at once (restarts in its default state, parameters at defaults).
  void SetController(const AnimatorController& c);
  void SetController(std::string_view assetName);
  const AnimatorController* runtimeController() const { return controller_; }

  // Parameters. An unknown name or a type mismatch logs a warning once per
  // name and changes nothing (reads give 0 / false).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at a normalized time (0 = its start); false when no such state.
  bool Play(std::string_view stateName, float normalizedTime = 0);
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  // Time in the current state over its length (grows past 1 as it loops).
  float normalizedTime() const;
  // The length of a state's clip in seconds (0 when there is none by that name).
  float GetClipLength(std::string_view stateName) const;

  // Advances by `dt` seconds of animation time (already scaled); the
  // animation system calls it once per frame. Public for tools and tests.
  void Advance(float dt);

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHasher& h) const override;

 private:
  int ParamIndex(std::string_view name, AnimatorParamType type) const;
  void Enter(int state, float time);
  bool TryTransitions();
  void FireEvents(float from, float to, bool inclusive, const AnimatorState& s);
  void Warn(std::string_view name, const char* what) const;

  const AnimatorController* controller_ = nullptr;
  std::vector<float> values_;
  int state_ = -1;
  float time_ = 0;        // seconds in the current state
  bool fresh_ = true;     // nothing of the state played yet (events at 0 still due)
  unsigned entries_ = 0;  // counts state changes
  bool wasEnabled_ = false;
  mutable std::vector<std::string> warned_;
  int slot_ = -1;
  friend class AnimatorSystem;
};

}  // namespace rf
