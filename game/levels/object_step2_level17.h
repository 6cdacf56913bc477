#pragma once
// The group mover of level 17 (and of the story that reuses its ride): one
// object carrying the hero's, the girl's and the horse's figures, moved in
// one of four directions by scene zones, with the hoofbeats looping while it
// rides and a fall down when the ground gives way. In the level the hero
// walks up to the group and climbs on (TakeHero): from then on he rides along,
// hidden behind his rider figure, so the level's zones meet him where the
// group is.
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "game/actors/directions.h"

namespace game {

class Player;
class PlayerAnimation;
class GirlAnimation;
class HorseAnimation;

class ObjectStep2Level17 : public engine::Component {
  PINFOLD_TYPE(ObjectStep2Level17)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("playerAnim", &ObjectStep2Level17::playerAnim);
    f.Field("girlAnim", &ObjectStep2Level17::girlAnim);
    f.Field("horseAnim", &ObjectStep2Level17::horseAnim);
    f.Field("speed", &ObjectStep2Level17::speed);
    f.Field("horseRunClip", &ObjectStep2Level17::horseRunClip);
    f.Field("playerOhNoClip", &ObjectStep2Level17::playerOhNoClip);
    f.Field("playerFallingClip", &ObjectStep2Level17::playerFallingClip);
    f.Field("isMove", &ObjectStep2Level17::isMove);
    f.Field("direction", &ObjectStep2Level17::direction);
    f.Method("StartMove", &ObjectStep2Level17::StartMove);
    f.Method("StopMove", &ObjectStep2Level17::StopMove);
    f.Method("Falling", &ObjectStep2Level17::Falling);
    f.Method("TakeHero", &ObjectStep2Level17::TakeHero);
  }

  // --- scene data
  engine::Ref<PlayerAnimation> playerAnim;
  engine::Ref<GirlAnimation> girlAnim;
  engine::Ref<HorseAnimation> horseAnim;
  float speed = 0;
  engine::AudioClip horseRunClip, playerOhNoClip, playerFallingClip;
  bool isMove = false;
  DIRECTION direction = DIRECTION::Right;

  void Update() override;

  void StartMove(DIRECTION _dir);
  void StopMove();
  void Falling();
  // The spawned hero climbs on: he stops, his own figure is hidden, the rider
  // figure (playerAnim's object) shows in his skin, and his body is carried
  // with the group from now on. Once only; nothing without a living hero.
  void TakeHero();
  bool IsCarryingHero() const { return carried_.Get() != nullptr; }

 private:
  engine::Routine IEFalling();
  void CarryHero();

  engine::Ref<Player> carried_;
};

}  // namespace game
