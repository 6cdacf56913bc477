#pragma once
// Keeps an effect's size in step with a scale value set from code or scene data.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class ParticleScaler : public engine::Component {
  PINFOLD_TYPE(ParticleScaler)
 public:
  // scene data
  float particleScale = 1;
  bool alsoScaleGameobject = true;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("particleScale", &ParticleScaler::particleScale);
    f.Field("alsoScaleGameobject", &ParticleScaler::alsoScaleGameobject);
    f.Field("prevScale", &ParticleScaler::prevScale);
  }

  // the scale last applied
  float prevScale = 1;

  void Update() override;
};

}  // namespace game
