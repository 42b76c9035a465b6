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
  // there are several, is not promised: the scene scans in creation order and
  // then keeps answering with what it found for as long as that one still
  // qualifies, so the many lookups of singletons (the player, the run
  // controller) cost a check instead of a scan.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    FindCacheEntry& slot = FindCacheSlot(typeid(T), includeInactive);
    if (Component* c = slot.component.get();
        c && !c->destroying_ && c->object_->scene_ == this && (includeInactive || c->isActiveAndEnabled()))
      return static_cast<T*>(slot.typed);
    for (auto* c : components_)
      if (c && !c->destroying_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = ComponentCast<T>(c)) {
          slot.component = Ref<Component>(c);
          slot.typed = t;
          return t;
        }
    slot.component.Reset();
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* c : components_)
      if (c && !c->destroying_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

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
  void Wake(GameObject* o);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(GameObject* o);
  void QueueDestroy(Component* c);
  void FreeObject(GameObject* o);
  void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> s);
  std::vector<SceneSystem*> SystemsNow() const;

  struct FindCacheEntry {
    std::type_index type;
    bool includeInactive;
    Ref<Component> component;
    void* typed = nullptr;  // the same component as a T*
  };
  FindCacheEntry& FindCacheSlot(std::type_index type, bool includeInactive) const;

  std::string name_;
  Engine* engine_;
  mutable std::vector<FindCacheEntry> findCache_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where freed
  // Per pass (FixedUpdate, Update, LateUpdate) the components whose class
  // has that hook (Component::PassMask); creation order, null where freed.
  std::vector<Component*> passes_[kPassCount];
  std::vector<Ref<Component>> startQueue_;
  std::vector<GameObject*> awakePending_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  std::unordered_map<std::string, int> startOrder_;
  int suspend_ = 0;
  bool freedSome_ = false;
  unsigned long long nextCreation_ = 0;
};

}  // namespace rf
