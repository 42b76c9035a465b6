// Trigger contacts: which pairs of colliders touch after a step, and the
// OnTriggerEnter / OnTriggerExit calls that tell their objects (collider.h
// has the rules the game relies on).
//
// Requirements
//   * A contact is one pair of colliders, known by the pair of their ids;
//     it begins when the shapes first overlap after a step and ends when
//     they no longer do, or at once when either collider goes away.
//   * A step's exits are delivered first, then its enters, each group in
//     the order of the pairs' ids (the older collider first): the same scene
//     always hears the same calls in the same order.
//   * Handlers may create, destroy, enable or disable anything: before each
//     call both sides are checked again, and a contact ended meanwhile is
//     skipped. A step's exit goes only to a side that had the enter, is
//     still there and had someone listening for exits when it entered.
//   * A collider that goes ends its contacts from inside that call: the
//     other side hears its exit while the collider still exists.
//
// Assumptions
//   * The candidates come from the broadphase (physics_broadphase.cpp): a
//     trigger on one side, a body on either, layers that meet, different
//     owners. The exact test is done here, on the shapes where the solver
//     left them.
//   * Collider ids grow with creation and stay below 2^32: a pair's key
//     holds both.
//
// Algorithm: the step's overlapping pairs are sorted by key and merged with
// the contacts in force (also sorted by key): a key only in the old list is
// an exit, one only in the new list an enter. The calls are made from these
// buffers after the list is updated, so handlers see the new contacts.
//
// Data: `contacts`, the contacts in force sorted by key, each with whether
// each side had its enter and listens for exits; stepHits, stepNext and
// stepEnters, the step's lists kept for their capacity; each collider counts
// its contacts (contactCount_), so leaving costs nothing without any.
#include <algorithm>

#include "platform/physics_internal.h"

