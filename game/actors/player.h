#pragma once
// The hero: runs, target moves, the win action and the common end of every
// death. Only what the level lifecycle needs is here so far.
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "game/actors/directions.h"

namespace game {

class PlayerAnimation;

class Player : public engine::Component {
  PINFOLD_TYPE(Player)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("checkOnGround", &Player::checkOnGround);
    f.Method("Dead", &Player::Dead);
    f.Method("StopMove", &Player::StopMove);
    f.Method("WinAction", &Player::WinAction);
  }

  // scene data
  bool checkOnGround = false;

  // run-time state
  float speed = 0;
  engine::Vec2 moveDirection;
  bool isMove = false;
  bool isDead = false;
  bool isOnFaceMask = false;
  bool isWin = false;
  PlayerAnimation* playerAnimation = nullptr;

  void Awake() override;
  void Update() override;

  bool IsDead() const { return isDead; }
  bool CheckOnGround() const { return checkOnGround; }
  void SetCheckOnGround(bool on) { checkOnGround = on; }

  virtual void StartMove(float _speed, DIRECTION _dir);
  virtual void StopMove() { isMove = false; }
  virtual void OnFaceMask() { isOnFaceMask = true; }
  virtual void WinAction();
  // Common end of every death: the play state becomes Lose.
  virtual void Dead();
};

}  // namespace game
