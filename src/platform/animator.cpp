/*
 * Runs animation state machines as scene components. A controller is read from content or
 * registered by code, checked once so that its names become indexes, and then kept in a
 * process-wide registry that animators point into. Each frame the scene system steps its listed
 * animators: a step takes at most one transition, moves the clip time, then fires the events
 * passed by calling operations on the object's components. Those operations may switch state,
 * disable animators or destroy this one, so the stepping code finishes its own bookkeeping before
 * it calls out and checks afterwards whether it may go on.
 */
#include "platform/animator.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

#include "platform/content.h"
#include "platform/hash.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

// Steps every active animator of a scene after the components' Update.
class AnimatorSystem : public SceneSystem {
 public:
  explicit AnimatorSystem(Scene&) {}
  // Entries can turn null during the walk, when an animator is disabled, and new ones are
  // appended. The size is read again on each pass, so an animator enabled by an event is also
  // advanced in this same frame.
  void Update(float dt) override {
    float real = Time::unscaledDeltaTime();
    // Index walk: an event may enable or disable animators.
    for (size_t i = 0; i < list.size(); ++i) {
      Animator* a = list[i];
      if (a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? real : dt);
    }
    // Compacting waits until the walk is over, because erasing earlier would shift entries under
    // the index and skip some. Erasing moves the survivors, so their slot_ is written again;
    // OnDisable finds its entry through it.
    if (removed) {
      std::erase(list, nullptr);
      for (size_t i = 0; i < list.size(); ++i) list[i]->slot_ = static_cast<int>(i);
      removed = false;
    }
  }
  // In order of enabling, which is also the order of stepping. Holds null where an animator was
  // disabled since the last compaction.
  std::vector<Animator*> list;
  bool removed = false;
};

