// A token bucket per client address: `rate` requests a second on average,
// bursts of up to `burst`. Rate 0 turns the limit off.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace records {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}
  // Takes one token for `address`; false when its bucket is empty.
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point last;
  };
  double rate_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};

}  // namespace records
