#pragma once
// Puts its object's sprite or skeleton on a sorting layer and order when it first updates.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class SortingLayer : public engine::Component {
  PINFOLD_TYPE(SortingLayer)
 public:
  // scene data
  std::string sortingLayerName;
  int sortingOrder = 0;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("sortingLayerName", &SortingLayer::sortingLayerName);
    f.Field("sortingOrder", &SortingLayer::sortingOrder);
  }

  void Start() override;
};

}  // namespace game
