#pragma once
// Items in the order they were added, each removed in constant time: an item
// keeps its place in the list (one more than its index, 0 when absent) in a
// field of its own that the list is told about. A removal leaves a hole
// (nullptr) that walks skip; Compact closes the holes, outside any walk.
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class PlacedList {
 public:
  using Place = uint32_t& (*)(T&);
  explicit PlacedList(Place place) : place_(place) {}

  void Add(T* x) {
    items_.push_back(x);
    place_(*x) = static_cast<uint32_t>(items_.size());
  }
  void Remove(T* x) {
    uint32_t& at = place_(*x);
    if (!at) return;
    items_[at - 1] = nullptr;
    at = 0;
    ++holes_;
  }
  bool Contains(T* x) const { return place_(*x) != 0; }
  void Compact() {
    if (!holes_) return;
    size_t w = 0;
    for (T* x : items_)
      if (x) {
        items_[w++] = x;
        place_(*x) = static_cast<uint32_t>(w);
      }
    items_.resize(w);
    holes_ = 0;
  }
  size_t size() const { return items_.size(); }
  T* operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  Place place_;
  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace engine
