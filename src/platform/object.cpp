/*
 * Carries changes of state from objects and components to their scene, which runs the lifecycle
 * hooks. Attaching, enabling, activating and re-parenting first set the flags and links here and
 * then notify the scene, because a hook may call straight back into these methods. Active state
 * flows down the tree through RefreshActive. Destroy only queues its target with the scene.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/snapshot.h"

namespace rf {

Scene& Component::scene() const { return object_->scene(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Not attached yet: only the flag changes, and Attach reads it later.
  if (!object_) return;
  object_->scene_->NoteRunning(this);
  if (!awoken_) return;
  if (on && object_->activeInHierarchy_)
    object_->scene_->Activate(this);
  else if (!on)
    object_->scene_->Deactivate(this);
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->triggerHooks_ = raw->TriggerMask();
  triggerHooks_ |= raw->triggerHooks_;
  // A third listener takes the count to 3, past the inline room, and it stays there;
  // triggerListeners then returns null.
  if (raw->triggerHooks_) {
    if (listenerCount_ < kInlineListeners) listeners_[listenerCount_] = raw;
    if (listenerCount_ <= kInlineListeners) ++listenerCount_;
  }
  components_.push_back(std::move(c));
  ++componentsVersion_;
  scene_->Register(raw);
  if (activeInHierarchy_ && !scene_->awakeSuspended()) {
    raw->awoken_ = true;
    raw->Awake();
    // Everything is checked again because Awake may have disabled the component, deactivated its
    // object or destroyed either.
    if (raw->enabled_ && activeInHierarchy_ && !raw->destroying_) scene_->Activate(raw);
  }
}

// The count goes to 3, from which Attach never lowers it, so the leaving component's pointer is
// not handed out again.
void GameObject::ForgetListener(const Component* c) {
  // A listener that goes: the physics looks through the components from now on.
  for (int k = 0; k < kInlineListeners; ++k)
    if (listeners_[k] == c) listenerCount_ = kInlineListeners + 1;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // A root object counts as having an active parent.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size(); ++i) scene_->NoteRunning(components_[i].get());
    if (now) {
      scene_->Wake(this);
    } else {
      // The size is read on each turn, as a hook may add a component and so move the list.
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        scene_->Deactivate(c);
        c->StopAllSequences();
      }
    }
  }
  // The children as they are now: a hook may re-parent.
  static std::vector<GameObject*> stack;
  Snapshot<GameObject*> kids(stack, children_);
  // Passes the member rather than `now`, which a hook may have made out of date.
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
  // the parents would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  // World values are read while the old parent still applies; after the switch they would come out
  // relative to the new one.
  Vec2 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // A world scale of 6 under a parent scaled by 2 gives a local 3. Under a zero scale the world
    // value is kept, to avoid dividing by zero.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
  }
  Touch();
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Takes one name off the path per level. Children marked for destruction are passed over, so a
// replacement of the same name is found. A missing part or an empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* ch : cur->children_)
      if (ch->name() == part && !ch->destroying_) {
        next = ch;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == other) return true;
  return false;
}

// Scales, then turns, then moves. With the object at (10,0), turned 90 degrees and scaled by 2,
// local (1,0) becomes (2,0), then (0,2), then (10,2).
Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec2 s = lossyScale();
  return position() + Vec2{local.x * s.x, local.y * s.y}.Rotated(rotation());
}

// Undoes the steps of TransformPoint in reverse order; an axis with zero scale is left undivided.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Vec2 s = lossyScale();
  Vec2 v = (world - position()).Rotated(-rotation());
  return {s.x != 0 ? v.x / s.x : v.x, s.y != 0 ? v.y / s.y : v.y};
}

void GameObject::SetRotation(float worldDeg) {
  // The angle is not wrapped: 10 under a parent at 350 is stored as -340.
  localRotation_ = parent_ ? worldDeg - parent_->rotation() : worldDeg;
  Touch();
}

void Destroy(GameObject* object) {
  if (object && !object->destroying()) object->scene().QueueDestroy(object);
}

void Destroy(Component* component) {
  if (component && !component->destroying_) component->scene().QueueDestroy(component);
}

void Destroy(GameObject* object, float seconds) {
  if (!object) return;
  if (seconds <= 0) {
    Destroy(object);
    return;
  }
  // The first component owns the delayed call, so it dies with the object.
  if (object->components().empty()) {
    Destroy(object);
    return;
  }
  // The call runs only while its owner lives, and the owner is freed with
  // the object: a plain pointer is safe, and small enough to allocate nothing.
  object->components().front()->Invoke("__destroy", seconds, [object] { Destroy(object); });
}

// The type must not be in the table yet, since no search for a duplicate is made.
void CastWays::Add(const Way& way) {
  auto place = [this](const Way& w) {
    for (size_t i = FirstSlot(w.type);; i = (i + 1) & (slots.size() - 1))
      if (!slots[i].type) {
        slots[i] = w;
        return;
      }
  };
  // Growing at half full guarantees a free slot, which ends every probe. With 16 slots the ninth
  // entry triggers it: 9 * 2 is over 16.
  if ((used + 1) * 2 > slots.size()) {
    std::vector<Way> old = std::move(slots);
    // Doubling keeps the size a power of two, as the index mask needs. The old entries are placed
    // afresh because their first slot depends on the size.
    slots.assign(old.size() * 2, Way{});
    for (const Way& w : old)
      if (w.type) place(w);
  }
  place(way);
  ++used;
}

}  // namespace rf
