/*
 * Checks the per-address limiter with times passed in, so no test has to sleep.
 */
#include "records/rate_limiter.h"

#include <gtest/gtest.h>

namespace {

TEST(RateLimiterTest, AllowsABurstThenTheRatePerAddress) {
  records::RateLimiter limiter(2, 3);  // 2 a second, 3 at once
  auto t = records::RateLimiter::Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", t)) << i;
  EXPECT_FALSE(limiter.Allow("a", t));
  EXPECT_TRUE(limiter.Allow("b", t)) << "each address has its own bucket";
  // At 2 a second, 400 ms earns 0.8 of a request, too little; 600 ms earns 1.2, enough for one.
  EXPECT_FALSE(limiter.Allow("a", t + std::chrono::milliseconds(400)));
  EXPECT_TRUE(limiter.Allow("a", t + std::chrono::milliseconds(600)));
}

TEST(RateLimiterTest, RateZeroIsNoLimit) {
  records::RateLimiter limiter(0, 1);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(limiter.Allow("a"));
}

}  // namespace
