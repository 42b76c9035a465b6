#pragma once
// Scene objects and their components.
//
// Lifecycle of a component (the order game code relies on):
//   Awake      once, when its object is first active in the hierarchy: inside
//              the AddComponent or Instantiate call, or, for objects a scene
//              builder makes, for all of the scene's objects before any Start.
//   OnEnable   after Awake, and whenever it becomes enabled and active again.
//   Start      once, before its first FixedUpdate or Update, only while it is
//              enabled and active. Within one pass, Starts run ordered by the
//              scene's start order of the component type (lower first, see
//              Scene::SetStartOrder), then by creation.
//   FixedUpdate, Update, LateUpdate   each frame / fixed step while enabled and active.
//   OnDisable  when it stops being enabled and active (also before OnDestroy).
//   OnDestroy  when its object is freed at the end of the frame in which
//              Destroy was called (only for components that had Awake).
// Deactivating an object stops its components' sequences; delayed calls go
// on until the object is destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/handle.h"
#include "platform/script_owner.h"
#include "platform/slab.h"
#include "platform/vec2.h"

namespace rf {

class Scene;
class GameObject;
class Collider;
class Tuner;
class StateHasher;

// The per-frame passes, as bits of Component::PassMask.
enum PassBits : std::uint8_t { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4, kAllPasses = 7 };
// The trigger hooks a class overrides, as bits of Component::TriggerMask.
enum TriggerBits : std::uint8_t { kTriggerEnterHook = 1, kTriggerExitHook = 2, kAllTriggerHooks = 3 };
inline constexpr size_t kPassCount = 3;

class Component : public ScriptOwner {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const;
  // The type's name, used by the start order, templates and messages.
  virtual std::string_view TypeName() const = 0;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  std::uint8_t triggerHooks() const { return triggerHooks_; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Trigger contacts, delivered after a physics step (never from inside it).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Tuning fields: declare each once; the same declaration reads content,
  // reports bad fields and writes defaults.
  virtual void Tune(Tuner& /*t*/) {}
  // Adds whatever of the component's state matters to a run's state hash.
  virtual void HashState(StateHasher& /*h*/) const {}
  // Asked once a template's copy has been built from its description (the
  // whole copy in place, nothing awake yet), by the first copy and by the
  // content check: adds a line to `problems` for each part the component
  // needs that the copy lacks (a child it finds by name). The template is
  // then refused as bad content.
  virtual void CheckParts(std::vector<std::string>& /*problems*/) const {}

  // The passes (PassBits) the scene calls this component in: those whose
  // hook its class or a class between it and Component declares. The scene
  // asks once, when the component joins it. RF_COMPONENT works it out; the
  // default, every pass, is right for any class, only slower.
  virtual std::uint8_t PassMask() const { return kAllPasses; }
  // The trigger hooks its class overrides (RF_COMPONENT works it out); the
  // physics calls only these. Unknown: both.
  virtual std::uint8_t TriggerMask() const { return kAllTriggerHooks; }

  // Shortcuts to the object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend void Destroy(Component*);
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable has run and OnDisable has not
  bool destroying_ = false;
  unsigned long long creationIndex_ = 0;
  size_t sceneIndex_ = 0;
  std::uint8_t triggerHooks_ = kAllTriggerHooks;  // TriggerMask(), noted when attached
  static constexpr std::uint32_t kNotInPass = UINT32_MAX;
  std::uint32_t passIndex_[kPassCount] = {kNotInPass, kNotInPass,
                                          kNotInPass};  // place in the scene's list of each pass
};

namespace component_detail {
// Whether a hook, named through a derived class, is still Component's own.
template <class C>
constexpr bool IsComponentsOwn(void (C::*)()) {
  return std::is_same_v<C, Component>;
}
template <class C>
constexpr bool IsComponentsOwn(void (C::*)(Collider&)) {
  return std::is_same_v<C, Component>;
}
}  // namespace component_detail

// `bit` unless &Self::Hook is Component's own hook. When the name can't be
// taken (private in a base, hidden by an overload with other parameters)
// some class below Component declared it: the bit is kept, to be safe.
#define RF_PASS_BIT(Self, Hook, bit) \
  (requires { requires ::rf::component_detail::IsComponentsOwn(&Self::Hook); } ? 0 : (bit))

// Declares the type name of a component class and the per-frame passes
// it takes part in (the hooks it or its bases below Component override),
// and gives it its own slab (slab.h). Every component class needs its own,
// also one deriving from another.
#define RF_COMPONENT(Type)                                                                        \
 private:                                                                                         \
  template <class Self>                                                                           \
  static constexpr std::uint8_t RfPassMask() {                                                    \
    return static_cast<std::uint8_t>(RF_PASS_BIT(Self, FixedUpdate, ::rf::kFixedUpdatePass) |     \
                                     RF_PASS_BIT(Self, Update, ::rf::kUpdatePass) |               \
                                     RF_PASS_BIT(Self, LateUpdate, ::rf::kLateUpdatePass));       \
  }                                                                                               \
  template <class Self>                                                                           \
  static constexpr std::uint8_t RfTriggerMask() {                                                 \
    return static_cast<std::uint8_t>(RF_PASS_BIT(Self, OnTriggerEnter, ::rf::kTriggerEnterHook) | \
                                     RF_PASS_BIT(Self, OnTriggerExit, ::rf::kTriggerExitHook));   \
  }                                                                                               \
                                                                                                  \
 public:                                                                                          \
  static constexpr std::string_view kTypeName = #Type;                                            \
  std::string_view TypeName() const override { return kTypeName; }                                \
  std::uint8_t PassMask() const override { return RfPassMask<Type>(); }                           \
  std::uint8_t TriggerMask() const override { return RfTriggerMask<Type>(); }                     \
  RF_SLAB_ALLOCATED(Type)

// The ways ComponentCast<T> has found, one table per T: an open-addressed
// table keyed by the component class's type_info, at most half full. The
// class's address, mixed, picks the first slot; a taken slot moves on to the
// next. So a lookup is a multiply and a compare or two whichever addresses
// the classes happen to have (a bucket list would walk a chain, a division a
// step, whenever two busy classes' addresses fall in the same bucket).
struct CastWays {
  struct Way {
    const std::type_info* type = nullptr;  // null: a free slot
    std::ptrdiff_t offset = 0;
    bool ok = false;
  };
  std::vector<Way> slots = std::vector<Way>(16);  // a power of two
  size_t used = 0;

