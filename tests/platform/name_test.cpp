// Kept names: one text for the whole program, found again by its text, and
// copied (as every copy of a template copies its names) without allocating.
#include "platform/name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/allocation_counter/allocation_counter.h"

namespace rf {
namespace {

TEST(Name, OneTextIsKeptOnceAndCopiesAllocateNothing) {
  Name a("Memoricall Item Holder");
  Name b(std::string("Memoricall") + " Item Holder");
  EXPECT_EQ(a, b);
  EXPECT_EQ(&a.str(), &b.str()) << "the same kept text";
  EXPECT_EQ(a, std::string_view("Memoricall Item Holder"));
  EXPECT_FALSE(a == Name("Weapon Holder Item"));
  EXPECT_TRUE(Name().empty());
  EXPECT_TRUE(Name("").empty());

  std::vector<Name> copies(64);
  testing_alloc::AllocationCounter::Start();
  for (Name& c : copies) c = a;
  Name again("Memoricall Item Holder");  // found, not added
  long long made = testing_alloc::AllocationCounter::Stop();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(again, copies.back());
}

}  // namespace
}  // namespace rf
