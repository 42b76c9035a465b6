/*
 * Mixes values byte by byte into one running number, so the order of the Add calls matters as much
 * as the values.
 */
#pragma once
// A running 64-bit FNV-1a hash of a simulation's state.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/vec2.h"

namespace rf {

class StateHasher {
 public:
  void Bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ULL;
    }
  }
  void Add(uint64_t v) { Bytes(&v, sizeof v); }
  void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Add(bool v) { Add(static_cast<uint64_t>(v)); }
  void Add(float v) {
    if (v == 0) v = 0;  // -0 and +0 hash alike
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<uint64_t>(bits));
  }
  // Narrowed first, so doubles that round to the same float hash alike.
  void Add(double v) { Add(static_cast<float>(v)); }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(std::string_view s) {
    // With the length first, "ab" then "c" feeds in different bytes than "a" then "bc".
    Add(static_cast<uint64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ULL;
};

}  // namespace rf
