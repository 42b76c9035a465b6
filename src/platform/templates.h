#pragma once
// Templates: named object descriptions from which copies are made.
//
// A template is either a JSON file "<content>/templates/<name>.json":
//   { "name": "Crate", "tag": "", "active": true, "scale": [1, 1],
//     "components": [ { "type": "CircleCollider", "radius": 0.5 }, ... ],
//     "children":   [ { "name": "Lid", "position": [0, 0.4], "components": [...] } ] }
// where each component's fields are its tuning fields, or a builder
// function registered from code. Component types are made by name through
// the component registry; each game folder registers its own types.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content_value.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class Scene;

namespace Components {
using Factory = std::function<std::unique_ptr<Component>()>;
void Register(std::string typeName, Factory factory);
template <class T>
void Register() {
  Register(std::string(T::kTypeName), [] { return std::unique_ptr<Component>(new T()); });
}
bool Known(std::string_view typeName);
std::unique_ptr<Component> Make(std::string_view typeName);
// The factory of a registered type, or null; it stays valid (and follows
// the type registered again under the same name).
const Factory* FactoryOf(std::string_view typeName);
std::vector<std::string> Names();
// The tuning defaults of a registered type as an object; null for an unknown
// type. With `ranges`, each number's range too (Tuner::Writer).
Content::Value Defaults(std::string_view typeName, bool ranges = false);
}  // namespace Components

namespace Templates {
struct CompiledObject;
}

struct Template {
  std::string name;
  Content::Value description;                // JSON templates
  std::function<void(GameObject&)> builder;  // code templates: fills the new root object
  std::string where;                         // file, for messages
  // A JSON template's description as read by its first copy: the values
  // of every object and component, replayed into each later copy instead
  // of reading the description again. Made by Instantiate.
  mutable std::shared_ptr<const Templates::CompiledObject> compiled;
};

namespace Templates {
// A template made by code. Replaces one of the same name.
void Register(std::string name, std::function<void(GameObject&)> builder);
// A template from a description (as if read from a file).
void Register(std::string name, Content::Value description, std::string where = "");
bool Exists(std::string_view name);
// The named template, loading its file on first use. Throws ContentError
// when there is neither a registered one nor a file.
const Template& Get(std::string_view name);
void Clear();

// Makes a copy at a world position and rotation, under `parent` if given,
// in `scene` (default: the parent's scene, else the active scene). The copy's
// components wake (Awake, OnEnable) inside this call. Throws ContentError
// for a bad description.
//
// The first copy of a JSON template reads its description, with every
// check, and keeps what it read (Template::compiled): each object's name,
// tag and transform, each component's factory and a tape of its fields
// (TuneTape). Later copies replay that: the same calls in the same order,
// without looking anything up in the description or building strings.
// Content the first copy read is not read again, so a table it was checked
// against (sorting layers, layer names) is taken as it was then.
GameObject* Instantiate(const Template& t, Vec2 position, float rotation = 0, GameObject* parent = nullptr,
                        Scene* scene = nullptr);
GameObject* Instantiate(std::string_view name, Vec2 position, float rotation = 0, GameObject* parent = nullptr,
                        Scene* scene = nullptr);
// Whether later copies of a JSON template are made from what its first copy
// read (false before the first copy, for a code template, and for one with
// a component whose Tune does not ask the same fields each time, which is
// read from its description for every copy).
bool Compiled(const Template& t);
// The rotation a template gives its root object (0 when it names none).
float RootRotation(const Template& t);
// Checks every template file in the content folder: all parse, every
// component type is known and every field is right. Throws with all problems.
void ValidateAll();
}  // namespace Templates

}  // namespace rf
