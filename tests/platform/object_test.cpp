// Casting components by their remembered way: the same answers as
// dynamic_cast for every class, the first time and from the table, also
// once the table has grown past its first size.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine.h"

namespace rf {
namespace {

class Marked : public Component {
  RF_COMPONENT(Marked)
 public:
  int mark = 0;
};

// Kinds of components: the odd ones are Marked (behind a second base, so the
// way to Marked is not at offset 0), the even ones are not.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};
template <int N> class Plain : public Component {
  RF_COMPONENT(Plain)
};
template <int N> class Tagged : public Padding, public Marked {
  RF_COMPONENT(Tagged)
};
template <int N> using Kind = std::conditional_t<N % 2 == 1, Tagged<N>, Plain<N>>;

template <int... N>
std::vector<Component*> AddKinds(GameObject* o, std::integer_sequence<int, N...>) {
  return {o->AddComponent<Kind<N>>()...};
}

TEST(ComponentCast, AnswersLikeDynamicCastForEveryClassAsTheTableGrows) {
  Engine engine;
  GameObject* o = engine.activeScene().CreateObject("kinds");
  std::vector<Component*> kinds = AddKinds(o, std::make_integer_sequence<int, 40>());
  for (int round = 0; round < 2; ++round) {  // first from dynamic_cast, then from the table
    for (size_t i = 0; i < kinds.size(); ++i) {
      Component* c = kinds[i];
      EXPECT_EQ(ComponentCast<Marked>(c), dynamic_cast<Marked*>(c)) << "kind " << i << " round " << round;
      EXPECT_EQ(ComponentCast<Marked>(c) != nullptr, i % 2 == 1) << "kind " << i;
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  }
  EXPECT_EQ(ComponentCast<Marked>(nullptr), nullptr);
  // GetComponent goes through the same casts: the first Marked one.
  EXPECT_EQ(o->GetComponent<Marked>(), dynamic_cast<Marked*>(kinds[1]));
  EXPECT_EQ(o->GetComponents<Marked>().size(), 20u);
}

}  // namespace
}  // namespace rf
