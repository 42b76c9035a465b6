#include "platform/templates.h"

#include <algorithm>
#include <map>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/factory_table.h"
#include "platform/scene.h"
#include "platform/tuning.h"

namespace rf {
using Content::Value;

namespace Components {
namespace {
FactoryTable<Component>& Table() {
  static FactoryTable<Component> table;
  return table;
}
}  // namespace

void Register(std::string typeName, Factory factory) { Table().Register(std::move(typeName), std::move(factory)); }
bool Known(std::string_view typeName) { return Table().Known(typeName); }
std::unique_ptr<Component> Make(std::string_view typeName) { return Table().Make(typeName); }
const Factory* FactoryOf(std::string_view typeName) { return Table().Find(typeName); }
std::vector<std::string> Names() { return Table().Names(); }
Value Defaults(std::string_view typeName, bool ranges) {
  auto c = Make(typeName);
  if (!c) return nullptr;
  Value j = Value::MakeObject();
  Tuner t = Tuner::Writer(j, ranges);
  c->Tune(t);
  return j;
}
}  // namespace Components

namespace Templates {
// One component of a compiled object: its type's factory and what reading
// its fields found.
struct CompiledComponent {
  const Components::Factory* make = nullptr;
  Value body;         // its fields: what Raw answers on the tape point into
  std::string where;  // for messages, should its fields be read again
  TuneTape tape;
  bool enabled = true;
  // False once a replay went astray: every copy reads `body` instead.
  mutable bool replays = true;
};

// One object of a compiled template, as its description gave it.
struct CompiledObject {
  std::shared_ptr<const std::string> name;  // shared by every copy (GameObject::SetName)
  bool hasTag = false;
  std::string tag;
  Vec2 position, scale{1, 1};
  float rotation = 0;
  bool hasActive = false, active = true;
  std::vector<CompiledComponent> components;
  std::vector<CompiledObject> children;
};

namespace {
std::map<std::string, Template, std::less<>>& Table() {
  static std::map<std::string, Template, std::less<>> table;
  return table;
}

constexpr const char* kSubfolder = "templates";

struct NodeReader {
  std::string where;
  std::vector<std::string> errors;

  void Fail(const std::string& path, const std::string& msg) { errors.push_back(where + ": " + path + ": " + msg); }

