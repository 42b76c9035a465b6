#pragma once
// Components with some of the per-frame hooks (declared in the class or
// inherited, public or not, or a class that names itself without the macro)
// that write each call into a journal ("<id>.Update", ...): for the pass masks
// and for the passes a scene runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace rf::testing_passes {

inline std::vector<std::string> journal;

class Named : public Component {
  RF_COMPONENT(Named)
 public:
  std::string id;
  void Set(std::string i) { id = std::move(i); }
};

class Updates : public Named {
  RF_COMPONENT(Updates)
 public:
  void Update() override { journal.push_back(id + ".Update"); }
};

// Gets Update from its base without declaring it.
class InheritsUpdate : public Updates {
  RF_COMPONENT(InheritsUpdate)
};

class LateOnly : public Named {
  RF_COMPONENT(LateOnly)
 public:
  void LateUpdate() override { journal.push_back(id + ".Late"); }
};

class AllThree : public Named {
  RF_COMPONENT(AllThree)
 public:
  void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".Late"); }
};

// Hooks kept out of the public interface.
class PrivateFixed : public Named {
  RF_COMPONENT(PrivateFixed)

 private:
  void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
};

class BelowPrivateFixed : public PrivateFixed {
  RF_COMPONENT(BelowPrivateFixed)
};

class ProtectedLate : public Named {
  RF_COMPONENT(ProtectedLate)

 protected:
  void LateUpdate() override { journal.push_back(id + ".Late"); }
};

class BelowProtectedLate : public ProtectedLate {
  RF_COMPONENT(BelowProtectedLate)
};

// A class that names itself without the macro: every pass, to be safe.
class HandNamed : public Component {
 public:
  std::string_view TypeName() const override { return "HandNamed"; }
  void Update() override { journal.push_back("hand.Update"); }
};

}  // namespace rf::testing_passes
