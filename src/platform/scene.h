#pragma once
// A scene: the objects of one screen of the game ("Menu", "GamePlay") and
// the services that live with them (physics and the like, as systems).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Engine;
class StateHasher;

// ComponentCast<T> for some T, as a plain function: how a scene tells the
// components of a type it keeps a list of.
using ComponentCastFn = void* (*)(Component*);

// A per-scene service stepped by the engine beside the components.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After the components' FixedUpdate of each fixed step.
  virtual void FixedStep(float /*dt*/) {}
  // After the components' Update.
  virtual void Update(float /*dt*/) {}
  // After the components' LateUpdate.
  virtual void LateUpdate(float /*dt*/) {}
  virtual void HashState(StateHasher& /*h*/) const {}
  // Systems run in ascending order, then in order of creation.
  virtual int order() const { return 0; }
};

class Scene {
 public:
  Scene(std::string name, Engine* engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // A new active object at the root (or under `parent`, local origin).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // The same with a name kept once for many objects (GameObject::SetName).
  GameObject* CreateObject(std::shared_ptr<const std::string> name, GameObject* parent = nullptr);

  // Start order of a component type: lower runs first within a Start pass
  // (default 0); equal orders run in creation order.
  void SetStartOrder(std::string_view typeName, int order);
  int StartOrderOf(std::string_view typeName) const;

  // While suspended (a scene builder or a template copy is being put
  // together), Awake is held back; the last Resume wakes every object made
  // in between, in creation order.
  void SuspendAwake() { ++suspend_; }
  void ResumeAwake();
  bool awakeSuspended() const { return suspend_ > 0; }

  // Lookups. Inactive objects only when asked for.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  // An active (or any, on request) component of type T. Which one, when
  // there are several, is not promised: the scene looks in creation order and
  // then keeps answering with what it found for as long as that one still
  // qualifies, so the many lookups of singletons (the player, the run
  // controller) cost a check instead of a search.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    FindCacheEntry& slot = FindCacheSlot(typeid(T), includeInactive);
    if (Component* c = slot.component.get();
        c && !c->destroying_ && c->object_->scene_ == this && (includeInactive || c->isActiveAndEnabled()))
      return static_cast<T*>(slot.typed);
    for (const TypedEntry& e : TypeListOf<T>())
      if (Qualifies(e, includeInactive)) {
        slot.component = Ref<Component>(e.c);
        slot.typed = e.typed;
        return static_cast<T*>(e.typed);
      }
    slot.component.Reset();
    return nullptr;
  }
  // Every active (or any) component of type T, in creation order. A lookup
  // walks only the components of type T (see TypeListOf).
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  // How many FindObjectsOfType would find, without a list.
  template <class T>
  size_t CountObjectsOfType(bool includeInactive = false) const {
    size_t n = 0;
    for (const TypedEntry& e : TypeListOf<T>())
      if (Qualifies(e, includeInactive)) ++n;
    return n;
  }
  // The same into `out` (cleared first), for a lookup made every frame: a
  // list kept by the caller keeps its room.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (const TypedEntry& e : TypeListOf<T>())
      if (Qualifies(e, includeInactive)) out.push_back(static_cast<T*>(e.typed));
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }
  // How many objects and components have joined the scene so far.
  unsigned long long creations() const { return nextCreation_; }

  // The scene's system of type S, made on first use as S(Scene&).
  template <class S>
  S& System() {
    if (auto* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S* raw = owned.get();
    AddSystem(typeid(S), std::move(owned));
    return *raw;
  }
  template <class S>
  S* FindSystem() const {
    for (auto& [type, sys] : systems_)
      if (type == typeid(S)) return static_cast<S*>(sys.get());
    return nullptr;
  }

  // Frame steps, called by the engine in this order.
  void RunStarts();
  void FixedUpdate(float dt);
  void Update(float dt);
  void LateUpdate(float dt);
  void FlushDestroyed();
  void HashState(StateHasher& h) const;

  // Destroys every object now (OnDisable and OnDestroy run).
  void DestroyAll();
  // Moves a root object and its subtree to `other` (objects that survive scene changes).
  void MoveRootTo(GameObject* root, Scene& other);

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);

  void Register(Component* c);
  void Unregister(Component* c);  // out of the lists; they are compacted in FlushDestroyed
  // Notes in the pass lists whether `c` may run now (started, enabled, its
  // object active): called whenever one of those changes.
  void NoteRunning(Component* c);
  void Wake(GameObject* o);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(GameObject* o);
  void QueueDestroy(Component* c);
  void FreeObject(GameObject* o);
  GameObject* NewObject(GameObject* parent);  // CreateObject but for the name
  // Where `o` sits in objects_ (objects_.size() when it is not there).
  size_t SlotOf(const GameObject* o) const;
  void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> s);
  const std::vector<SceneSystem*>& SystemsNow();

  // The components of one type T (those ComponentCast<T> takes), in the
  // order of components_, each with its T* and its place in components_.
  // A scene makes the list of T at the first lookup of T and from then on
  // adds each component that joins it; one that leaves is dropped when the
  // lists are compacted (until then its place in components_ is empty,
  // which is how a lookup passes over it).
  struct TypedEntry {
    Component* c;
    void* typed;  // c as a T*
    size_t index;
  };
  using TypedList = std::vector<TypedEntry>;
  template <class T>
  static void* CastAs(Component* c) {
    return ComponentCast<T>(c);
  }
  // The number of T among the types looked up so far (the first lookup of T
  // in any scene gives it the next one).
  static size_t TypeListId(ComponentCastFn cast);
  template <class T>
  const TypedList& TypeListOf() const {
    static const size_t id = TypeListId(&CastAs<T>);
    return TypeList(id);
  }
  const TypedList& TypeList(size_t id) const;
  bool Qualifies(const TypedEntry& e, bool includeInactive) const {
    return components_[e.index] == e.c && !e.c->destroying_ && (includeInactive || e.c->isActiveAndEnabled());
  }
  // Adds a component joining the scene to the lists made so far.
  void AddToTypeLists(Component* c);
  void CompactTypeLists();

  struct FindCacheEntry {
    std::type_index type;
    bool includeInactive;
    Ref<Component> component;
    void* typed = nullptr;  // the same component as a T*
  };
  FindCacheEntry& FindCacheSlot(std::type_index type, bool includeInactive) const;

  // The room the lists that follow the crowd start with (a type's
  // components, what wakes, starts or goes in a frame): a stage's crowd
  // fits, so the frame in which the crowd first reaches a new size does
  // not have to grow them.
  static constexpr size_t kCrowdRoom = 512;
  // The room of the lists of every object and component (and of each
  // pass): a stage with its crowd, HUD and menus fits, so the frame that
  // first holds more of them than ever does not have to grow them.
  static constexpr size_t kSceneRoom = 4096;

  std::string name_;
  Engine* engine_;
  mutable std::vector<FindCacheEntry> findCache_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<unsigned long long> objectOrder_;  // each place's object's creation index (kept once it is freed)
  std::vector<Component*> components_;           // creation order; null where freed
  mutable std::vector<std::unique_ptr<TypedList>> typeLists_;  // by TypeListId; null until looked up
  // Per pass (FixedUpdate, Update, LateUpdate) the components whose class
  // has that hook (Component::PassMask); creation order, null where freed.
  std::vector<Component*> passes_[kPassCount];
  // Beside each pass list, one byte per place: nonzero while the component
  // there may run (NoteRunning). A pass reads these bytes and leaves the
  // components that wait (the idle copies in pools, hidden parts) untouched,
  // instead of fetching each of them to find it has nothing to do.
  std::vector<std::uint8_t> running_[kPassCount];
  std::vector<Ref<Component>> startQueue_;
  std::vector<GameObject*> awakePending_;
  std::vector<GameObject*> wakeStack_;  // ResumeAwake's copies of awakePending_ (a Snapshot stack)
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  // The buffers the queues trade with while they are worked off.
  std::vector<Ref<Component>> startBatch_;
  std::vector<Component*> flushComponents_;
  std::vector<GameObject*> flushObjects_, flushRoots_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  std::vector<SceneSystem*> systemsNow_;  // SystemsNow's copy
  std::vector<std::pair<std::string, int>> startOrder_;
  int suspend_ = 0;
  bool freedSome_ = false;
  unsigned long long nextCreation_ = 0;
};

}  // namespace rf
