#pragma once
// An object and its subtree written out as content: name, tag, active flag,
// local transform, each component's type, enabled flag and tuning (as its
// Tune writes it), and the children in order. Two objects built alike
// describe alike.
#include "platform/object.h"
#include "platform/tuning.h"

namespace rf::testing {

inline Content::Value Describe(const GameObject& o) {
  Content::Value d = Content::Value::MakeObject();
  d["name"] = o.name();
  d["tag"] = o.tag();
  d["active"] = o.activeSelf();
  d["position"] = Content::Value::MakeList({o.localPosition().x, o.localPosition().y});
  d["rotation"] = o.localRotation();
  d["scale"] = Content::Value::MakeList({o.localScale().x, o.localScale().y});
  d["components"] = Content::Value::MakeList();
  for (auto& c : o.components()) {
    Content::Value fields = Content::Value::MakeObject();
    Tuner w = Tuner::Writer(fields);
    c->Tune(w);
    fields["type"] = std::string(c->TypeName());
    fields["enabled"] = c->enabled();
    d["components"].Append(std::move(fields));
  }
  d["children"] = Content::Value::MakeList();
  for (const GameObject* kid : o.children()) d["children"].Append(Describe(*kid));
  return d;
}

}  // namespace rf::testing
