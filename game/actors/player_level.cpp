/*
 * Pairs the hero's intro and story animations with its movement. PlayerAnimation::Event calls back
 * into it: the stun event stops the walk begun in PlayIntroPart01, and the end of one story part
 * starts the next or returns to idle.
 */
#include "game/actors/player_level.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"

namespace game {

namespace {
// Folds two lookups into one pointer, null if either the hero or its animation is missing.
PlayerAnimation* AnimOf(const engine::Ref<Player>& player) {
  Player* p = player.Get();
  return p ? p->playerAnimation.Get() : nullptr;
}
}  // namespace

void PlayerLevel::Awake() { player = GetComponent<Player>(); }

void PlayerLevel::PlayIntroPart01() {
  if (PlayerAnimation* a = AnimOf(player)) a->PlayIntroPart01();
  if (Player* p = player.Get()) p->StartMove(1, DIRECTION::Right);
}

void PlayerLevel::IntroPart01Stun() {
  if (Player* p = player.Get()) p->StopMove();
}

// The intro controller lives with the story code; it is reached by its registered name.
void PlayerLevel::IntroPart01End() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return;
  for (engine::SceneObject* o : rt->LiveObjects(true))
    for (const auto& c : o->Components())
      if (std::string_view(c->TypeName()) == "UIIntroPart01") {
        // The first match ends the search, so a second controller would not be called.
        engine::CallMethodByName(*c, "Init");
        return;
      }
  engine::Log::Warn(Component::Describe() + ": no intro panel (UIIntroPart01) to open");
}

void PlayerLevel::PlayIntroPart02() {
  if (PlayerAnimation* a = AnimOf(player)) a->PlayIntroPart02();
  StartRoutine(IEIntroPart02Run());
}

engine::Routine PlayerLevel::IEIntroPart02Run() {
  // Delays the run until 1.3 seconds into the animation; the hero is looked up only afterwards, as
  // it may be gone.
  co_await engine::WaitForSeconds{1.3};
  if (Player* p = player.Get()) p->StartMove(3, DIRECTION::Right);
}

void PlayerLevel::PlayStory01Part01() {
  if (PlayerAnimation* a = AnimOf(player)) a->PlayStory0Part01();
}

void PlayerLevel::Story01Part01End() {
  if (PlayerAnimation* a = AnimOf(player)) a->PlayStory0Part02();
}

void PlayerLevel::Story01Part02End() {
  if (PlayerAnimation* a = AnimOf(player)) a->PlayIdle();
}

PINFOLD_COMPONENT(PlayerLevel);

}  // namespace game
