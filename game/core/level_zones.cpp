/*
 * Turns a body entering a trigger into a one-time level event: the shared Enter filters the
 * visitor, then each zone type fires its own GameController hook.
 */
#include "game/core/level_zones.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_controller.h"

namespace game {

void LevelZone::OnTriggerEnter2D(engine::Collider2D* other) {
  Enter(other ? &other->gameObject() : nullptr);
}

void LevelZone::Enter(engine::SceneObject* other) {
  // A refused entry leaves isDone unset, so a later one can still count.
  if (!other || isDone || other->tag != playerTag || !Accepts()) return;
  // Set before the handlers run, so an entry they cause cannot fire the zone again.
  isDone = true;
  FireHook();
  onTriggerEvent.Invoke();
}

// No completion once the level is lost, even if the body slides in.
bool LevelCompleted::Accepts() const {
  GameController* gc = GameController::Instance();
  // Without a controller the entry is accepted.
  return !(gc && gc->GetGameState() == GameState::Lose);
}
void LevelCompleted::FireHook() { GameController::LevelCompleted.Fire(); }

void LevelDone::FireHook() { GameController::LevelDone.Fire(); }

void EndPart1::FireHook() {
  engine::Log::Info("END PART COLLISION");
  GameController::EndPart1.Fire();
}

PINFOLD_COMPONENT(LevelCompleted);
PINFOLD_COMPONENT(LevelDone);
PINFOLD_COMPONENT(EndPart1);

}  // namespace game
