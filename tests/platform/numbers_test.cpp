// Rounding to a number of decimals: exact halves go to the even neighbour.
#include "platform/numbers.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(Rounding, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    float in;
    int decimals;
    float out;
  };
  const Case cases[] = {
      {1.0625f, 3, 1.062f}, {1.0635f, 3, 1.064f},    {2.5f, 0, 2.0f},          {3.5f, 0, 4.0f}, {2.675f, 2, 2.68f},
      {1.0626f, 3, 1.063f}, {-1.0625f, 3, -1.062f},  {9.9995f, 3, 10.0f},      {0.5f, 0, 0.0f}, {0.6f, 0, 1.0f},
      {0.0004f, 3, 0.0f},   {123.456f, 3, 123.456f}, {1.05f * 3.0f, 3, 3.15f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(RoundHalfEven(c.in, c.decimals), c.out) << c.in << " to " << c.decimals;
}

}  // namespace
}  // namespace rf
