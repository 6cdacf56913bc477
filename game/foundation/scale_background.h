#pragma once
// Stretches a backdrop sprite to fill the main camera's view when it first updates.
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class ScaleBackground : public engine::Component {
  PINFOLD_TYPE(ScaleBackground)
 public:
  // scene data
  engine::Vec3 temScale;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("temScale", &ScaleBackground::temScale);
  }

  void Start() override;
};

}  // namespace game
