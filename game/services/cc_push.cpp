/*
 * Publishes the first instance to awaken as the current one until that instance is destroyed.
 */
#include "game/services/cc_push.h"

#include "engine/scene/registry.h"

namespace game {

void CC_Push::Awake() {
  if (!current) current = this;
}
void CC_Push::OnDestroy() {
  if (current == this) current = nullptr;
}

PINFOLD_COMPONENT(CC_Push);

}  // namespace game
