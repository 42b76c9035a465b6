#pragma once
// Trigonometry of the simulation, the same to the bit on every IEEE CPU.
//
// The C library's sin, cos and atan2 differ between ports (and between the
// desktop's and a phone's), and a run that turns one object a bit further
// on one machine plays out differently from there on. These use only + - *
// / on doubles (and float <-> double conversions), which IEEE defines to the
// bit, so a replay or a record checked on another machine gives the same
// state. The whole build is compiled with -ffp-contract=off, so no
// compiler fuses a * b + c into one rounding on one CPU and not another.
//
// Accuracy: the work is done in double and rounded once to float at the
// end, so a float result is within one unit in the last place of the true
// value (the unit test measures the largest difference to the C library).
//
// What only shows or sounds (drawing, the mixer, the menus) may keep the
// C library; anything that moves, aims or spawns uses these.
namespace rf::exact {
namespace detail {

// pi/2 split in three: the first two have 33 significant bits, so k * part
// is exact for |k| < 2^20 (angles up to about 800 000 radians).
constexpr double kPio2Hi = 0x1.921fb544p+0;
constexpr double kPio2Mid = 0x1.0b4611a6p-34;
constexpr double kPio2Lo = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSixthPi = 0.5235987755982989;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTanTwelfthPi = 0.2679491924311227;

constexpr double InvFactorial(int n) {
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return 1.0 / f;
}

// Sine and cosine of r, |r| <= pi/4: Taylor series, the first dropped term
// is below 1e-19 of the result.
inline double SinKernel(double r) {
  double r2 = r * r;
  double p = InvFactorial(17);
  p = p * r2 - InvFactorial(15);
  p = p * r2 + InvFactorial(13);
  p = p * r2 - InvFactorial(11);
  p = p * r2 + InvFactorial(9);
  p = p * r2 - InvFactorial(7);
  p = p * r2 + InvFactorial(5);
  p = p * r2 - InvFactorial(3);
  return r + r * (r2 * p);
}

inline double CosKernel(double r) {
  double r2 = r * r;
  double p = -InvFactorial(18);
  p = p * r2 + InvFactorial(16);
  p = p * r2 - InvFactorial(14);
  p = p * r2 + InvFactorial(12);
  p = p * r2 - InvFactorial(10);
  p = p * r2 + InvFactorial(8);
  p = p * r2 - InvFactorial(6);
  p = p * r2 + InvFactorial(4);
  return 1.0 - 0.5 * r2 + r2 * (r2 * p);
}

// atan(t) for |t| <= tan(pi/12): the series to t^27.
inline double AtanKernel(double t) {
  double t2 = t * t;
  double p = 0;
  for (int k = 13; k >= 1; --k) p = p * t2 + (k % 2 ? -1.0 : 1.0) / (2 * k + 1);
  return t + t * (t2 * p);
}

// atan(a) for 0 <= a <= 1.
inline double AtanUnit(double a) {
  if (a <= kTanTwelfthPi) return AtanKernel(a);
  // atan(a) = pi/6 + atan((a*sqrt3 - 1) / (a + sqrt3)), the argument then
  // within tan(pi/12).
  return kSixthPi + AtanKernel((a * kSqrt3 - 1.0) / (a + kSqrt3));
}

}  // namespace detail

// Sine and cosine of x radians.
inline void SinCos(double x, double& s, double& c) {
  if (!(x - x == 0)) {  // infinite or NaN
    s = c = x - x;
    return;
  }
  if (x == 0) {  // keeps the sign of a zero, as the C library does
    s = x;
    c = 1;
    return;
  }
  // The nearest multiple k of pi/2 (k = 0 beyond any angle the game turns,
  // which keeps the result defined), and r = x - k pi/2 in [-pi/4, pi/4].
  double kd = x * detail::kTwoOverPi;
  if (!(kd < 0x1p62 && kd > -0x1p62)) kd = 0;
  kd = kd < 0 ? -static_cast<double>(static_cast<long long>(0.5 - kd))
              : static_cast<double>(static_cast<long long>(kd + 0.5));
  double r = x - kd * detail::kPio2Hi;
  r -= kd * detail::kPio2Mid;
  r -= kd * detail::kPio2Lo;
  double sr = detail::SinKernel(r), cr = detail::CosKernel(r);
  switch (static_cast<long long>(kd) & 3) {
    case 0:
      s = sr;
      c = cr;
      break;
    case 1:
      s = cr;
      c = -sr;
      break;
    case 2:
      s = -sr;
      c = -cr;
      break;
    default:
      s = -cr;
      c = sr;
      break;
  }
}

inline void SinCos(float x, float& s, float& c) {
  double sd, cd;
  SinCos(static_cast<double>(x), sd, cd);
  s = static_cast<float>(sd);
  c = static_cast<float>(cd);
}

inline double Sin(double x) {
  double s, c;
  SinCos(x, s, c);
  return s;
}
inline double Cos(double x) {
  double s, c;
  SinCos(x, s, c);
  return c;
}
inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }

// Angle of (x, y) in radians, in [-pi, pi], with the C library's signs for
// zeros and infinities.
inline double Atan2(double y, double x) {
  if (y != y || x != x) return x + y;
  bool yNeg = y < 0 || (y == 0 && 1 / y < 0);
  bool xNeg = x < 0 || (x == 0 && 1 / x < 0);
  double ay = yNeg ? -y : y, ax = xNeg ? -x : x;
  double r;
  if (ay == 0) {
    r = xNeg ? detail::kPi : 0;
  } else if (ax == ay) {  // the diagonals, infinite or not
    r = detail::kPi / 4;
    if (xNeg) r = detail::kPi - r;
  } else {
    r = ay > ax ? detail::kHalfPi - detail::AtanUnit(ax / ay) : detail::AtanUnit(ay / ax);
    if (xNeg) r = detail::kPi - r;
  }
  return yNeg ? -r : r;
}
inline float Atan2(float y, float x) {
  return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace rf::exact
