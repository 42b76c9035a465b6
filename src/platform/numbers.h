#pragma once
// Rounding as the game's stats need it.
namespace rf {

// Rounds `value` to `decimals` places, an exact half going to the even
// neighbour (1.0625 -> 1.062, 1.0635 -> 1.064).
//
// A float holds a binary fraction, so "exact half" is judged on the value's
// shortest decimal form: the digits that print back to the same float. That
// is the number a designer typed or a player sees (2.675f is 2.675, a half,
// and goes to 2.68), not the binary value just under it.
float RoundHalfEven(float value, int decimals);
double RoundHalfEven(double value, int decimals);

}  // namespace rf
