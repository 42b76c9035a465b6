/*
 * Bridges templates and power components: one function copies a template's tuning into an existing
 * component, the other makes a whole object from a template with its own rotation.
 */
#include "player/power_template.h"

#include <string>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace rf {

bool ReadTemplateComponent(std::string_view templateName, Component& into) {
  if (templateName.empty() || !Templates::Exists(templateName)) {
    log::Warning("no template \"" + std::string(templateName) + "\" for " + std::string(into.TypeName()) +
                 "; its defaults are used");
    return false;
  }
  const Template& t = Templates::Get(templateName);
  const auto& d = t.description;
  // The first entry of the matching type wins and ends the search; later entries of that type are
  // not read.
  if (d["components"].IsList()) {
    const auto& comps = d["components"];
    for (size_t i = 0; i < comps.size(); ++i) {
      const auto& c = comps[i];
      if (!c["type"].IsString() || c["type"].AsString() != into.TypeName()) continue;
      // Works on a copy, so removing the two keys that describe the entry itself leaves the
      // template unchanged.
      Content::Value body = c;
      body.Erase("type");
      body.Erase("enabled");
      // Names the entry for error messages, in the form "Dash Wave: components[1] (type)" when the
      // template has no recorded location.
      std::string where = (t.where.empty() ? t.name : t.where) + ": components[" + std::to_string(i) + "] (" +
                          std::string(into.TypeName()) + ")";
      Tuner reader = Tuner::Reader(body, where);
      into.Tune(reader);
      reader.Finish();
      reader.ThrowIfFailed();
      return true;
    }
  }
  log::Warning("template \"" + std::string(templateName) + "\" has no " + std::string(into.TypeName()) +
               " component; its defaults are used");
  return false;
}

GameObject* InstantiateTurnedAsTemplate(std::string_view templateName, Vec2 position, GameObject* parent,
                                        Scene* scene) {
  if (templateName.empty()) return nullptr;
  const Template& t = Templates::Get(templateName);
  return Templates::Instantiate(t, position, Templates::RootRotation(t), parent, scene);
}

}  // namespace rf