  size_t FirstSlot(const std::type_info* type) const {
    auto mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & (slots.size() - 1);
  }
  // Adds the way of a class not in the table yet (doubling the table when it would be over half full).
  void Add(const Way& way);
};

// dynamic_cast<T*>(c), answered from what earlier casts of the same class
// found: the way from a component class to T is fixed for the class, so a
// lookup replaces the walk through the class tree (a failed cast walks all
// of it). Game thread only, like the scene.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  static CastWays ways;
  const std::type_info* type = &typeid(*c);
  const size_t mask = ways.slots.size() - 1;
  for (size_t i = ways.FirstSlot(type);; i = (i + 1) & mask) {
    const CastWays::Way& w = ways.slots[i];
    if (w.type == type) return w.ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + w.offset) : nullptr;
    if (!w.type) break;
  }
  T* t = dynamic_cast<T*>(c);
  ways.Add({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr});
  return t;
}

class GameObject : public Living {
  RF_SLAB_ALLOCATED(GameObject)
 public:
  ~GameObject() override;

  // The lists an object keeps of its children and components. Their blocks
  // come from the sized slabs (slab::Allocator), so a new object's lists
  // take blocks that freed objects gave back instead of going to the heap.
  using ChildList = std::vector<GameObject*, slab::Allocator<GameObject*>>;
  using ComponentList = std::vector<std::unique_ptr<Component>, slab::Allocator<std::unique_ptr<Component>>>;

  const std::string& name() const { return sharedName_ ? *sharedName_ : name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    sharedName_.reset();
  }
  // A name kept once for many objects (the copies of a template): taking it
  // copies no text, however long the name.
  void SetName(std::shared_ptr<const std::string> name) {
    name_.clear();
    sharedName_ = std::move(name);
  }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  Scene& scene() const { return *scene_; }

