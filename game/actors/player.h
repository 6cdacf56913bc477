#pragma once
// The hero: runs and target moves through its body, the ground probe and the
// frightened reaction, weapons and the face mask, the win action, every death
// by cause, and the pull of space doors and break holes.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "game/actors/attack_type.h"
#include "game/actors/directions.h"
#include "game/actors/player_animation.h"
#include "game/actors/player_level.h"

namespace engine {
class Rigidbody2D;
class PlatformEffector2D;
}  // namespace engine

namespace game {

class BreakHoleItem;

class Player : public engine::Component {
  PINFOLD_TYPE(Player)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnimation", &Player::myAnimation);
    f.Field("playerLevel", &Player::playerLevel);
    f.Field("groundLayerMask", &Player::groundLayerMask);
    f.Field("raycastGroundOffset", &Player::raycastGroundOffset);
    f.Field("groundDistance", &Player::groundDistance);
    f.Field("winLayerMask", &Player::winLayerMask);
    f.Field("loseLayerMask", &Player::loseLayerMask);
    f.Field("firstWinClip", &Player::firstWinClip);
    f.Field("lstWinClip", &Player::lstWinClip);
    f.Field("deadNormalClip", &Player::deadNormalClip);
    f.Field("deadFireClip", &Player::deadFireClip);
    f.Field("deadItemClip", &Player::deadItemClip);
    f.Field("deadToxicClip", &Player::deadToxicClip);
    f.Field("deadShockWaveClip", &Player::deadShockWaveClip);
    f.Field("deadGirlClip", &Player::deadGirlClip);
    f.Field("runClip", &Player::runClip);
    f.Field("frightenClip", &Player::frightenClip);
    f.Field("speed", &Player::speed);
    f.Field("checkOnGround", &Player::checkOnGround);
    f.Field("delaySoundRun", &Player::delaySoundRun);
    f.Method("FlipX", &Player::FlipX);
    f.Method("LockPosition", &Player::LockPosition);
    f.Method("UnLockPosition", &Player::UnLockPosition);
    f.Method("OnGravity", &Player::OnGravity);
    f.Method("OffGravity", &Player::OffGravity);
    f.Method("StopMove", &Player::StopMove);
    f.Method("StopMoveTarget", &Player::StopMoveTarget);
    f.Method("OnFaceMask", &Player::OnFaceMask);
    f.Method("OnWeapon", &Player::OnWeapon);
    f.Method("WinAction", &Player::WinAction);
    f.Method("Dead", &Player::Dead);
    f.Method("NormalDead", &Player::NormalDead);
    f.Method("FireDead", &Player::FireDead);
    f.Method("ItemDead", &Player::ItemDead);
    f.Method("ZombileDead", &Player::ZombileDead);
    f.Method("ToxicSmokeDead", &Player::ToxicSmokeDead);
    f.Method("DoorSpaceDead", &Player::DoorSpaceDead);
    f.Method("ShockWaveDead", &Player::ShockWaveDead);
    f.Method("GirlDead", &Player::GirlDead);
  }

  // Fired when the hero takes a baseball bat.
  static inline engine::Hook<> EquippedBaseBallBat{"EquippedBaseBallBat"};

  // --- scene data
  engine::Ref<PlayerAnimation> myAnimation;
  engine::Ref<PlayerLevel> playerLevel;
  engine::LayerMask groundLayerMask;
  engine::Vec2 raycastGroundOffset;
  float groundDistance = 0.1f;
  engine::LayerMask winLayerMask;
  engine::LayerMask loseLayerMask;
  engine::AudioClip firstWinClip;
  std::vector<engine::AudioClip> lstWinClip;
  engine::AudioClip deadNormalClip, deadFireClip, deadItemClip, deadToxicClip, deadShockWaveClip, deadGirlClip;
  engine::AudioClip runClip;
  engine::AudioClip frightenClip;
  float speed = 0;
  bool checkOnGround = false;
  float delaySoundRun = 0.5f;

  // --- run-time state
  // The animation component in use: myAnimation, else the one on the hero's object.
  engine::Ref<PlayerAnimation> playerAnimation;
  bool isMoveTarget = false;
  engine::ObjRef target;
  bool isMove = false;
  bool onGround = false;
  bool isDead = false;
  bool isHale = false;
  bool isOnFaceMask = false;
  bool isOnWeapon = false;
  AttackType attackType = AttackType::Default;
  engine::Ref<engine::Rigidbody2D> rigidbody;
  engine::Ref<engine::PlatformEffector2D> platformEffector;
  engine::Vec2 moveDirection{1, 0};
  float timeSoundRun = 0;
  bool isFrighten = false;
  std::vector<engine::Ref<BreakHoleItem>> lstBreakHole;
  int countBreakHole = 0;
  bool isDoorSpaceOpen = false;

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // --- properties
  bool IsDead() const { return isDead; }
  // Shrinking into a space door: the death is decided, it only has not ended yet.
  bool IsSwallowed() const { return isSwallowed_; }
  bool IsInHale() const { return isHale; }
  bool IsOnFaceMask() const { return isOnFaceMask; }
  bool IsOnWeapon() const { return isOnWeapon; }
  AttackType GetAttackType() const { return attackType; }
  bool CheckOnGround() const { return checkOnGround; }
  void SetCheckOnGround(bool on) { checkOnGround = on; }

  // --- operations
  virtual void FlipX();
  virtual void LockPosition();
  virtual void UnLockPosition();
  virtual void OnGravity();
  virtual void OffGravity();
  virtual void StartMove(float _speed, DIRECTION _dir);
  virtual void StopMove();
  virtual void StartMoveTarget(float _speed, engine::Transform* _target);
  virtual void StopMoveTarget();
  virtual void OnFaceMask();
  virtual void OnWeapon(AttackType _type);
  virtual void WinAction();
  // Common end of every death: dead, the lose mask on, the play state Lose.
  virtual void Dead();
  virtual void NormalDead();
  virtual void FireDead();
  virtual void ItemDead();
  virtual void ZombileDead();
  virtual void ToxicSmokeDead();
  virtual void DoorSpaceDead();
  virtual void ShockWaveDead();
  virtual void GirlDead();

  void SetPlatformEffector(bool _state);
  void CheckFaceToEnemy(engine::Transform* enemy);

 private:
  void SetGravityScale(float scale);
  // Footstep sound while running.
  void TimeSoundRun(float dt);
  void DoorSpaceChanged(bool isOpen, engine::Transform* door);
  void BreakHoleChanged(bool isBreak, BreakHoleItem* hole);
  void PlayDeadSound(const engine::AudioClip& clip);
  // Moves the hero by `delta` through its body (or its transform when it has none).
  void MoveBy(engine::Vec2 delta, float dt);
  engine::Routine IEWinSound();

  bool isSwallowed_ = false;
  uint64_t doorHandler_ = 0;
  uint64_t holeHandler_ = 0;
  // The part of the velocity the run or target move set in the last step.
  engine::Vec2 driveVelocity_;
};

}  // namespace game
