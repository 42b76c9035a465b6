// The components of the physics: Rigidbody (physics.h) and the colliders
// (collider.h). They hold what the game sets and join or leave their scene's
// world as they are enabled and disabled; the world does the rest.
//
// Requirements
//   * A body's position and rotation answer as of now: where its object is
//     when the game moved it since the last step, where the step left it
//     otherwise.
//   * Setters keep the body's rules: a static body has no velocity, only a
//     dynamic one takes forces, the mass stays positive, damping never
//     negative.
//   * Collider ids grow with creation, over the whole process: they order
//     contacts and query results.
//
// Assumptions: a component is registered with at most one world, that of
// its scene (world_ and slot_ say where); objects moved to another scene are
// handed over by the next step.
#include "platform/hash.h"
#include "platform/layers.h"
#include "platform/physics_internal.h"
#include "platform/tuning.h"

namespace rf {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
  if (world_) world_->impl().RemoveBody(this);
}

void Rigidbody::Tune(Tuner& t) {
  t("bodyType", bodyType_,
    {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
  t("mass", mass_, Range{0, 1e6})("linearDamping", linearDamping_, Range{0, 1e4})("freezeRotation", freezeRotation_);
}

void Rigidbody::OnEnable() {
  // Back from being disabled (a pooled object taken again): at rest. The
  // first time, a velocity given before the object woke is kept.
  if (wasEnabled_) {
    vel_ = {};
    angVel_ = 0;
  }
  wasEnabled_ = true;
  scene().System<PhysicsWorld>().impl().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->impl().RemoveBody(this);
}

void Rigidbody::SetBodyType(BodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (type != BodyType::Dynamic) force_ = {};
  if (type == BodyType::Static) {
    vel_ = {};
    angVel_ = 0;
  }
}

Vec2 Rigidbody::position() const {
  if (!world_) return gameObject().position();
  const GameObject& o = gameObject();
  return o.transformVersion() != lastVersion_ || o.parent() ? o.position() : pos_;
}

float Rigidbody::rotation() const {
  if (!world_) return gameObject().rotation();
  const GameObject& o = gameObject();
  return o.transformVersion() != lastVersion_ || o.parent() ? o.rotation() : rot_;
}

void Rigidbody::MovePosition(Vec2 p) {
  moveTarget_ = p;
  hasMove_ = true;
}

void Rigidbody::MoveRotation(float deg) {
  moveRot_ = deg;
  hasMoveRot_ = true;
}

void Rigidbody::SetPosition(Vec2 p) {
  GameObject& o = gameObject();
  o.SetPosition(p);
  pos_ = p;
  lastVersion_ = o.transformVersion();
  hasMove_ = false;
}

Vec2 Rigidbody::velocity() const { return vel_; }
void Rigidbody::SetVelocity(Vec2 v) {
  if (bodyType_ != BodyType::Static) vel_ = v;
}
float Rigidbody::angularVelocity() const { return angVel_; }
void Rigidbody::SetAngularVelocity(float d) {
  if (bodyType_ != BodyType::Static) angVel_ = d;
}

void Rigidbody::AddForce(Vec2 f, ForceMode mode) {
  if (bodyType_ != BodyType::Dynamic) return;
  if (mode == ForceMode::Force)
    force_ += f;
  else
    vel_ += f * (mass_ > 0 ? 1.0f / mass_ : 0.0f);
}

void Rigidbody::SetMass(float m) { mass_ = m > 1e-6f ? m : 1e-6f; }
void Rigidbody::SetLinearDamping(float d) { linearDamping_ = d > 0 ? d : 0; }
void Rigidbody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (on) angVel_ = 0;
}

void Rigidbody::HashState(StateHasher& h) const {
  h.Add(vel_);
  h.Add(static_cast<int>(bodyType_));
}

// ---- Colliders.

namespace {
uint64_t gNextColliderId = 1;
}

Collider::Collider() : id_(gNextColliderId++) {}
Collider::~Collider() {
  if (world_) world_->impl().RemoveCollider(this, false);
}

void Collider::Tune(Tuner& t) {
  t("isTrigger", TuneRef(isTrigger))("offset", TuneRef(offset), Range{-1e4, 1e4});
  Layers::TuneLayer(t, "layer", TuneRef(layer));  // a number or a layer name (layers.h)
}

void Collider::ShapeChanged() {
  if (world_) world_->impl().TakeShape(this);
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().impl().AddCollider(this); }

void Collider::OnDisable() {
  if (world_) world_->impl().RemoveCollider(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_ && slot_ >= 0) {
    auto& r = world_->impl().cols[slot_];
    if (!r.needsResolve && r.obj->parent() == r.parentSeen) return r.body;
  }
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Vec2 Collider::worldCenter() const { return phys::ColliderWorldShape(*this).center(); }
Rect Collider::bounds() const { return phys::ColliderWorldShape(*this).box; }
bool Collider::OverlapPoint(Vec2 p) const { return phys::ContainsPoint(phys::ColliderWorldShape(*this), p); }

void CircleCollider::Tune(Tuner& t) {
  Collider::Tune(t);
  t("radius", TuneRef(radius), Range{0, 1000});
  ShapeChanged();
}
void BoxCollider::Tune(Tuner& t) {
  Collider::Tune(t);
  t("size", TuneRef(size), Range{0, 1000});
  ShapeChanged();
}
void CapsuleCollider::Tune(Tuner& t) {
  Collider::Tune(t);
  t("size", TuneRef(size), Range{0, 1000})(
      "direction", TuneRef(direction),
      {{"Vertical", CapsuleDirection::Vertical}, {"Horizontal", CapsuleDirection::Horizontal}});
  ShapeChanged();
}

}  // namespace rf