  // Active state. Deactivating an object deactivates its descendants in the hierarchy.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  // Marked by Destroy; freed at the end of the frame.
  bool destroying() const { return destroying_; }
  // An object that only shows (a floating damage number): the state hash
  // leaves it and its subtree out, so whether such objects are made never
  // changes a run's hash. Nothing the simulation reads may live on one.
  bool showOnly() const { return showOnly_; }
  void SetShowOnly(bool on) { showOnly_ = on; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const ChildList& children() const { return children_; }
  // Re-parents; with keepWorld the world position, rotation and scale stay.
  void SetParent(GameObject* parent, bool keepWorld = true);
  // Child by name, or by a path of names "a/b/c".
  GameObject* Find(std::string_view path) const;
  bool IsDescendantOf(const GameObject* other) const;

  // Transform. Rotation in degrees counter-clockwise.
  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(float deg) {
    localRotation_ = deg;
    Touch();
  }
  void SetLocalScale(Vec2 s) {
    localScale_ = s;
    Touch();
  }
  // Inline: most of the scene sits at the root or one level below it, and
  // a crowd asks these of every object every frame.
  Vec2 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  float rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }
  Vec2 lossyScale() const {
    if (!parent_) return localScale_;
    Vec2 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
  }
  void SetPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
  }
  void SetRotation(float worldDeg);
  void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 local) const { return Turn(local, rotation()); }
  Vec2 up() const { return Turn({0, 1}, rotation()); }
  Vec2 right() const { return Turn({1, 0}, rotation()); }
  // Bumped on every change of this object's own transform (not its parents').
  unsigned transformVersion() const { return transformVersion_; }
  // Asks the cache for what a pass over a crowd reads of each object (its
  // scene, parent, flags, transform and trigger listeners), some objects
  // ahead of the one at hand. The fields lie side by side, over two or
  // three cache lines. Always inlined, here and in the other helpers that
  // only ask the cache: a function that does nothing else looks free of
  // effects to the optimiser, which then drops the call.
  [[gnu::always_inline]] void PrefetchHot() const {
#if defined(__GNUC__)
    __builtin_prefetch(&scene_);
    __builtin_prefetch(&transformVersion_);
    __builtin_prefetch(&listeners_[kInlineListeners - 1]);
#endif
  }

  // Components.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const ComponentList& components() const { return components_; }
  // Room for this many components and children, so the lists of an object
  // whose make-up is known (a template's copy) are sized once.
  void ReserveLists(size_t components, size_t children) {
    components_.reserve(components);
    children_.reserve(children);
  }
  // Changes whenever a component joins or leaves the object: what looks up
  // an object's components every frame can keep what it found till then.
  std::uint32_t componentsVersion() const { return componentsVersion_; }
  // Every trigger hook any of its components ever had (TriggerBits): an
  // object none of whose components listens is passed over by the physics.
  std::uint8_t triggerHooks() const { return triggerHooks_; }
  // The components with trigger hooks, in order, when there are at most
  // kInlineListeners of them (the common case: one behaviour per object);
  // null otherwise, and the physics looks through every component.
  static constexpr int kInlineListeners = 2;
  Component* const* triggerListeners(int& count) const {
    count = listenerCount_;
    return listenerCount_ <= kInlineListeners ? listeners_ : nullptr;
  }

 private:
  friend class Scene;
  friend class Component;
  GameObject() = default;
  void Attach(std::unique_ptr<Component> c);
  // A component leaves the object (destroyed on its own): off the listeners.
  void ForgetListener(const Component* c);
  void Touch() { ++transformVersion_; }
  // `v` turned by `deg` as Vec2::Rotated does; the cosine and sine of the
  // last turn asked are kept (a shot asks its heading every frame).
  Vec2 Turn(Vec2 v, float deg) const {
    if (deg == 0) return v;
    if (deg != trigDeg_) {
      trigDeg_ = deg;
      exact::SinCos(deg * kDeg2Rad, trigS_, trigC_);
    }
    return {v.x * trigC_ - v.y * trigS_, v.x * trigS_ + v.y * trigC_};
  }
  void RefreshActive(bool parentActive);

  // What the physics and the passes read of every object each step comes
  // first, so it shares a cache line or two.
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool persistent_ = false;
  bool showOnly_ = false;
  std::uint8_t triggerHooks_ = 0;
  std::uint8_t listenerCount_ = 0;  // above kInlineListeners: too many to keep
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  unsigned transformVersion_ = 0;
  mutable float trigDeg_ = 0, trigC_ = 1, trigS_ = 0;
  Component* listeners_[kInlineListeners] = {};
  // Destroyed in reverse: the components go first, while the object's
  // name, tag and children still stand.
  std::string name_, tag_;
  std::shared_ptr<const std::string> sharedName_;  // when set, the name (name_ is empty)
  ChildList children_;
  ComponentList components_;
  unsigned long long creationIndex_ = 0;
  std::uint32_t componentsVersion_ = 0;
};

// Inline: the per-frame passes and the physics ask this of every component.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->activeInHierarchy_;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}

// Marks an object (and its descendants) for destruction at the end of the frame.
void Destroy(GameObject* object);
// Destroys a single component at the end of the frame.
void Destroy(Component* component);
// Destroys after `seconds` of game time.
void Destroy(GameObject* object, float seconds);

}  // namespace rf
