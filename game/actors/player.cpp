#include "game/actors/player.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player_animation.h"
#include "game/core/game_controller.h"

namespace game {

void Player::Awake() { playerAnimation = GetComponent<PlayerAnimation>(); }

void Player::Update() {
  if (!isMove || isDead) return;
  float dt = static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
  engine::Vec3 p = transform().Position();
  p.x += moveDirection.x * speed * dt;
  p.y += moveDirection.y * speed * dt;
  transform().SetPosition(p);
}

void Player::StartMove(float _speed, DIRECTION _dir) {
  if (isDead) return;
  speed = _speed;
  engine::Vec3 s = transform().localScale;
  engine::Vec2 right = transform().Right();
  if (_dir == DIRECTION::Left) {
    moveDirection = {-right.x, -right.y};
    if (s.x > 0) s.x = -s.x;
  } else {
    moveDirection = right;
    if (s.x < 0) s.x = -s.x;
  }
  transform().localScale = s;
  isMove = true;
}

void Player::WinAction() {
  if (isDead) return;
  isWin = true;
  StopMove();
  if (playerAnimation) playerAnimation->PlayWin();
}

void Player::Dead() {
  isDead = true;
  StopMove();
  if (GameController* gc = GameController::Instance()) gc->SetGameState(GameState::Lose);
}

PINFOLD_COMPONENT(Player);

}  // namespace game
