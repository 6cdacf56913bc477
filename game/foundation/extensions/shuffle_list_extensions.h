#pragma once
// Random picks from lists, drawn from the game's one seeded random source.
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/random.h"

namespace game {

namespace ShuffleListExtensions {

// Fisher-Yates, from the last index down.
template <class T, class A>
void Shuffle(std::vector<T, A>& list) {
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
    int j = engine::Random::Range(0, i + 1);
    using std::swap;
    swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}

// A uniform element; std::out_of_range for an empty list.
template <class T, class A>
T& RandomItem(std::vector<T, A>& list) {
  if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
template <class T, class A>
const T& RandomItem(const std::vector<T, A>& list) {
  if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Removes and returns a uniform element; std::out_of_range for an empty list.
template <class T, class A>
T RemoveRandom(std::vector<T, A>& list) {
  if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
  auto at = list.begin() + engine::Random::Range(0, static_cast<int>(list.size()));
  T item = std::move(*at);
  list.erase(at);
  return item;
}

}  // namespace ShuffleListExtensions

namespace RandomList {

// A uniform element; an empty list raises the list's own index error.
template <class T, class A>
const T& RandomElement(const std::vector<T, A>& list) {
  return list.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size()))));
}

}  // namespace RandomList

}  // namespace game
