/*
 * Turns linear progress into eased progress with one closed formula per curve. EaseValue settles
 * both ends first, so the formulas see only progress strictly between 0 and 1. The InOut curves
 * join a doubled-speed In half to an Out half at 0.5. Nothing is stored between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
// The larger constant makes up for InOutBack halving its curve: both InBack and InOutBack dip to
// about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kTwoPi = 2 * 3.14159265358979f;

// Four parabolas that meet at 1. The first gets there at t = 1/2.75, as 7.5625 / 2.75² = 1; the
// next ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Float parameters keep calls such as Pow(2, x) in float; std::pow with an int argument would
// compute in double.
float Pow(float b, float e) { return std::pow(b, e); }

}  // namespace

float EaseValue(Ease ease, float t) {
  // Exact ends matter: InExpo at 0 would give 2^-10, about 0.001. The range also keeps the square
  // roots of the Circ curves real.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - Pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - Pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart: return Pow(t, 4);
    case Ease::OutQuart: return 1 - Pow(1 - t, 4);
    case Ease::InOutQuart: return t < 0.5f ? 8 * Pow(t, 4) : 1 - Pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint: return Pow(t, 5);
    case Ease::OutQuint: return 1 - Pow(1 - t, 5);
    case Ease::InOutQuint: return t < 0.5f ? 16 * Pow(t, 5) : 1 - Pow(-2 * t + 2, 5) / 2;
    case Ease::InExpo: return Pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - Pow(2, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? Pow(2, 20 * t - 10) / 2 : (2 - Pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -Pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kTwoPi / 3);
    case Ease::OutElastic: return Pow(2, -10 * t) * std::sin((t * 10 - 0.75f) * kTwoPi / 3) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(Pow(2, 20 * t - 10) * std::sin((20 * t - 11.125f) * kTwoPi / 4.5f)) / 2
                      : (Pow(2, -20 * t + 10) * std::sin((20 * t - 11.125f) * kTwoPi / 4.5f)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace engine
