#pragma once
// A weighted random choice.
#include <initializer_list>
#include <span>

namespace game::DP::Tools::ProbCalculate {

// An index drawn with probability proportional to its weight (a zero weight is
// never drawn); the last index when the walk finds none, -1 for no weights.
int Choose(std::span<const float> weights);
inline int Choose(std::initializer_list<float> weights) {
  return Choose(std::span<const float>(weights.begin(), weights.size()));
}

}  // namespace game::DP::Tools::ProbCalculate
