#pragma once
// Finding a screen's objects and widgets by their paths of names below the
// screen's root object, noting every one that is missing or is not the
// widget it should be, then failing once with all of them: a ContentError
// naming the template's file, the field and the path of each.
#include <string>
#include <vector>

#include "platform/content_value.h"
#include "platform/object.h"
#include "platform/templates.h"

namespace rf {

class WidgetFinder {
 public:
  // `templateName` names the template the screen was made from; its file goes into the messages.
  WidgetFinder(GameObject& root, const std::string& templateName) : root_(root), where_(templateName) {
    if (Templates::Exists(templateName))
      if (const Template& t = Templates::Get(templateName); !t.where.empty()) where_ = t.where;
  }

  // The object at `path` below the root, for the tuning value (or part) `field`.
  GameObject* Object(const char* field, const std::string& path) {
    GameObject* o = path.empty() ? nullptr : root_.Find(path);
    if (!o) Problem(std::string(field) + ": no object \"" + path + "\" below \"" + root_.name() + "\"");
    return o;
  }
  // The widget W on the object at `path`.
  template <class W>
  W* Widget(const char* field, const std::string& path) {
    GameObject* o = Object(field, path);
    if (!o) return nullptr;
    W* w = o->GetComponent<W>();
    if (!w) Problem(std::string(field) + ": \"" + path + "\" has no " + std::string(W::kTypeName));
    return w;
  }
  // The component C on the root itself.
  template <class C>
  C* OnRoot() {
    C* c = root_.GetComponent<C>();
    if (!c) Problem("components: \"" + root_.name() + "\" has no " + std::string(C::kTypeName));
    return c;
  }
  // A template that copies are made from.
  void TemplateNamed(const char* field, const std::string& name) {
    if (!Templates::Exists(name)) Problem(std::string(field) + ": no template \"" + name + "\"");
  }
  // Any other problem, said after the file's name.
  void Problem(const std::string& what) { problems_.push_back(where_ + ": " + what); }
  bool ok() const { return problems_.empty(); }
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
