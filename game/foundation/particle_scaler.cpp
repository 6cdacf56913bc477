#include "game/foundation/particle_scaler.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(ParticleScaler);

void ParticleScaler::Update() {
  if (particleScale == prevScale || particleScale <= 0) return;
  if (alsoScaleGameobject) transform().localScale = {particleScale, particleScale, particleScale};
  // the engine draws no trails, so the object's own scale is all there is to keep in step
  prevScale = particleScale;
}

}  // namespace game
