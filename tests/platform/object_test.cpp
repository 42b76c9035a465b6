// Casts between component classes: ComponentCast answers as dynamic_cast
// does, for many classes (more than its table first holds), through a second
// base (a pointer that moves) and for casts that fail.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace rf {
namespace {

struct Marked {
  virtual ~Marked() = default;
  int mark = 7;
};
class Shared : public Component {
 public:
  std::string_view TypeName() const override { return "Shared"; }
};
// Even classes come from Shared, odd ones also carry Marked (a second base,
// so the cast to it moves the pointer).
template <int N> class Kind : public Shared {
 public:
  std::string_view TypeName() const override { return "Kind"; }
};
template <int N>
  requires(N % 2 == 1)
class Kind<N> : public Component, public Marked {
 public:
  std::string_view TypeName() const override { return "Kind"; }
};

template <int... N> std::vector<std::unique_ptr<Component>> MakeAll(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Component>> out;
  (out.push_back(std::make_unique<Kind<N>>()), ...);
  return out;
}

TEST(ComponentCast, AnswersAsDynamicCastForManyClasses) {
  auto all = MakeAll(std::make_integer_sequence<int, 41>{});
  for (int round = 0; round < 2; ++round)  // the first round finds the ways, the second reads them
    for (auto& c : all) {
      EXPECT_EQ(ComponentCast<Shared>(c.get()), dynamic_cast<Shared*>(c.get()));
      EXPECT_EQ(ComponentCast<Marked>(c.get()), dynamic_cast<Marked*>(c.get()));
      EXPECT_EQ(ComponentCast<Kind<40>>(c.get()), dynamic_cast<Kind<40>*>(c.get()));
      if (Marked* m = ComponentCast<Marked>(c.get())) EXPECT_EQ(m->mark, 7);
    }
  EXPECT_EQ(ComponentCast<Shared>(nullptr), nullptr);
}

}  // namespace
}  // namespace rf