namespace {

struct Registry {
  // A deque does not move its elements on push_back, so the pointers in byName and in running
  // animators stay valid as more controllers arrive.
  std::deque<AnimatorController> store;  // stable addresses; replaced ones stay for their users
  // The transparent comparator lets Load search with a string_view without building a string
  // first.
  std::map<std::string, const AnimatorController*, std::less<>> byName;
};
// Created on first use, so code that registers a controller during static initialization finds it
// ready.
Registry& Reg() {
  static Registry r;
  return r;
}

const char* TypeName(AnimatorParamType t) {
  switch (t) {
    case AnimatorParamType::Float:
      return "float";
    case AnimatorParamType::Int:
      return "int";
    case AnimatorParamType::Bool:
      return "bool";
    case AnimatorParamType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// ---------------------------------------------------------------- records

void AnimatorParameter::Tune(Tuner& t) {
  t("name", name);
  // The type has to be read before "default", since the branch below uses it to choose the field
  // that key fills. A trigger has no default.
  t("type", type,
    {{"float", AnimatorParamType::Float},
     {"int", AnimatorParamType::Int},
     {"bool", AnimatorParamType::Bool},
     {"trigger", AnimatorParamType::Trigger}});
  if (type == AnimatorParamType::Bool)
    t("default", defaultBool);
  else if (type != AnimatorParamType::Trigger)
    t("default", defaultValue, Range{-1e6, 1e6});
}

void AnimationEvent::Tune(Tuner& t) { t("time", time, Range{0, 3600})("function", function); }

void AnimatorState::Tune(Tuner& t) {
  t("name", name)("length", length, Range{0.001, 3600})("loop", loop)("speed", speed, Range{-100, 100})("events",
                                                                                                        events);
}

void AnimatorCondition::Tune(Tuner& t) {
  t("parameter", parameter);
  t("mode", mode,
    {{"If", AnimatorConditionMode::If},
     {"IfNot", AnimatorConditionMode::IfNot},
     {"Greater", AnimatorConditionMode::Greater},
     {"Less", AnimatorConditionMode::Less},
     {"Equals", AnimatorConditionMode::Equals},
     {"NotEqual", AnimatorConditionMode::NotEqual}});
  t("threshold", threshold, Range{-1e6, 1e6});
}

void AnimatorTransition::Tune(Tuner& t) {
  t("from", from)("to", to)("conditions", conditions)("hasExitTime", hasExitTime)("exitTime", exitTime, Range{0, 100});
}

void AnimatorController::Tune(Tuner& t) {
  t("parameters", parameters)("defaultState", defaultState)("states", states)("transitions", transitions);
}

const AnimatorState* AnimatorController::FindState(std::string_view n) const {
  for (auto& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view n) const {
  for (auto& p : parameters)
    if (p.name == n) return &p;
  return nullptr;
}

// Needed before a controller is played, and again after its states, parameters or transitions are
// edited, because the stored indexes are used later without a check. Problems are gathered and
// thrown together, one per line, so a content author sees them in one go.
void AnimatorController::Validate(const std::string& where) {
  std::vector<std::string> problems;
  auto stateIndex = [&](const std::string& n) -> int {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == n) return static_cast<int>(i);
    return -1;
  };
  if (states.empty()) problems.push_back("states: at least one state is needed");
  for (size_t i = 0; i < states.size(); ++i) {
    auto& s = states[i];
    std::string at = "states[" + std::to_string(i) + "]";
    if (s.name.empty()) problems.push_back(at + ".name: empty");
    // stateIndex returns the first match, so with "Idle" at 0 and 2 only states[2] is reported.
    if (stateIndex(s.name) != static_cast<int>(i)) problems.push_back(at + ".name: \"" + s.name + "\" appears twice");
    if (s.name == "Any") problems.push_back(at + ".name: \"Any\" is reserved for transitions from any state");
    // Written as a negated comparison so that NaN is refused too; the speed check below works the
    // same way.
    if (!(s.length >= 0)) problems.push_back(at + ".length: must be 0 or more");
    if (!(s.speed >= 0)) problems.push_back(at + ".speed: must be 0 or more");
    for (size_t k = 0; k < s.events.size(); ++k)
      if (s.events[k].function.empty()) problems.push_back(at + ".events[" + std::to_string(k) + "].function: empty");
  }
  for (size_t i = 0; i < parameters.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (parameters[k].name == parameters[i].name)
        problems.push_back("parameters[" + std::to_string(i) + "].name: \"" + parameters[i].name + "\" appears twice");
  defaultIndex = 0;
  if (!defaultState.empty()) {
    defaultIndex = stateIndex(defaultState);
    if (defaultIndex < 0) {
      problems.push_back("defaultState: no state named \"" + defaultState + "\"");
      defaultIndex = 0;
    }
  }
  for (size_t i = 0; i < transitions.size(); ++i) {
    auto& tr = transitions[i];
    std::string at = "transitions[" + std::to_string(i) + "]";
    // Both "Any" and an unknown name give -1. The unknown name is reported on the next line and
    // ends in a throw, so in a checked controller -1 can only mean "Any".
    tr.fromIndex = tr.from == "Any" ? -1 : stateIndex(tr.from);
    if (tr.from != "Any" && tr.fromIndex < 0) problems.push_back(at + ".from: no state named \"" + tr.from + "\"");
    tr.toIndex = stateIndex(tr.to);
    if (tr.toIndex < 0) problems.push_back(at + ".to: no state named \"" + tr.to + "\"");
    if (tr.conditions.empty() && !tr.hasExitTime) problems.push_back(at + ": needs a condition or an exit time");
    for (size_t k = 0; k < tr.conditions.size(); ++k) {
      auto& c = tr.conditions[k];
      std::string cat = at + ".conditions[" + std::to_string(k) + "]";
      c.paramIndex = -1;
      for (size_t p = 0; p < parameters.size(); ++p)
        if (parameters[p].name == c.parameter) c.paramIndex = static_cast<int>(p);
      if (c.paramIndex < 0) {
        problems.push_back(cat + ".parameter: no parameter named \"" + c.parameter + "\"");
        continue;
      }
      AnimatorParamType ty = parameters[c.paramIndex].type;
      // Flags take If, numbers take Greater and Less, and equality is kept for ints, as float
      // values rarely match exactly.
      bool flag = ty == AnimatorParamType::Bool || ty == AnimatorParamType::Trigger;
      bool ok = false;
      switch (c.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
          ok = flag;
          break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
          ok = !flag;
          break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
          ok = ty == AnimatorParamType::Int;
          break;
      }
      // A trigger passes the flag test above but may only be tested with If.
      if (ty == AnimatorParamType::Trigger && c.mode == AnimatorConditionMode::IfNot) ok = false;
      if (!ok)
        problems.push_back(cat + ".mode: does not fit the " + TypeName(ty) + " parameter \"" + c.parameter + "\"");
    }
  }
  if (!problems.empty()) {
    std::string msg;
    for (auto& p : problems) msg += (msg.empty() ? "" : "\n") + where + ": " + p;
    throw ContentError(msg);
  }
}

// The result stays valid for the rest of the program. A controller that fails to read or validate
// throws before it is stored, so a later call tries the asset again.
const AnimatorController& AnimatorController::Load(std::string_view assetName) {
  Registry& r = Reg();
  if (auto it = r.byName.find(assetName); it != r.byName.end()) return *it->second;
  const auto& json = Content::Load(assetName, "animators");
  std::string where = Content::PathOf(assetName, "animators");
  AnimatorController c;
  Content::Read(json, where, c);
  c.name = std::string(assetName);
  c.Validate(where);
  r.store.push_back(std::move(c));
  r.byName[std::string(assetName)] = &r.store.back();
  return r.store.back();
}

// Animators already playing a replaced controller keep their pointer to the old one; only later
// lookups by name get the new one.
void AnimatorController::Register(AnimatorController c) {
  c.Validate("animator controller \"" + c.name + "\"");
  Registry& r = Reg();
  // Copied first, because the move on the next line takes the name away with the controller.
  std::string name = c.name;
  r.store.push_back(std::move(c));
  r.byName[name] = &r.store.back();
}

// ---------------------------------------------------------------- Animator

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Tune(Tuner& t) {
  t("controller", controller)("speed", speed, Range{-100, 100})("unscaledTime", unscaledTime);
}

void Animator::Awake() {
  // A controller that code has set before Awake wins over the asset name.
  if (!controller.empty() && !controller_) SetController(controller);
}

// The first enable leaves state and parameters alone, so whatever was set up before it survives.
// Later enables restart the controller in use, which may differ from the one the `controller`
// field names.
void Animator::OnEnable() {
  // Coming back (a pooled object taken again): start afresh.
  if (wasEnabled_ && controller_) SetController(*controller_);
  wasEnabled_ = true;
  auto& sys = scene().System<AnimatorSystem>();
  slot_ = static_cast<int>(sys.list.size());
  sys.list.push_back(this);
}

void Animator::OnDisable() {
  // The slot is set to null rather than erased because this may run inside the system's walk.
  // Comparing the entry with this keeps a stale slot from removing another animator.
  if (auto* sys = scene().FindSystem<AnimatorSystem>();
      sys && slot_ >= 0 && slot_ < static_cast<int>(sys->list.size()) && sys->list[slot_] == this) {
    sys->list[slot_] = nullptr;
    sys->removed = true;
  }
  slot_ = -1;
}

// Keeps a pointer, so the controller must outlive its use here and must have been validated.
// Calling it with the current controller is a full restart.
void Animator::SetController(const AnimatorController& c) {
  controller_ = &c;
  // Runs parallel to the controller's parameters, whatever their type: flags are 0 or 1, and ints
  // are stored as floats, exact up to 16,777,216 in size. An int default loses its fraction, so
  // 2.7 starts as 2.
  values_.assign(c.parameters.size(), 0.0f);
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    auto& p = c.parameters[i];
    values_[i] = p.type == AnimatorParamType::Bool      ? (p.defaultBool ? 1.0f : 0.0f)
                 : p.type == AnimatorParamType::Trigger ? 0.0f
                 : p.type == AnimatorParamType::Int     ? static_cast<float>(static_cast<int>(p.defaultValue))
                                                        : p.defaultValue;
  }
  warned_.clear();
  Enter(c.states.empty() ? -1 : c.defaultIndex, 0);
}

void Animator::SetController(std::string_view assetName) {
  controller = std::string(assetName);
  SetController(AnimatorController::Load(assetName));
}

// Remembers the name alone, so a second kind of problem with the same name stays silent until
// SetController clears the list.
void Animator::Warn(std::string_view name, const char* what) const {
  std::string key(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  log::Warning("animator on \"" + gameObject().name() + "\": " + what + " \"" + key + "\"" +
               (controller_ ? " in controller \"" + controller_->name + "\"" : " (no controller)"));
}

// Looks up by name first and then compares the type, so the warning can tell a wrong type from an
// unknown name. The text names the type the caller asked for.
int Animator::ParamIndex(std::string_view name, AnimatorParamType type) const {
  if (controller_)
    for (size_t i = 0; i < controller_->parameters.size(); ++i)
      if (controller_->parameters[i].name == name) {
        if (controller_->parameters[i].type == type) return static_cast<int>(i);
        Warn(name, type == AnimatorParamType::Trigger ? "parameter is not a trigger:"
                   : type == AnimatorParamType::Bool  ? "parameter is not a bool:"
                   : type == AnimatorParamType::Int   ? "parameter is not an int:"
                                                      : "parameter is not a float:");
        return -1;
      }
  Warn(name, "no parameter named");
  return -1;
}

void Animator::SetTrigger(std::string_view n) {
  if (int i = ParamIndex(n, AnimatorParamType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = ParamIndex(n, AnimatorParamType::Trigger); i >= 0) values_[i] = 0;
}
void Animator::SetBool(std::string_view n, bool v) {
  if (int i = ParamIndex(n, AnimatorParamType::Bool); i >= 0) values_[i] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view n) const {
  int i = ParamIndex(n, AnimatorParamType::Bool);
  return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(std::string_view n, float v) {
  if (int i = ParamIndex(n, AnimatorParamType::Float); i >= 0) values_[i] = v;
}
float Animator::GetFloat(std::string_view n) const {
  int i = ParamIndex(n, AnimatorParamType::Float);
  return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (int i = ParamIndex(n, AnimatorParamType::Int); i >= 0) values_[i] = static_cast<float>(v);
}
int Animator::GetInteger(std::string_view n) const {
  int i = ParamIndex(n, AnimatorParamType::Int);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
// Ignores the type and logs nothing, so it suits probing for optional parameters.
bool Animator::HasParameter(std::string_view n) const { return controller_ && controller_->FindParameter(n); }

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) return false;
  for (size_t i = 0; i < controller_->states.size(); ++i)
    if (controller_->states[i].name == stateName) {
      // Negative times start at 0. With a length of 2 seconds, 0.5 enters at 1 second; events
      // before that point are skipped, while one exactly there still fires.
      Enter(static_cast<int>(i), std::max(0.0f, normalizedTime) * controller_->states[i].length);
      return true;
    }
  Warn(stateName, "no state named");
  return false;
}

const std::string& Animator::currentStateName() const {
  // Static, so the returned reference stays valid when there is no state.
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states[state_].name : none;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  float len = controller_->states[state_].length;
  // A clip of length 0 counts as finished, which lets an exit time of 1 pass at once. Looping time
  // is not wrapped: 5 seconds into a 2 second clip gives 2.5.
  return len > 0 ? time_ / len : 1.0f;
}

float Animator::GetClipLength(std::string_view n) const {
  if (!controller_) return 0;
  const AnimatorState* s = controller_->FindState(n);
  return s ? s->length : 0.0f;
}

void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
  // Counts even when the same state is entered again, which is how FireEvents notices a restart.
  ++entries_;
}

// Takes the first transition that holds and stops, so one call makes at most one change of state.
bool Animator::TryTransitions() {
  const auto& c = *controller_;
  for (const auto& tr : c.transitions) {
    // A transition with a named source may lead back into its own state and restart it; one from
    // "Any" is skipped when it already is in its target, or it would restart the clip each frame
    // while its condition held.
    if (tr.fromIndex >= 0 ? tr.fromIndex != state_ : tr.toIndex == state_) continue;
    if (tr.hasExitTime && normalizedTime() < tr.exitTime) continue;
    bool ok = true;
    for (const auto& cond : tr.conditions) {
      float v = values_[cond.paramIndex];
      switch (cond.mode) {
        case AnimatorConditionMode::If:
          ok = v != 0;
          break;
        case AnimatorConditionMode::IfNot:
          ok = v == 0;
          break;
        case AnimatorConditionMode::Greater:
          ok = v > cond.threshold;
          break;
        case AnimatorConditionMode::Less:
          ok = v < cond.threshold;
          break;
        case AnimatorConditionMode::Equals:
          // Both sides drop their fraction, so a threshold of 2.9 tests for 2.
          ok = static_cast<int>(v) == static_cast<int>(cond.threshold);
          break;
        case AnimatorConditionMode::NotEqual:
          ok = static_cast<int>(v) != static_cast<int>(cond.threshold);
          break;
      }
      if (!ok) break;
    }
    if (!ok) continue;
    // Triggers are cleared only once all conditions have held, so a transition that fails on a
    // later condition leaves them set for another.
    for (const auto& cond : tr.conditions)
      if (c.parameters[cond.paramIndex].type == AnimatorParamType::Trigger) values_[cond.paramIndex] = 0;
    Enter(tr.toIndex, 0);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  // Works with the time the last frame reached, so a clip that ended then has fired its end events
  // before an exit-time transition leaves it. The state reference below is taken afterwards, and a
  // newly entered state gets this frame's full step.
  TryTransitions();
  const AnimatorState& s = controller_->states[state_];
  float step = dt * speed * s.speed;
  // Clips do not run backwards: a negative or NaN step holds the time still.
  if (!(step > 0)) step = 0;
  float from = time_;
  float to = time_ + step;
  bool loops = s.loop && s.length > 0;
  // At 0.75 of a 0.8 second clip, a step of 0.1 stops at 0.8. On the next frame from equals to, so
  // the end event does not fire again.
  if (!loops) to = std::min(to, s.length);
  bool inclusive = fresh_;
  // This and time_ are set before events fire, because an operation may call Play, which sets
  // both; writing them afterwards would undo it. Nothing of this object is touched after
  // FireEvents, as it may be gone.
  fresh_ = false;
  time_ = to;
  if (!s.events.empty() && (to > from || inclusive)) FireEvents(from, to, inclusive, s);
}

// Works in two passes: first it collects what is due in (from, to], or [from, to] for a fresh
// state, then it sorts and calls. Calling while collecting would run events in list order instead
// of time order.
void Animator::FireEvents(float from, float to, bool inclusive, const AnimatorState& s) {
  struct Due {
    float at;
    size_t index;
  };
  std::vector<Due> due;
  bool loops = s.loop && s.length > 0;
  for (size_t i = 0; i < s.events.size(); ++i) {
    // An event placed past the clip's end counts as one at the end: 1.0 in a 0.8 second clip fires
    // at 0.8.
    float e = std::clamp(s.events[i].time, 0.0f, s.length);
    if (!loops) {
      if ((inclusive ? e >= from : e > from) && e <= to) due.push_back({e, i});
      continue;
    }
    float L = s.length;
    // Passes k with from < e + kL <= to (>= from on the first frame of the state).
    double k0 = std::ceil((from - e) / L);
    // With length 1, an event at 0.25 and a frame from 0.9 to 2.3, k starts at 1 and gives 1.25
    // and 2.25; 3.25 is past the end. A negative start would stand for passes before the state
    // began.
    if (k0 < 0) k0 = 0;
    // The cap covers all events of this call together and bounds the work when a very short clip
    // meets a long frame.
    for (double k = k0; due.size() < 10000; k += 1) {
      float at = static_cast<float>(e + k * L);
      if (at > to) break;
      // From 1.25, the event at 0.25 in a 1 second clip gives exactly 1.25 again; the frame before
      // has already fired it.
      if (at < from || (at == from && !inclusive)) continue;
      due.push_back({at, i});
    }
  }
  // A stable sort keeps events with equal times in the order the state lists them.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  Ref<Animator> self(this);
  // Taken before the first call, so any Enter made by an operation shows up as a difference.
  unsigned entry = entries_;
  GameObject& o = gameObject();
  for (const Due& d : due) {
    const std::string& fn = s.events[d.index].function;
    bool any = false;
    // Walks by index and reads the size anew, since an operation may add components. A change of
    // state does not stop this inner loop: the remaining components still get the current event.
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component* c = o.components()[i].get();
      if (c->HasOperation(fn)) {
        any = true;
        c->CallOperation(fn);
        if (!self) return;
      }
    }
    if (!any) Warn(fn, "no component has the operation");
    // An event that changed the state (Play, SetController) ends this clip's events.
    if (!self || entries_ != entry) return;
  }
}

// Covers the state index, clip time and parameter values in a fixed order; fresh_ and the entry
// count are left out.
void Animator::HashState(StateHasher& h) const {
  h.Add(state_);
  h.Add(time_);
  for (float v : values_) h.Add(v);
}

}  // namespace rf
