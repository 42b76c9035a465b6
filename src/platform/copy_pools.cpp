#include "platform/copy_pools.h"

#include "platform/templates.h"

namespace rf {

namespace {
// Drops the delayed calls of every component of `o`'s subtree: an idle copy
// must not be reached by what its last use left pending.
void CancelDelayedCalls(GameObject& o) {
  for (auto& c : o.components()) c->CancelInvoke();
  for (GameObject* child : o.children()) CancelDelayedCalls(*child);
}
}  // namespace

CopyPools::Pool& CopyPools::PoolOf(std::string_view name) {
  for (Pool& p : pools_)
    if (p.name == name) return p;
  pools_.push_back(Pool{std::string(name), {}, {}});
  return pools_.back();
}

const CopyPools::Pool* CopyPools::FindPool(std::string_view name) const {
  for (const Pool& p : pools_)
    if (p.name == name) return &p;
  return nullptr;
}

GameObject* CopyPools::Make(Pool& pool, size_t index, Vec2 position, float rotation, GameObject* parent) {
  // Instantiate reads the name only to find the template, before the copy
  // wakes: a copy that takes copies of other templates as it wakes (a shell
  // its mark) may add pools and move them, so `pool` is not used after.
  GameObject* o = Templates::Instantiate(std::string_view(pool.name), position, rotation, parent, &scene_);
  auto* marker = o->AddComponent<PooledCopy>();
  marker->poolIndex = index;
  marker->madeScale = o->localScale();
  pools_[index].made.emplace_back(o);
  return o;
}

GameObject* CopyPools::Take(std::string_view name, Vec2 position, float rotation, GameObject* parent) {
  Pool& pool = PoolOf(name);
  size_t index = static_cast<size_t>(&pool - pools_.data());
  while (!pool.idle.empty()) {
    GameObject* o = pool.idle.back().get();
    pool.idle.pop_back();
    if (!o || o->destroying()) continue;
    auto* marker = o->GetComponent<PooledCopy>();
    marker->idle = false;
    if (o->parent() != parent) o->SetParent(parent, false);
    o->SetLocalScale(marker->madeScale);
    o->SetPosition(position);
    o->SetRotation(rotation);
    o->SetActive(true);
    return o;
  }
  return Make(pool, index, position, rotation, parent);
}

void CopyPools::Prewarm(std::string_view name, int count) {
  // New copies, made one after another (taking one would wake the same idle copy again).
  for (int made = MadeCount(name); made < count; ++made) {
    Pool& pool = PoolOf(name);
    GameObject* copy = Make(pool, static_cast<size_t>(&pool - pools_.data()), Vec2{}, 0, nullptr);
    Recycle(*copy);
  }
}

int CopyPools::IdleCount(std::string_view name) const {
  const Pool* p = FindPool(name);
  int n = 0;
  if (p)
    for (const Ref<GameObject>& o : p->idle)
      if (o && !o->destroying()) ++n;
  return n;
}

int CopyPools::MadeCount(std::string_view name) const {
  const Pool* p = FindPool(name);
  int n = 0;
  if (p)
    for (const Ref<GameObject>& o : p->made)
      if (o && !o->destroying()) ++n;
  return n;
}

void CopyPools::Recycle(GameObject& copy) {
  auto* marker = copy.GetComponent<PooledCopy>();
  if (!marker || marker->poolIndex >= pools_.size()) {
    Destroy(&copy);
    return;
  }
  if (marker->idle || copy.destroying()) return;
  marker->idle = true;
  copy.SetActive(false);
  CancelDelayedCalls(copy);
  pools_[marker->poolIndex].idle.emplace_back(&copy);
}

void Recycle(GameObject* object) {
  if (!object) return;
  if (CopyPools* pools = object->scene().FindSystem<CopyPools>())
    pools->Recycle(*object);
  else
    Destroy(object);
}

void Recycle(GameObject* object, float seconds) {
  if (!object) return;
  auto* marker = object->GetComponent<PooledCopy>();
  if (!marker) {
    Destroy(object, seconds);
    return;
  }
  if (seconds <= 0) {
    Recycle(object);
    return;
  }
  // The marker owns the call: recycling the copy drops it, so it never
  // reaches the copy's next use.
  marker->Invoke("__recycle", seconds, [object] { Recycle(object); });
}

}  // namespace rf
