/*
 * Joins an effector to the current runtime's physics system while it is enabled and takes it out
 * when disabled; without a runtime enabling does nothing.
 */
#include "engine/physics/effector2d.h"

#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace engine {

void Effector2D::OnEnable() {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  PhysicsSystem::Of(*rt).Add(this);
}

void Effector2D::OnDisable() {
  if (system_) system_->Remove(this);
}

PINFOLD_COMPONENT(PlatformEffector2D);
PINFOLD_COMPONENT(SurfaceEffector2D);
PINFOLD_COMPONENT(PointEffector2D);

}  // namespace engine