namespace rf {

using phys::Contact;

namespace {

uint64_t PairKey(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

// Calls OnTriggerEnter / OnTriggerExit on the receiving side of `self`:
// the collider's object and, when different, its body's object.
void NotifySide(Collider* self, Rigidbody* body, Collider& other, bool enter) {
  GameObject* objs[2] = {&self->gameObject(), nullptr};
  if (body && &body->gameObject() != objs[0]) objs[1] = &body->gameObject();
  uint8_t hook = enter ? kTriggerEnterHook : kTriggerExitHook;
  auto call = [&](Component* c) {
    if (c == self || !(c->triggerHooks() & hook) || !c->isActiveAndEnabled()) return;
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  };
  for (GameObject* o : objs) {
    if (!o || !(o->triggerHooks() & hook)) continue;  // nobody there listens
    int count = 0;
    // Re-read each time: a handler may add a component to the object.
    if (o->triggerListeners(count)) {
      for (int k = 0; o->triggerListeners(count) && k < count; ++k) call(o->triggerListeners(count)[k]);
      continue;
    }
    for (size_t i = 0; i < o->components().size(); ++i) call(o->components()[i].get());
  }
}

// Whether a component on the collider's side listens for exits.
bool HearsExit(const Collider* self, const Rigidbody* body) {
  uint8_t hooks = self->gameObject().triggerHooks();
  if (body) hooks |= body->gameObject().triggerHooks();
  return hooks & kTriggerExitHook;
}

bool SideActive(const Collider* c) {
  const GameObject& o = c->gameObject();
  return o.activeInHierarchy() && !o.destroying();
}

}  // namespace

void PhysicsWorld::Impl::EndContactsOf(Collider* c, Rigidbody* body, bool selfSide) {
  // End its contacts now; the other sides hear of it while `c` still exists.
  // A handler may end the contacts of another collider in turn: each call
  // keeps its own stretch at the end of a buffer the calls share.
  std::vector<Contact>& ended = endedContacts;
  const size_t first = ended.size();
  std::erase_if(contacts, [&](Contact& k) {
    if (k.a != c && k.b != c) return false;
    ended.push_back(std::move(k));
    return true;
  });
  const size_t last = ended.size();
  if (last > first) ++contactEdits;  // the contacts after them moved up
  c->contactCount_ = 0;
  for (size_t e = first; e < last; ++e) {
    const Contact k = ended[e];  // a copy: a nested call may grow the buffer
    Collider* other = k.a == c ? k.b : k.a;
    bool selfEntered = k.a == c ? k.enteredA : k.enteredB;
    bool otherEntered = k.a == c ? k.enteredB : k.enteredA;
    {
      --other->contactCount_;
      if (otherEntered && SideActive(other) && other->world_ == &world) {
        Rigidbody* ob = other->slot_ >= 0 ? cols[other->slot_].body : nullptr;
        NotifySide(other, ob, *c, false);
      }
    }
    if (selfSide && selfEntered && SideActive(c)) NotifySide(c, body, *other, false);
  }
  ended.resize(first);
}

Contact* PhysicsWorld::Impl::FindContact(uint64_t key) {
  auto it =
      std::lower_bound(contacts.begin(), contacts.end(), key, [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != contacts.end() && it->key == key ? &*it : nullptr;
}

// Sorts the step's hits by key, a byte at a time from the lowest (a stable
// counting sort per byte), passing over the bytes all keys share: the keys
// are two ids under 2^32 and a step's ids lie close together, so a few
// passes over the list sort it. The keys differ, so the order is the one
// any sort gives.
void PhysicsWorld::Impl::SortByKey(std::vector<Hit>& hits) {
  constexpr int kBytes = 8;
  size_t n = hits.size();
  if (n < 2) return;
  uint32_t count[kBytes][256] = {};
  for (const Hit& h : hits)
    for (int b = 0; b < kBytes; ++b) ++count[b][(h.key >> (8 * b)) & 0xff];
  ReserveGrowing(hitsSorted, n);
  hitsSorted.resize(n);
  std::vector<Hit>* from = &hits;
  std::vector<Hit>* to = &hitsSorted;
  for (int b = 0; b < kBytes; ++b) {
    uint32_t* c = count[b];
    if (c[(hits[0].key >> (8 * b)) & 0xff] == n) continue;  // every key has this byte
    uint32_t sum = 0;
    for (int v = 0; v < 256; ++v) sum += std::exchange(c[v], sum);
    for (const Hit& h : *from) (*to)[c[(h.key >> (8 * b)) & 0xff]++] = h;
    std::swap(from, to);
  }
  if (from != &hits) hits.swap(hitsSorted);
}

// The new contacts take their colliders and every collider counts the
// contacts it gained and lost. The colliders lie all over the heap, and
// their counts away from the fields read before: each is asked for a few
// contacts ahead, the record first, then the collider it names.
void PhysicsWorld::Impl::CountContacts(std::vector<Contact>& next, const std::vector<Enter>& enters,
                                       const std::vector<Contact>& exits) {
  for (size_t n = 0; n < enters.size(); ++n) {
    if (n + 16 < enters.size()) {
      RF_PREFETCH(&cols[enters[n + 16].a]);
      RF_PREFETCH(&cols[enters[n + 16].b]);
    }
    if (n + 8 < enters.size()) {
      RF_PREFETCH(&cols[enters[n + 8].a].c->contactCount_);
      RF_PREFETCH(&cols[enters[n + 8].b].c->contactCount_);
    }
    const Enter& e = enters[n];
    Contact& k = next[e.at];
    k.a = cols[e.a].c;
    k.b = cols[e.b].c;
    ++k.a->contactCount_;
    ++k.b->contactCount_;
  }
  for (size_t n = 0; n < exits.size(); ++n) {
    if (n + 8 < exits.size()) {
      RF_PREFETCH(&exits[n + 8].a->contactCount_);
      RF_PREFETCH(&exits[n + 8].b->contactCount_);
    }
    --exits[n].a->contactCount_;
    --exits[n].b->contactCount_;
  }
}

void PhysicsWorld::Impl::FindContacts(const PairList& cand) {
  std::vector<Hit>& now = stepHits;
  now.clear();
  ReserveGrowing(now, cand.size());
  for (size_t n = 0; n < cand.size(); ++n) {
    // The pairs come in grid order, their shapes and items in record order.
    if (n + 8 < cand.size())
      for (int ahead : {cand[n + 8].first, cand[n + 8].second}) {
        RF_PREFETCH(&shapes[ahead]);
        RF_PREFETCH(&items[ahead]);
      }
    auto [ia, ib] = cand[n];
    if (!phys::Overlap(shapes[ia], shapes[ib])) continue;
    int ra = items[ia].rec, rb = items[ib].rec;
    uint64_t ida = items[ia].id, idb = items[ib].id;
    bool aOlder = ida < idb;
    now.push_back({PairKey(ida, idb), aOlder ? ra : rb, aOlder ? rb : ra});
  }
  SortByKey(now);
  std::vector<Contact>& next = stepNext;
  next.clear();
  ReserveGrowing(next, now.size());
  std::vector<Contact>& exits = stepExits;
  exits.clear();
  std::vector<Enter>& enters = stepEnters;
  enters.clear();
  size_t i = 0, j = 0;
  while (i < contacts.size() || j < now.size()) {
    if (j == now.size() || (i < contacts.size() && contacts[i].key < now[j].key)) {
      exits.push_back(std::move(contacts[i]));  // ended
      ++i;
    } else if (i == contacts.size() || now[j].key < contacts[i].key) {
      Contact k;
      k.key = now[j].key;  // its colliders are filled in below
      enters.push_back({k.key, now[j].a, now[j].b, next.size(), 0});
      next.push_back(std::move(k));
      ++j;
    } else {
      next.push_back(std::move(contacts[i]));
      ++i;
      ++j;
    }
  }
  CountContacts(next, enters, exits);
  contacts.swap(next);
  next.clear();
  ++contactEdits;
  for (Enter& e : enters) e.edits = contactEdits;
  candidatesSeen += static_cast<long long>(cand.size());
  entersSeen += static_cast<long long>(enters.size());
  exitsSeen += static_cast<long long>(exits.size());
  Deliver(exits, enters);
  exits.clear();
}

// Asks for what delivering enter `n` reads, in stages so that each stage
// reads only what an earlier one asked for: the records; the colliders,
// objects and bodies they name; the bodies' objects; the components that
// listen there. A record whose collider went is passed over.
inline void PhysicsWorld::Impl::PrefetchEnter(size_t n) {
  size_t count = stepEnters.size();
  // Plain loops: a helper lambda that only asks the cache would be dropped.
  if (n + 12 < count)
    for (int rec : {stepEnters[n + 12].a, stepEnters[n + 12].b}) RF_PREFETCH(&cols[rec]);
  if (n + 8 < count)
    for (int rec : {stepEnters[n + 8].a, stepEnters[n + 8].b}) {
      const phys::ColRec& r = cols[rec];
      if (!r.c) continue;
      phys::PrefetchWhole(r.c);
      r.obj->PrefetchHot();
      if (r.body) phys::PrefetchWhole(r.body);
    }
  if (n + 5 < count)
    for (int rec : {stepEnters[n + 5].a, stepEnters[n + 5].b}) {
      const phys::ColRec& r = cols[rec];
      if (r.c && r.body) r.body->gameObject().PrefetchHot();
    }
  if (n + 2 < count)
    for (int rec : {stepEnters[n + 2].a, stepEnters[n + 2].b}) {
      const phys::ColRec& r = cols[rec];
      if (!r.c) continue;
      GameObject* listening = r.body && !(r.obj->triggerHooks() & kTriggerEnterHook) ? &r.body->gameObject() : r.obj;
      int listeners = 0;
      // The listener's header and the first of its own fields, where a
      // behaviour keeps what its handlers read.
      if (Component* const* first = listening->triggerListeners(listeners); first && listeners > 0)
        for (int line = 0; line < 8; ++line) RF_PREFETCH(reinterpret_cast<const char*>(first[0]) + 64 * line);
    }
}

void PhysicsWorld::Impl::Deliver(const std::vector<Contact>& exits, const std::vector<Enter>& enters) {
  delivering = true;
  auto bodyOf = [&](Collider* c) -> Rigidbody* {
    return c->world_ == &world && c->slot_ >= 0 ? cols[c->slot_].body : nullptr;
  };
  for (const Contact& k : exits) {
    // Both still exist (a collider that goes ends its contacts at once), but
    // either may have been disabled by an earlier handler of this delivery.
    if (k.enteredA && k.hearsExitA && k.a->world_ == &world && SideActive(k.a))
      NotifySide(k.a, bodyOf(k.a), *k.b, false);
    if (k.enteredB && k.hearsExitB && k.b->world_ == &world && SideActive(k.b))
      NotifySide(k.b, bodyOf(k.b), *k.a, false);
  }
  // Each enter knows its contact's place in the list; that place holds while
  // no handler has ended a contact (which shifts the list), after that the
  // contact is looked up by its key.
  auto contactOf = [&](const Enter& e) -> Contact* {
    return contactEdits == e.edits ? &contacts[e.at] : FindContact(e.key);
  };
  for (size_t n = 0; n < enters.size(); ++n) {
    PrefetchEnter(n);
    const Enter& e = enters[n];
    Contact* k = contactOf(e);
    if (!k) continue;  // ended meanwhile (a collider went away)
    Collider* a = k->a;
    Collider* b = k->b;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
      NotifySide(a, bodyOf(a), *b, true);
      if ((k = contactOf(e))) {
        k->enteredA = true;
        k->hearsExitA = HearsExit(a, bodyOf(a));
      }
    }
    if (!k) continue;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
      NotifySide(b, bodyOf(b), *a, true);
      if ((k = contactOf(e))) {
        k->enteredB = true;
        k->hearsExitB = HearsExit(b, bodyOf(b));
      }
    }
  }
  delivering = false;
}

}  // namespace rf
