#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rf {
namespace {

// Rounds the decimal text of a finite number (as printed by to_chars in
// scientific form) to `decimals` places, half to even, and parses it back.
template <class F>
F RoundDecimalText(F value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 15) return value;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string text(buf, res.ptr);
  // text: [-]d[.ddd]e[+-]xx
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  // value = 0.digits * 10^(exponent+1); keep (exponent + 1 + decimals) digits.
  int keep = exponent + 1 + decimals;
  if (keep < 0) return negative ? -F(0) : F(0);
  if (keep >= static_cast<int>(digits.size())) return value;
  std::string kept = digits.substr(0, keep);
  char first = digits[keep];
  bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
  bool roundUp = first > '5' || (first == '5' && restNonZero);
  if (first == '5' && !restNonZero) {
    int last = kept.empty() ? 0 : kept.back() - '0';
    roundUp = last % 2 == 1;
  }
  if (kept.empty()) kept.assign(1, '0');
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      ++exponent;
    } else
      ++kept[i];
  }
  // Rebuild as kept * 10^(exponent + 1 - keep_digits_original).
  int scale = exponent + 1 - static_cast<int>(kept.size());
  if (keep == 0 && roundUp) scale = -decimals;  // "0" became "1" at the last kept place
  std::string out = (negative ? "-" : "") + kept + "e" + std::to_string(scale);
  F parsed{};
  std::from_chars(out.data(), out.data() + out.size(), parsed);
  return parsed;
}

}  // namespace

float RoundHalfEven(float value, int decimals) { return RoundDecimalText<float>(value, decimals); }
double RoundHalfEven(double value, int decimals) { return RoundDecimalText<double>(value, decimals); }

}  // namespace rf
