#include "platform/scene.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "platform/hash.h"
#include "platform/snapshot.h"

namespace rf {

namespace {
// The casts of the types looked up by type, by their TypeListId.
std::vector<ComponentCastFn>& TypeCasts() {
  static std::vector<ComponentCastFn> casts;
  return casts;
}

// Per component class, the type lists its components belong to (and where
// the typed pointer sits in them), found with one cast per list the first
// time a component of the class joins a scene after the list came to be.
struct ClassLists {
  std::vector<std::pair<size_t, std::ptrdiff_t>> lists;  // id, offset of the T*
  size_t checked = 0;                                    // the ids below this have been tried
};
const ClassLists& ListsOfClass(Component* c) {
  static std::unordered_map<const std::type_info*, ClassLists> classes;
  ClassLists& k = classes[&typeid(*c)];
  const std::vector<ComponentCastFn>& casts = TypeCasts();
  for (; k.checked < casts.size(); ++k.checked)
    if (void* t = casts[k.checked](c))
      k.lists.emplace_back(k.checked, static_cast<char*>(t) - reinterpret_cast<char*>(c));
  return k;
}
}  // namespace

size_t Scene::TypeListId(ComponentCastFn cast) {
  TypeCasts().push_back(cast);
  return TypeCasts().size() - 1;
}

const Scene::TypedList& Scene::TypeList(size_t id) const {
  if (id >= typeLists_.size()) typeLists_.resize(id + 1);
  if (!typeLists_[id]) {
    auto list = std::make_unique<TypedList>();
    list->reserve(kCrowdRoom);
    ComponentCastFn cast = TypeCasts()[id];
    for (size_t i = 0; i < components_.size(); ++i)
      if (Component* c = components_[i])
        if (void* t = cast(c)) list->push_back({c, t, i});
    typeLists_[id] = std::move(list);
  }
  return *typeLists_[id];
}

void Scene::AddToTypeLists(Component* c) {
  if (typeLists_.empty()) return;
  for (auto [id, offset] : ListsOfClass(c).lists)
    if (id < typeLists_.size() && typeLists_[id])
      typeLists_[id]->push_back({c, reinterpret_cast<char*>(c) + offset, c->sceneIndex_});
}

// Drops from the lists what left the scene (before components_ is compacted).
void Scene::CompactTypeLists() {
  for (auto& list : typeLists_)
    if (list) std::erase_if(*list, [this](const TypedEntry& e) { return components_[e.index] != e.c; });
}

Scene::Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {
  for (auto* list : {&awakePending_, &wakeStack_, &destroyQueue_, &flushObjects_, &flushRoots_})
    list->reserve(kCrowdRoom);
  componentDestroyQueue_.reserve(kCrowdRoom);
  flushComponents_.reserve(kCrowdRoom);
  startQueue_.reserve(kCrowdRoom);
  startBatch_.reserve(kCrowdRoom);
  objects_.reserve(kSceneRoom);
  objectOrder_.reserve(kSceneRoom);
  components_.reserve(kSceneRoom);
  for (auto& pass : passes_) pass.reserve(kSceneRoom);
  for (auto& flags : running_) flags.reserve(kSceneRoom);
}

Scene::~Scene() {
  DestroyAll();
  systems_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  GameObject* o = NewObject(parent);
  o->name_ = std::move(name);
  return o;
}

GameObject* Scene::CreateObject(std::shared_ptr<const std::string> name, GameObject* parent) {
  GameObject* o = NewObject(parent);
  o->sharedName_ = std::move(name);
  return o;
}

GameObject* Scene::NewObject(GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* o = owned.get();
  o->scene_ = this;
  o->creationIndex_ = nextCreation_++;
  objects_.push_back(std::move(owned));
  objectOrder_.push_back(o->creationIndex_);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  o->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  if (awakeSuspended()) awakePending_.push_back(o);
  return o;
}

void Scene::SetStartOrder(std::string_view typeName, int order) {
  for (auto& [name, o] : startOrder_)
    if (name == typeName) {
      o = order;
      return;
    }
  startOrder_.emplace_back(std::string(typeName), order);
}

// A few types have an order of their own: a look down the list beats a
// hash, and compares the name without making a string of it.
int Scene::StartOrderOf(std::string_view typeName) const {
  for (auto& [name, order] : startOrder_)
    if (name == typeName) return order;
  return 0;
}

void Scene::ResumeAwake() {
  if (suspend_ == 0 || --suspend_ > 0) return;
  // A copy on a stack the scene keeps (an Awake may make and wake objects
  // of its own), so a warm resume allocates nothing.
  Snapshot<GameObject*> pending(wakeStack_, awakePending_);
  awakePending_.clear();
  for (size_t i = 0; i < pending.size(); ++i)
    if (GameObject* o = pending[i]; !o->destroying_ && o->activeInHierarchy_) Wake(o);
}

void Scene::Register(Component* c) {
  c->creationIndex_ = nextCreation_++;
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
  AddToTypeLists(c);
  std::uint8_t mask = c->PassMask();
  for (size_t p = 0; p < kPassCount; ++p) {
    if (mask & (1u << p)) {
      c->passIndex_[p] = static_cast<std::uint32_t>(passes_[p].size());
      passes_[p].push_back(c);
      running_[p].push_back(0);
    } else {
      c->passIndex_[p] = Component::kNotInPass;
    }
  }
  NoteRunning(c);  // one moved in from another scene may have started
}

void Scene::Unregister(Component* c) {
  components_[c->sceneIndex_] = nullptr;
  for (size_t p = 0; p < kPassCount; ++p)
    if (c->passIndex_[p] != Component::kNotInPass) {
      passes_[p][c->passIndex_[p]] = nullptr;
      running_[p][c->passIndex_[p]] = 0;
      c->passIndex_[p] = Component::kNotInPass;
    }
}

void Scene::NoteRunning(Component* c) {
  std::uint8_t on = c->started_ && c->enabled_ && c->object_->activeInHierarchy_;
  for (size_t p = 0; p < kPassCount; ++p)
    if (c->passIndex_[p] != Component::kNotInPass) running_[p][c->passIndex_[p]] = on;
}

// Object became active in the hierarchy: Awake what never woke, enable the rest.
void Scene::Wake(GameObject* o) {
  if (awakeSuspended()) {
    if (std::find(awakePending_.begin(), awakePending_.end(), o) == awakePending_.end()) awakePending_.push_back(o);
    return;
  }
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->destroying_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && o->activeInHierarchy_) Activate(c);
  }
}

