/*
 * Picks an index by taking weights off a random share of their total: with weights 1 and 3, a
 * share of 2.5 gives index 1.
 */
#include "game/foundation/extensions/prob_calculate.h"

#include "engine/base/random.h"

namespace game::DP::Tools::ProbCalculate {

int Choose(std::span<const float> weights) {
  float total = 0;
  for (float w : weights) total += w;
  float r = total * engine::Random::Value();
  for (size_t i = 0; i < weights.size(); ++i) {
    if (r < weights[i]) return static_cast<int>(i);
    r -= weights[i];
  }
  return static_cast<int>(weights.size()) - 1;
}

}  // namespace game::DP::Tools::ProbCalculate
