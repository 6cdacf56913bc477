// Level08: the first fire. The level opens on its final view with the hero
// already running at the gate; the third pin starts the extinguisher, whose
// spray has put the fire out a moment and a half later.
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_camera.h"
#include "game/core/game_controller.h"
#include "game/items/liquids/fire_extinguisher.h"
#include "game/items/liquids/fire_item.h"
#include "game/levels/level_script.h"
#include "game/progress/game_managers.h"

namespace game {

class Level08 : public LevelScript {
  PINFOLD_TYPE(Level08)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "fireItem", &Level08::fireItem);
    Need(f, "fireExtinguisher", &Level08::fireExtinguisher);
  }

  engine::Ref<FireItem> fireItem;
  engine::Ref<FireExtinguisher> fireExtinguisher;

  // No glide and no zoom: the camera starts where the intro would end and the
  // hero runs from the first frame.
  void StartGame() override {
    BuildRules();
    GameManagers* gm = GameManagers::Instance();
    if (gm) gm->PlayInGameMusic();
    GameCamera* camera = GameCamera::Instance();
    if (camera) {
      engine::SceneObject* target = cameraTransformTarget.Get();
      camera->SetPosition(target ? &target->transform : nullptr);
      camera->Zoom(cameraZoomOut, 0, 0);
    }
    GameController* gc = GameController::Instance();
    if (gc) {
      engine::SceneObject* start = playerStartPosition.Get();
      engine::Vec3 p = start ? start->transform.Position() : engine::Vec3{};
      gc->PlayerSpawn(engine::Vec2{p.x, p.y});
      gc->SetHeroSkins();
      gc->SetSkinHero(isPlayerFaceMaskSkin);
      player = gc->player;
    }
    if (Player* p = player.Get()) {
      p->SetCheckOnGround(isPlayerCheckOnGround);
      if (isPlayerRunStartGame) {
        if (p->playerAnimation) p->playerAnimation->PlayRun();
        p->StartMove(playerRunSpeed, startRunDirection);
      } else if (p->playerAnimation) {
        p->playerAnimation->PlayIdle();
      }
    }
    StartRoutine(IEStartGame());
    if (gc && !(gm && gm->IsGameHint())) gc->SetButtonHintActive(true);
  }

 protected:
  void Rules() override {
    When(Done(2)).Once()
        .Call(fireExtinguisher, &FireExtinguisher::Attack, 0)
        .Wait(1.5f)
        .Do([](LevelScript& s) {
          if (FireItem* fire = static_cast<Level08&>(s).fireItem.Get()) fire->gameObject().SetActive(false);
        });
  }
};

PINFOLD_COMPONENT(Level08);

}  // namespace game
