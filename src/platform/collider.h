#pragma once
// Colliders: the shapes of scene objects in the 2D physics (see physics.h).
//
// A collider belongs to the body (Rigidbody) on its own object or on the
// nearest ancestor that has one, so a hitbox on a child object moves with
// its parent's body. A collider with no body anywhere above it is static:
// it stays where its object is (moving the object moves it, from the next
// physics step on).
//
// Shapes follow the object's world position, rotation and scale (lossy
// scale; a circle takes the larger of |x| and |y| scale), with `offset` in
// the object's local space.
//
// Tags: a collider's tag is its object's tag (GameObject::SetTag, or "tag"
// in a template). Tags are the game's own strings; the physics gives them no
// meaning and only compares them where a caller asks for one.
//
// Triggers. A trigger (isTrigger) takes part in no collision response; it
// reports contacts instead. A contact between two colliders is reported when
// at least one of them is a trigger, at least one of them has a body (of any
// type), they belong to different bodies (or different objects when neither
// has a body), their layers collide (Physics::IgnoreLayerCollision) and their
// shapes really overlap. OnTriggerEnter(other) / OnTriggerExit(other) go to
// the enabled components of the collider's object and, when the body sits
// on another object (a child hitbox), also to those of the body's object;
// both sides of a contact are told, each getting the other collider. Only
// components whose class overrides the hook are called; an exit goes to a
// side only when, as its contact began, a component there listened for exits.
//
// When contacts are reported (the game relies on these):
//   * Enters and exits are found after each physics step, from where the
//     shapes then are, and delivered after the step from a buffer: all exits
//     of the step first, then all enters, each group in the order the two
//     colliders were created (the older collider first). Handlers may create,
//     destroy, activate, deactivate, disable or release (to a pool) anything;
//     to change scenes they use Engine::LoadSceneAsync (LoadScene would free
//     the scene, and its physics, in the middle of the delivery).
//   * An object created (or activated, or a collider enabled) overlapping a
//     trigger gets its enter after the next physics step.
//   * Before each enter the receiving object must still be active, not
//     destroyed and its collider enabled, and so must the other side; so an
//     object released, deactivated or destroyed earlier in the same delivery
//     gets no further callbacks, and nobody gets an enter about it. An exit
//     goes to each side that had the enter and is still there.
//   * Disabling a collider, deactivating its object or destroying it ends
//     its contacts at once: the OTHER side of each contact gets
//     OnTriggerExit right then (from inside the SetEnabled / SetActive call,
//     or from the end-of-frame destruction), while the collider still exists.
//     The side that went away gets nothing, except that a collider disabled on
//     an object that stays active also tells its own object.
//   * Re-enabling a collider (or re-activating its object) starts afresh:
//     a new enter after the next step if it still overlaps.
//   * A contact is one pair of colliders: an object with two colliders inside
//     one trigger gives two enters.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/rect.h"
#include "platform/vec2.h"

namespace rf {

class Rigidbody;
class PhysicsWorld;

enum class ColliderShape : uint8_t { Circle, Box, Capsule };
enum class CapsuleDirection : uint8_t { Vertical, Horizontal };

class Collider;

// A field of a collider's shape: reads as its value, and setting it tells
// the collider's physics world, which keeps its own copy of every
// collider's shape, layer and trigger flag (read by each step and each
// query, so a step never visits the colliders themselves).
template <class T>
class ColliderField {
 public:
  ColliderField(Collider* owner, T value) : value_(value), owner_(owner) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const T& v);
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  friend class Collider;
  T value_;
  Collider* owner_;
};

// A point or size field reads its sides too (`offset.x`); a change sets the
// whole field.
template <>
class ColliderField<Vec2> {
 public:
  ColliderField(Collider* owner, Vec2 value) : value_(value), owner_(owner) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const Vec2& v);
  operator const Vec2&() const { return value_; }
  const Vec2& get() const { return value_; }
  const Vec2* operator->() const { return &value_; }

 private:
  friend class Collider;
  Vec2 value_;
  Collider* owner_;

 public:
  const float& x = value_.x;
  const float& y = value_.y;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Tuning fields. Changes at run time take effect at the next physics step.
  ColliderField<bool> isTrigger{this, false};
  ColliderField<Vec2> offset{this, {}};  // in the object's local space
  // 0..31, see Physics::IgnoreLayerCollision; content may give a layer name (layers.h)
  ColliderField<int> layer{this, 0};

  virtual ColliderShape shape() const = 0;

  // The object's tag.
  const std::string& tag() const { return gameObject().tag(); }
  bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }
  // The body this collider belongs to (own object or nearest ancestor), or null.
  Rigidbody* attachedRigidbody() const;
  // Centre of the shape in the world, as of now.
  Vec2 worldCenter() const;
  // World bounds of the shape, as of now.
  Rect bounds() const;
  // Whether a world point lies inside the shape, as of now.
  bool OverlapPoint(Vec2 point) const;
  // A creation number: older colliders have smaller ones (the order of
  // contact reports and of query results).
  uint64_t id() const { return id_; }

  void Tune(Tuner& t) override;
  void OnEnable() override;
  void OnDisable() override;

  // Tells the world a shape field changed (ColliderField does it).
  void ShapeChanged();

 protected:
  Collider();
  // The value of a field, for Tune to write into (ShapeChanged follows).
  template <class T>
  static T& TuneRef(ColliderField<T>& f) {
    return f.value_;
  }

 private:
  friend class PhysicsWorld;
  uint64_t id_;
  int slot_ = -1;  // index in the world's table while registered
  PhysicsWorld* world_ = nullptr;
  int contactCount_ = 0;  // trigger contacts in force
};

class CircleCollider : public Collider {
  RF_COMPONENT(CircleCollider)
 public:
  ColliderField<float> radius{this, 0.5f};
  ColliderShape shape() const override { return ColliderShape::Circle; }
  void Tune(Tuner& t) override;
};

class BoxCollider : public Collider {
  RF_COMPONENT(BoxCollider)
 public:
  ColliderField<Vec2> size{this, {1, 1}};  // full width and height, local units
  ColliderShape shape() const override { return ColliderShape::Box; }
  void Tune(Tuner& t) override;
};

// A capsule fitted into `size`: Vertical puts the round ends at the top and
// bottom (radius size.x / 2), Horizontal at the left and right (radius
// size.y / 2). A capsule whose size is square or "wrong way round" is a circle.
class CapsuleCollider : public Collider {
  RF_COMPONENT(CapsuleCollider)
 public:
  ColliderField<Vec2> size{this, {0.5f, 1.0f}};
  ColliderField<CapsuleDirection> direction{this, CapsuleDirection::Vertical};
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  void Tune(Tuner& t) override;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& v) {
  value_ = v;
  owner_->ShapeChanged();
  return *this;
}

inline ColliderField<Vec2>& ColliderField<Vec2>::operator=(const Vec2& v) {
  value_ = v;
  owner_->ShapeChanged();
  return *this;
}

}  // namespace rf
