#pragma once
// The base of every hostile actor that walks a level and hits what it
// touches: straight walking in four directions, the pull toward a target,
// the attack cycle a level script starts, the contact test that picks whom
// it strikes, the hit-zone test that decides whether a blow against it
// counts, and one death handler per cause. Kinds override the hooks.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "game/actors/directions.h"
#include "game/core/level_run.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
class PlatformEffector2D;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

class BreakHoleItem;
class EnemyAnimationBase;

class EnemyBase : public engine::Component, public CanTakeDamage, public Living {
  PINFOLD_TYPE(EnemyBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnimBase", &EnemyBase::myAnimBase);
    f.Field("attackLayerMask", &EnemyBase::attackLayerMask);
    f.Field("isTrigger", &EnemyBase::isTrigger);
    f.Field("isCollision", &EnemyBase::isCollision);
    f.Field("attackClip", &EnemyBase::attackClip);
    f.Field("deadClip", &EnemyBase::deadClip);
    f.Field("timeDelayAttack", &EnemyBase::timeDelayAttack);
    f.Field("lstNotAttackTag", &EnemyBase::lstNotAttackTag);
    f.Field("lstInstigatorTagNotCheckHit", &EnemyBase::lstInstigatorTagNotCheckHit);
    f.Field("isAllHit", &EnemyBase::isAllHit);
    f.Field("isTopHit", &EnemyBase::isTopHit);
    f.Field("isMiddleHit", &EnemyBase::isMiddleHit);
    f.Field("isBottomHit", &EnemyBase::isBottomHit);
    f.Field("offsetTopHit", &EnemyBase::offsetTopHit);
    f.Field("offsetMiddleHit", &EnemyBase::offsetMiddleHit);
    f.Field("offsetBottomHit", &EnemyBase::offsetBottomHit);
    f.Field("attackDirection", &EnemyBase::attackDirection);
    f.Field("speed", &EnemyBase::speed);
    f.Field("isMove", &EnemyBase::isMove);
    f.Field("isMoveTarget", &EnemyBase::isMoveTarget);
    f.Field("durationAttackStop", &EnemyBase::durationAttackStop);
    f.Field("delayAttack", &EnemyBase::delayAttack);
    f.Field("targetMove", &EnemyBase::targetMove);
    f.Method("Init", &EnemyBase::Init);
    f.Method("StopAttack", &EnemyBase::StopAttack);
    f.Method("MoveRight", &EnemyBase::MoveRight);
    f.Method("MoveLeft", &EnemyBase::MoveLeft);
  }

  // --- scene data
  engine::Ref<EnemyAnimationBase> myAnimBase;
  engine::LayerMask attackLayerMask;
  bool isTrigger = true;
  bool isCollision = false;
  engine::AudioClip attackClip;
  engine::AudioClip deadClip;
  float timeDelayAttack = 0;
  std::vector<std::string> lstNotAttackTag;
  std::vector<std::string> lstInstigatorTagNotCheckHit;
  bool isAllHit = true;
  bool isTopHit = false;
  bool isMiddleHit = false;
  // Kept with the zone flags; the hit-zone test does not read it.
  bool isBottomHit = false;
  float offsetTopHit = 0;
  float offsetMiddleHit = 0;
  float offsetBottomHit = 0;
  ATTACKDIRECTION attackDirection = ATTACKDIRECTION::Up;
  float speed = 0;
  bool isMove = false;
  bool isMoveTarget = false;
  float durationAttackStop = 0;
  float delayAttack = 0;
  engine::ObjRef targetMove;

  // --- run-time state
  bool isAttack = false;
  bool isDead = false;
  bool isInHale = false;
  engine::Ref<engine::PlatformEffector2D> platformEffector;
  engine::Ref<engine::Collider2D> myTriggerCollider;
  engine::Ref<engine::Rigidbody2D> rig2D;
  // Open holes pulling this enemy, lowest id first.
  std::vector<engine::Ref<BreakHoleItem>> lstBreakHole;
  int countBreakHole = 0;
  // Raised once, when a counted blow kills the enemy (IsDead still reads false).
  engine::Hook<> OnEnemyDie{"EnemyBase.OnEnemyDie"};

  bool IsDead() const { return isDead; }
  bool IsInHale() const { return isInHale; }
  bool IsAttack() const { return isAttack; }
  void SetIsAttack(bool value) { isAttack = value; }
  bool IsAlive() const override { return !isDead; }

  // --- lifecycle
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  // --- operations, in the order they run
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) final;
  virtual void Init();
  virtual void SetColliderTrigger(bool _isActive);
  virtual void OnPlatformEffector();
  virtual void OffPlatformEffector();
  virtual void Attack(float _speed, ATTACKDIRECTION _direction, float _durationStop, float _delayAttack);
  virtual void MoveOnStory(float _speed, ATTACKDIRECTION _direction, float _durationStop, float _delayAttack);
  virtual engine::Routine IEAttack();
  virtual void StopAttack();
  virtual void StartMove(float _speed, bool _isStory);
  virtual void MoveTarget();
  virtual void MoveUp() {}
  virtual void MoveDown() {}
  virtual void MoveRight();
  virtual void MoveLeft();
  virtual void MoveDefault() {}
  virtual void StopMove();
  virtual void Move();
  virtual void SetTargetMove(engine::Transform* _target);
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  virtual engine::Routine IEStartAttack(engine::Ref<engine::Collider2D> _collider);
  virtual void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target);
  virtual void OnCollider(engine::Collider2D* _collider) {}
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  virtual void OnCollisionCanTakeDamage(const engine::Collision2D& _collision, CanTakeDamage* _target);
  virtual void OnCollision(const engine::Collision2D& _collision) {}
  virtual bool CheckNotAttack(const engine::SceneObject* _object) const;
  virtual void SetDead();
  virtual bool CheckHitAttack(const engine::SceneObject* _instigator) const;
  virtual bool CheckInstigatorTagNotCheckHit(const engine::SceneObject* _instigator) const;
  virtual void DeadFire();
  virtual void DeadShockWave();
  virtual void DeadStone();
  virtual void DeadPlayer();
  virtual void DeadToxicSmoke();
  virtual void DeadTrap();
  virtual void DeadNormal();
  virtual void DeadDoorSpace();

  void StartMoveTarget(engine::Transform* _target, float _speed);
  // Handlers kinds bind to the space doors' and break holes' state events.
  void OnDoorChangeState(bool _isOpen, engine::Transform* _targetDoor);
  void OnBreakItemChange(bool _isBreak, BreakHoleItem* _item);

 protected:
  // Kinds that listen call these when they start; the handlers go with the enemy.
  void ListenDoorSpace();
  void ListenBreakHole();
  void SetGravityScale(float _scale);
  EnemyAnimationBase* Anim() const;

 private:
  void PlaySound(const engine::AudioClip& clip) const;
  // Whether the walk or the pull is carried by the body (in the fixed step).
  bool MovesByBody() const;

  uint64_t doorHandler_ = 0;
  uint64_t holeHandler_ = 0;
  // Bumped by every attack start and stop, so a pending stop of an earlier attack does nothing.
  uint64_t attackSerial_ = 0;
  // The part of the velocity the walk set in the last step.
  engine::Vec2 walkVelocity_;
};

}  // namespace game
