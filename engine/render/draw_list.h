#pragma once
// The drawables that are listed (enabled), per runtime. Used by the render system.
#include <vector>

#include "engine/render/drawable.h"

namespace engine {

class DrawList {
 public:
  static std::vector<WorldDrawable*>& World();
  static std::vector<ScreenDrawable*>& Screen();
  // The listed drawables of one runtime.
  static void Collect(Runtime* runtime, std::vector<WorldDrawable*>& world,
                      std::vector<ScreenDrawable*>& screen);

  template <class D>
  static void Add(std::vector<D*>& list, D* d);
  template <class D>
  static void Remove(std::vector<D*>& list, D* d);
};

}  // namespace engine
