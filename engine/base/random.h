#pragma once
// The one random source of the game. Seeded, so headless runs repeat bit for
// bit; tests and verification reseed it.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint32_t seed) { Generator().seed(seed); }
  // An integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Generator());
  }
  // A float in [min, max].
  static float Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Generator());
  }
  // A float in [0, 1].
  static float Value() { return Range(0.0f, 1.0f); }
  static std::mt19937& Generator() {
    static std::mt19937 g(20261223u);
    return g;
  }
};

}  // namespace engine