  // Builds the object of `node` and its children; with `out`, also notes
  // what it read there, for later copies.
  GameObject* Build(const Value& node, Scene& scene, GameObject* parent, const std::string& path,
                    const std::string& fallbackName, CompiledObject* out, std::size_t depth = 0) {
    if (!node.IsObject()) {
      Fail(path.empty() ? "top level" : path, "expected an object");
      return nullptr;
    }
    // Files cannot nest deeper (Value::Parse); a description made by code is
    // held to the same, so the walk stays shallow.
    if (depth > Value::kMaxDepth) {
      Fail(path, "children nested more than " + std::to_string(Value::kMaxDepth) + " levels deep");
      return nullptr;
    }
    static const char* known[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
    for (const auto& [k, field] : node.fields()) {
      if (!k.empty() && k[0] == '_') continue;
      if (std::none_of(std::begin(known), std::end(known), [&](const char* n) { return k == n; }))
        Fail(Join(path, k), "unknown field");
    }
    std::string name = fallbackName;
    if (const Value* n = node.Find("name")) {
      if (n->IsString())
        name = n->AsString();
      else
        Fail(Join(path, "name"), "expected a string");
    }
    GameObject* o = nullptr;
    if (out) {
      out->name = std::make_shared<const std::string>(std::move(name));
      o = scene.CreateObject(out->name, parent);
    } else {
      o = scene.CreateObject(std::move(name), parent);
    }
    ReadTagAndTransform(node, *o, path, out);
    if (const Value* comps = node.Find("components")) {
      if (!comps->IsList())
        Fail(Join(path, "components"), "expected a list");
      else
        for (size_t i = 0; i < comps->size(); ++i)
          AddComponent((*comps)[i], o, Join(path, "components") + "[" + std::to_string(i) + "]",
                       out ? &out->components.emplace_back() : nullptr);
    }
    if (const Value* kids = node.Find("children")) {
      if (!kids->IsList())
        Fail(Join(path, "children"), "expected a list");
      else
        for (size_t i = 0; i < kids->size(); ++i)
          Build((*kids)[i], scene, o, Join(path, "children") + "[" + std::to_string(i) + "]", "Child",
                out ? &out->children.emplace_back() : nullptr, depth + 1);
    }
    if (const Value* active = node.Find("active")) {
      if (active->IsBool()) {
        o->SetActive(active->AsBool());
        if (out) {
          out->hasActive = true;
          out->active = active->AsBool();
        }
      } else {
        Fail(Join(path, "active"), "expected true or false");
      }
    }
    return o;
  }

  // An object's tag and local transform.
  void ReadTagAndTransform(const Value& node, GameObject& o, const std::string& path, CompiledObject* out) {
    if (const Value* tag = node.Find("tag")) {
      if (tag->IsString()) {
        o.SetTag(tag->AsString());
        if (out) {
          out->hasTag = true;
          out->tag = tag->AsString();
        }
      } else {
        Fail(Join(path, "tag"), "expected a string");
      }
    }
    // The object's own transform fields read like tuning fields.
    struct Xf {
      Vec2 position, scale{1, 1};
      float rotation = 0;
      void Tune(Tuner& t) {
        t("position", position, Range{-1e5, 1e5})("rotation", rotation, Range{-36000, 36000})("scale", scale,
                                                                                              Range{-1000, 1000});
      }
    } xf;
    Tuner t = Tuner::Reader(node, where);
    xf.Tune(t);
    for (auto& e : t.errors()) errors.push_back(e);
    o.SetLocalPosition(xf.position);
    o.SetLocalRotation(xf.rotation);
    o.SetLocalScale(xf.scale);
    if (out) {
      out->position = xf.position;
      out->rotation = xf.rotation;
      out->scale = xf.scale;
    }
  }

  void AddComponent(const Value& c, GameObject* o, const std::string& path, CompiledComponent* out) {
    if (!c["type"].IsString()) {
      Fail(path, "expected an object with a \"type\" string");
      return;
    }
    std::string type = c["type"].AsString();
    auto comp = Components::Make(type);
    if (!comp) {
      Fail(path + ".type", "unknown component type \"" + type + "\"");
      return;
    }
    // Field paths read "components[0].speed" relative to the file.
    Value body = c;
    body.Erase("type");
    bool enabled = true;
    if (const Value* e = body.Find("enabled")) {
      if (e->IsBool())
        enabled = e->AsBool();
      else
        Fail(path + ".enabled", "expected true or false");
      body.Erase("enabled");
    }
    std::string at = where + ": " + path + " (" + type + ")";
    if (out) {
      // The tape points into the body, which moves along (a moved value keeps its fields where they are).
      out->make = Components::FactoryOf(type);
      out->enabled = enabled;
      out->body = std::move(body);
      out->where = at;
    }
    Tuner t = out ? Tuner::Recorder(out->body, std::move(at), out->tape) : Tuner::Reader(body, std::move(at));
    comp->Tune(t);
    t.Finish();
    for (auto& e : t.errors()) errors.push_back(e);
    comp->SetEnabled(enabled);
    o->AddComponent(std::move(comp));
  }

  static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }
};

// What the components of `o`'s subtree find missing in the copy (Component::CheckParts).
void CheckParts(const GameObject& o, std::vector<std::string>& problems) {
  for (auto& c : o.components()) c->CheckParts(problems);
  for (const GameObject* child : o.children()) CheckParts(*child, problems);
}

// Builds a description, throwing every problem at once; with `out`, also
// compiles it there.
GameObject* BuildDescription(const Value& description, const std::string& name, const std::string& where, Scene& scene,
                             GameObject* parent, CompiledObject* out = nullptr) {
  NodeReader reader{where.empty() ? name : where, {}};
  GameObject* o = reader.Build(description, scene, parent, "", name, out);
  if (o && reader.errors.empty()) {
    std::vector<std::string> problems;
    CheckParts(*o, problems);
    for (const std::string& p : problems) reader.errors.push_back(reader.where + ": template \"" + name + "\": " + p);
  }
  if (!reader.errors.empty()) {
    if (o) Destroy(o);
    std::string msg;
    for (auto& e : reader.errors) msg += (msg.empty() ? "" : "\n") + e;
    throw ContentError(msg);
  }
  return o;
}

// A component of a compiled object: made by its factory, its fields
// replayed from the tape (or, when the replay goes astray, read again).
std::unique_ptr<Component> MakeComponent(const CompiledComponent& c) {
  std::unique_ptr<Component> comp = (*c.make)();
  if (!c.replays || !c.tape.Replay(*comp)) {
    c.replays = false;
    comp = (*c.make)();
    Tuner t = Tuner::Reader(c.body, c.where);
    comp->Tune(t);
    t.Finish();
    t.ThrowIfFailed();
  }
  comp->SetEnabled(c.enabled);
  return comp;
}

// The calls Build makes, in the same order, with the values it read.
void Replay(const CompiledObject& n, GameObject& o) {
  o.ReserveLists(n.components.size(), n.children.size());
  if (n.hasTag) o.SetTag(n.tag);
  o.SetLocalPosition(n.position);
  o.SetLocalRotation(n.rotation);
  o.SetLocalScale(n.scale);
  for (const CompiledComponent& c : n.components) o.AddComponent(MakeComponent(c));
  for (const CompiledObject& kid : n.children) Replay(kid, *o.scene().CreateObject(kid.name, &o));
  if (n.hasActive) o.SetActive(n.active);
}

bool AllReplay(const CompiledObject& n) {
  for (const CompiledComponent& c : n.components)
    if (!c.replays) return false;
  for (const CompiledObject& kid : n.children)
    if (!AllReplay(kid)) return false;
  return true;
}

GameObject* BuildChecked(const Template& t, Scene& scene, GameObject* parent) {
  if (t.builder) {
    GameObject* o = scene.CreateObject(t.name, parent);
    t.builder(*o);
    return o;
  }
  if (t.compiled) {
    GameObject* o = scene.CreateObject(t.compiled->name, parent);
    try {
      Replay(*t.compiled, *o);
    } catch (...) {
      Destroy(o);
      throw;
    }
    return o;
  }
  // The first copy reads the description, with every check, and keeps what it read.
  auto compiled = std::make_shared<CompiledObject>();
  GameObject* o = BuildDescription(t.description, t.name, t.where, scene, parent, compiled.get());
  t.compiled = std::move(compiled);
  return o;
}
}  // namespace

void Register(std::string name, std::function<void(GameObject&)> builder) {
  Template t;
  t.name = name;
  t.builder = std::move(builder);
  Table()[std::move(name)] = std::move(t);
}

void Register(std::string name, Value description, std::string where) {
  Template t;
  t.name = name;
  t.description = std::move(description);
  t.where = std::move(where);
  Table()[std::move(name)] = std::move(t);
}

bool Exists(std::string_view name) { return Table().find(name) != Table().end() || Content::Exists(name, kSubfolder); }

const Template& Get(std::string_view name) {
  if (auto it = Table().find(name); it != Table().end()) return it->second;
  if (!Content::Exists(name, kSubfolder))
    throw ContentError(Content::PathOf(name, kSubfolder) + ": no template named \"" + std::string(name) + "\"");
  Register(std::string(name), Content::Load(name, kSubfolder), Content::PathOf(name, kSubfolder));
  return Table().find(name)->second;
}

void Clear() { Table().clear(); }

GameObject* Instantiate(const Template& t, Vec2 position, float rotation, GameObject* parent, Scene* scene) {
  Scene& s = scene ? *scene : parent ? parent->scene() : Engine::Current().activeScene();
  s.SuspendAwake();
  GameObject* o = nullptr;
  try {
    o = BuildChecked(t, s, parent);
  } catch (...) {
    s.ResumeAwake();
    throw;
  }
  o->SetPosition(position);
  o->SetRotation(rotation);
  s.ResumeAwake();
  return o;
}

GameObject* Instantiate(std::string_view name, Vec2 position, float rotation, GameObject* parent, Scene* scene) {
  return Instantiate(Get(name), position, rotation, parent, scene);
}

bool Compiled(const Template& t) { return t.compiled && AllReplay(*t.compiled); }

float RootRotation(const Template& t) {
  if (t.compiled) return t.compiled->rotation;
  const Value* r = t.description.Find("rotation");
  return r && r->IsNumber() ? r->AsFloat() : 0.0f;
}

void ValidateAll() {
  std::string msg;
  Scene scratch("Validation", nullptr);
  scratch.SuspendAwake();  // nothing wakes: this only reads
  for (auto& stem : Content::List(kSubfolder)) {
    try {
      // Built from the loaded file itself: no copy of it is made.
      BuildDescription(Content::Load(stem, kSubfolder), stem, Content::PathOf(stem, kSubfolder), scratch, nullptr);
    } catch (const ContentError& e) {
      msg += (msg.empty() ? "" : "\n") + std::string(e.what());
    }
  }
  scratch.DestroyAll();
  if (!msg.empty()) throw ContentError(msg);
}
}  // namespace Templates

}  // namespace rf