void Scene::Activate(Component* c) {
  if (c->enabledNotified_ || !c->awoken_) return;
  c->enabledNotified_ = true;
  c->OnEnable();
  if (!c->started_) QueueStart(c);
}

void Scene::Deactivate(Component* c) {
  if (!c->enabledNotified_) return;
  c->enabledNotified_ = false;
  c->OnDisable();
}

void Scene::QueueStart(Component* c) { startQueue_.emplace_back(c); }

void Scene::RunStarts() {
  while (!startQueue_.empty()) {
    // The batch and the queue trade buffers, so both keep their room.
    std::vector<Ref<Component>> batch = std::move(startBatch_);
    batch.clear();
    batch.swap(startQueue_);
    auto before = [this](const Ref<Component>& a, const Ref<Component>& b) {
      Component* x = a.raw();
      Component* y = b.raw();
      int ox = a ? StartOrderOf(x->TypeName()) : 0, oy = b ? StartOrderOf(y->TypeName()) : 0;
      if (ox != oy) return ox < oy;
      unsigned long long cx = a ? x->creationIndex_ : 0, cy = b ? y->creationIndex_ : 0;
      return cx < cy;
    };
    // A frame's few new components are sorted in place (std::stable_sort
    // takes a buffer from the heap); a scene's first batch the usual way.
    if (batch.size() <= 32) {
      for (size_t i = 1; i < batch.size(); ++i)
        for (size_t j = i; j > 0 && before(batch[j], batch[j - 1]); --j) std::swap(batch[j], batch[j - 1]);
    } else {
      std::stable_sort(batch.begin(), batch.end(), before);
    }
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      NoteRunning(c);
      c->Start();
    }
    batch.clear();
    startBatch_ = std::move(batch);
  }
}

// Each per-frame pass walks its own list (only the components whose class
// has the hook) by index up to its size at the start of the pass:
// components added during a pass wait for their Start. A crowd's components
// and objects lie all over the heap: over a long list the pass asks for
// those a few places on early, the component first and its object once the
// component is near. A short list stays in the cache, and asking would only
// cost.
namespace {
constexpr size_t kLongPass = 4096;

[[gnu::always_inline]] inline void PrefetchAhead(const std::vector<Component*>& list, const std::uint8_t* running,
                                                 size_t i, size_t count) {
#if defined(__GNUC__)
  // The component's header and the first of its own fields, which follow
  // it (a behaviour keeps what its pass reads among them).
  if (i + 8 < count && running[i + 8])
    if (const char* at = reinterpret_cast<const char*>(list[i + 8]))
      for (int line = 0; line < 6; ++line) __builtin_prefetch(at + 64 * line);
#endif
  if (i + 4 < count && running[i + 4])
    if (const Component* ahead = list[i + 4]) ahead->gameObject().PrefetchHot();
}
}  // namespace

