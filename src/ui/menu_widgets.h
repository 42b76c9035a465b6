#pragma once
// Finding a screen's widgets by their paths below the screen's root object,
// noting every one that is missing or is not the widget it should be, and
// then failing once with all of them: a ContentError naming the template's
// file and each field and path.
#include <string>
#include <vector>

#include "platform/content_value.h"
#include "platform/object.h"
#include "platform/templates.h"

namespace rf {

class MenuWidgets {
 public:
  // `templateName` names the template the screen was made from; its file goes into the messages.
  MenuWidgets(GameObject& root, const char* templateName) : root_(root) {
    where_ = templateName;
    if (Templates::Exists(templateName)) {
      const Template& t = Templates::Get(templateName);
      if (!t.where.empty()) where_ = t.where;
    }
  }

  // The object at `path` below the root, for the tuning value `field`.
  GameObject* Object(const char* field, const std::string& path) {
    GameObject* o = path.empty() ? nullptr : root_.Find(path);
    if (!o) problems_.push_back(where_ + ": " + field + ": no object \"" + path + "\" below \"" + root_.name() + "\"");
    return o;
  }
  // The widget W on the object at `path`.
  template <class W>
  W* Widget(const char* field, const std::string& path) {
    GameObject* o = Object(field, path);
    if (!o) return nullptr;
    W* w = o->GetComponent<W>();
    if (!w) problems_.push_back(where_ + ": " + field + ": \"" + path + "\" has no " + std::string(W::kTypeName));
    return w;
  }
  // A template that copies are made from.
  void TemplateNamed(const char* field, const std::string& name) {
    if (!Templates::Exists(name)) problems_.push_back(where_ + ": " + field + ": no template \"" + name + "\"");
  }
  // Throws ContentError listing every problem found (nothing when there is none).
  void ThrowIfMissing() const {
    if (problems_.empty()) return;
    std::string message;
    for (const auto& p : problems_) message += (message.empty() ? "" : "\n") + p;
    throw ContentError(message);
  }

 private:
  GameObject& root_;
  std::string where_;
  std::vector<std::string> problems_;
};

}  // namespace rf
