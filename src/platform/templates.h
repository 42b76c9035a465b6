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
std::vector<std::string> Names();
// The tuning defaults of a registered type as an object; null for an unknown
// type. With `ranges`, each number's range too (Tuner::Writer).
Content::Value Defaults(std::string_view typeName, bool ranges = false);
}  // namespace Components

struct Template {
  std::string name;
  Content::Value description;                // JSON templates
  std::function<void(GameObject&)> builder;  // code templates: fills the new root object
  std::string where;                         // file, for messages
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
GameObject* Instantiate(const Template& t, Vec2 position, float rotation = 0, GameObject* parent = nullptr,
                        Scene* scene = nullptr);
GameObject* Instantiate(std::string_view name, Vec2 position, float rotation = 0, GameObject* parent = nullptr,
                        Scene* scene = nullptr);
// Checks every template file in the content folder: all parse, every
// component type is known and every field is right. Throws with all problems.
void ValidateAll();
}  // namespace Templates

}  // namespace rf
