#pragma once
// Reading a power's settings from a template: the upgrades that add the dash
// wave and the heat-up power copy their values from the component of that
// type in a named template ("Dash Wave", "Heat Up Power").
#include <string_view>

#include "platform/object.h"

namespace rf {

// Reads the tuning values of the first component of `into`'s type in the
// template `templateName` into `into`. False (and a logged warning) when the
// template or the component is missing; `into` then keeps its defaults.
// Throws ContentError when the component's fields are bad.
bool ReadTemplateComponent(std::string_view templateName, Component& into);

// Makes a copy of the template at `position`, turned as the template itself
// is ("rotation" of its description; 0 for a code template), under `parent`
// if given. Null for an empty name.
GameObject* InstantiateTurnedAsTemplate(std::string_view templateName, Vec2 position, GameObject* parent = nullptr,
                                        Scene* scene = nullptr);

}  // namespace rf