// The flags are read through the vector each time round: a component made
// during the pass may move them elsewhere. Those marked may run; the full
// test is made again at the component itself.
#define RF_FOR_EACH_RUNNING(pass, call)                       \
  std::vector<Component*>& list = passes_[pass];              \
  std::vector<std::uint8_t>& running = running_[pass];        \
  size_t count = list.size();                                 \
  bool ahead = count >= kLongPass;                            \
  for (size_t i = 0; i < count; ++i) {                        \
    if (!running[i]) continue;                                \
    if (ahead) PrefetchAhead(list, running.data(), i, count); \
    Component* c = list[i];                                   \
    if (c && c->started_ && c->isActiveAndEnabled()) c->call; \
  }

// The systems as they are now: a step may make another system (a physics
// callback making its scene's first counter), which changes the list; one
// made during a pass is stepped from the next pass on. Systems live as long
// as the scene, so the pointers stay good. The copy goes into a buffer the
// scene keeps, so a pass allocates nothing.
const std::vector<SceneSystem*>& Scene::SystemsNow() {
  systemsNow_.clear();
  for (auto& [type, sys] : systems_) systemsNow_.push_back(sys.get());
  return systemsNow_;
}

void Scene::FixedUpdate(float dt) {
  RF_FOR_EACH_RUNNING(0, FixedUpdate());
  for (SceneSystem* sys : SystemsNow()) sys->FixedStep(dt);
}

void Scene::Update(float dt) {
  RF_FOR_EACH_RUNNING(1, Update());
  for (SceneSystem* sys : SystemsNow()) sys->Update(dt);
}

void Scene::LateUpdate(float dt) {
  RF_FOR_EACH_RUNNING(2, LateUpdate());
  for (SceneSystem* sys : SystemsNow()) sys->LateUpdate(dt);
}
#undef RF_FOR_EACH_RUNNING

void Scene::QueueDestroy(GameObject* o) {
  o->destroying_ = true;
  for (auto& c : o->components_) c->destroying_ = true;
  destroyQueue_.push_back(o);
  for (auto* ch : o->children_)
    if (!ch->destroying_) QueueDestroy(ch);
}

void Scene::QueueDestroy(Component* c) {
  c->destroying_ = true;
  componentDestroyQueue_.push_back(c);
}

void Scene::FreeObject(GameObject* o) {
  // Children first, so a parent's OnDestroy still sees nothing half-freed of itself.
  // Room for the children of a deep tree, so freeing one allocates nothing.
  static std::vector<GameObject*> stack = [] {
    std::vector<GameObject*> room;
    room.reserve(1024);
    return room;
  }();
  {
    Snapshot<GameObject*> kids(stack, o->children_);
    for (size_t i = 0; i < kids.size(); ++i) FreeObject(kids[i]);
  }
  for (auto& c : o->components_) {
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->OnDisable();
    }
  }
  for (auto& c : o->components_) {
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  if (o->parent_) std::erase(o->parent_->children_, o);
  o->parent_ = nullptr;
  for (auto& c : o->components_) Unregister(c.get());
  o->components_.clear();  // ScriptOwner cancels its calls and sequences
  ++o->componentsVersion_;
  if (size_t slot = SlotOf(o); slot < objects_.size()) objects_[slot].reset();
  freedSome_ = true;
}

// The objects made in this scene lie in the order they were made, so a
// search of their creation indices (a list of their own, which keeps the
// index of a place freed in this frame) finds most at once: a frame frees
// shots and effects by the dozen among thousands of objects. One moved in
// from another scene keeps the index it was made with there and may sit out
// of order: when the search misses, a walk down the list finds it.
size_t Scene::SlotOf(const GameObject* o) const {
  const size_t n = objects_.size();
  size_t lo = 0, hi = n;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (objectOrder_[mid] < o->creationIndex_)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < n && objects_[lo].get() == o) return lo;
  for (size_t i = 0; i < n; ++i)
    if (objects_[i].get() == o) return i;
  return n;
}

