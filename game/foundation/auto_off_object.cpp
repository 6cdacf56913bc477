/*
 * Each enable starts a routine that waits timeToLive seconds and then deactivates the component's
 * own scene object.
 */
#include "game/foundation/auto_off_object.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace game {

PINFOLD_COMPONENT(AutoOffObject);

void AutoOffObject::OnEnable() { StartRoutine(IEOff()); }

engine::Routine AutoOffObject::IEOff() {
  co_await engine::WaitForSeconds{timeToLive};
  gameObject().SetActive(false);
}

}  // namespace game
