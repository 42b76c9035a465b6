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

  GameObject* Build(const Value& node, Scene& scene, GameObject* parent, const std::string& path,
                    const std::string& fallbackName, std::size_t depth = 0) {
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
    GameObject* o = scene.CreateObject(name, parent);
    if (const Value* tag = node.Find("tag")) {
      if (tag->IsString())
        o->SetTag(tag->AsString());
      else
        Fail(Join(path, "tag"), "expected a string");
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
    o->SetLocalPosition(xf.position);
    o->SetLocalRotation(xf.rotation);
    o->SetLocalScale(xf.scale);
    if (const Value* comps = node.Find("components")) {
      if (!comps->IsList())
        Fail(Join(path, "components"), "expected a list");
      else
        for (size_t i = 0; i < comps->size(); ++i)
          AddComponent((*comps)[i], o, Join(path, "components") + "[" + std::to_string(i) + "]");
    }
    if (const Value* kids = node.Find("children")) {
      if (!kids->IsList())
        Fail(Join(path, "children"), "expected a list");
      else
        for (size_t i = 0; i < kids->size(); ++i)
          Build((*kids)[i], scene, o, Join(path, "children") + "[" + std::to_string(i) + "]", "Child", depth + 1);
    }
    if (const Value* active = node.Find("active")) {
      if (active->IsBool())
        o->SetActive(active->AsBool());
      else
        Fail(Join(path, "active"), "expected true or false");
    }
    return o;
  }

  void AddComponent(const Value& c, GameObject* o, const std::string& path) {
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
    Tuner t = Tuner::Reader(body, where + ": " + path + " (" + type + ")");
    comp->Tune(t);
    t.Finish();
    for (auto& e : t.errors()) errors.push_back(e);
    comp->SetEnabled(enabled);
    o->AddComponent(std::move(comp));
  }

  static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }
};

// Builds a description, throwing every problem at once.
GameObject* BuildDescription(const Value& description, const std::string& name, const std::string& where, Scene& scene,
                             GameObject* parent) {
  NodeReader reader{where.empty() ? name : where, {}};
  GameObject* o = reader.Build(description, scene, parent, "", name);
  if (!reader.errors.empty()) {
    if (o) Destroy(o);
    std::string msg;
    for (auto& e : reader.errors) msg += (msg.empty() ? "" : "\n") + e;
    throw ContentError(msg);
  }
  return o;
}

GameObject* BuildChecked(const Template& t, Scene& scene, GameObject* parent) {
  if (t.builder) {
    GameObject* o = scene.CreateObject(t.name, parent);
    t.builder(*o);
    return o;
  }
  return BuildDescription(t.description, t.name, t.where, scene, parent);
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