void Scene::FlushDestroyed() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Each list trades buffers with its queue, so both keep their room.
    std::vector<Component*> comps = std::move(flushComponents_);
    comps.clear();
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      GameObject* o = c->object_;
      if (o->destroying_) continue;  // goes with its object
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->OnDisable();
      }
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
      Unregister(c);
      auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
      if (it != o->components_.end()) o->components_.erase(it);
      ++o->componentsVersion_;
      o->ForgetListener(c);
      freedSome_ = true;
    }
    comps.clear();
    flushComponents_ = std::move(comps);
    std::vector<GameObject*> objs = std::move(flushObjects_);
    objs.clear();
    objs.swap(destroyQueue_);
    // Free each destroyed root; destroyed children go with their parent.
    // Pick the roots before freeing anything: freeing a root frees its children.
    std::vector<GameObject*> roots = std::move(flushRoots_);
    roots.clear();
    for (GameObject* o : objs)
      if (!(o->parent_ && o->parent_->destroying_)) roots.push_back(o);
    for (GameObject* o : roots) FreeObject(o);
    roots.clear();
    flushRoots_ = std::move(roots);
    objs.clear();
    flushObjects_ = std::move(objs);
  }
  if (!freedSome_) return;
  freedSome_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      objectOrder_[kept] = objectOrder_[i];
      objects_[kept++] = std::move(objects_[i]);
    }
  objects_.resize(kept);
  objectOrder_.resize(kept);
  CompactTypeLists();
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  for (auto& list : typeLists_)
    if (list)
      for (TypedEntry& e : *list) e.index = e.c->sceneIndex_;
  for (size_t p = 0; p < kPassCount; ++p) {
    std::vector<Component*>& list = passes_[p];
    std::vector<std::uint8_t>& running = running_[p];
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (Component* c = list[i]) {
        list[kept] = c;
        running[kept] = running[i];
        c->passIndex_[p] = static_cast<std::uint32_t>(kept++);
      }
    list.resize(kept);
    running.resize(kept);
  }
  std::erase_if(awakePending_, [this](GameObject* o) {
    return std::none_of(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
  });
}

void Scene::DestroyAll() {
  for (auto& o : objects_)
    if (o && !o->parent_ && !o->destroying_) QueueDestroy(o.get());
  FlushDestroyed();
}

void Scene::MoveRootTo(GameObject* root, Scene& other) {
  if (!root || &root->scene() != this || &other == this) return;
  if (root->parent_) root->SetParent(nullptr, true);
  std::vector<GameObject*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto* ch : subtree[i]->children_) subtree.push_back(ch);
  for (GameObject* o : subtree) {
    auto slot = static_cast<std::ptrdiff_t>(SlotOf(o));
    other.objects_.push_back(std::move(objects_[static_cast<size_t>(slot)]));
    other.objectOrder_.push_back(o->creationIndex_);
    objects_.erase(objects_.begin() + slot);
    objectOrder_.erase(objectOrder_.begin() + slot);
    o->scene_ = &other;
    for (auto& c : o->components_) {
      Unregister(c.get());
      other.Register(c.get());
      if (c->awoken_ && !c->started_ && c->isActiveAndEnabled()) other.QueueStart(c.get());
    }
  }
  freedSome_ = true;  // the list is compacted at the end of the frame, not mid-pass
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (auto& o : objects_)
    if (o && !o->destroying_ && o->name() == name && (includeInactive || o->activeInHierarchy_)) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

Scene::FindCacheEntry& Scene::FindCacheSlot(std::type_index type, bool includeInactive) const {
  for (auto& e : findCache_)
    if (e.type == type && e.includeInactive == includeInactive) return e;
  findCache_.push_back(FindCacheEntry{type, includeInactive, {}, nullptr});
  return findCache_.back();
}

void Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> s) {
  systems_.emplace_back(type, std::move(s));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a.second->order() < b.second->order(); });
}

namespace {
// Whether `o` or an object above it only shows (GameObject::showOnly).
bool ShowsOnly(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->showOnly()) return true;
  return false;
}
}  // namespace

void Scene::HashState(StateHasher& h) const {
  h.Add(std::string_view(name_));
  for (auto& o : objects_) {
    if (!o || o->destroying_ || ShowsOnly(o.get())) continue;
    h.Add(std::string_view(o->name()));
    h.Add(o->activeInHierarchy_);
    h.Add(o->position());
    h.Add(o->rotation());
    for (auto& c : o->components_) c->HashState(h);
  }
  for (auto& [type, sys] : systems_) sys->HashState(h);
}

}  // namespace rf
