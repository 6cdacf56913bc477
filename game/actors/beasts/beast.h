#pragma once
// What the dog, the tiger and the gorilla share: a straight run a level
// script starts, a strike on the first suitable thing they touch with their
// own cause, and being done a fixed real-time wait after a strike (then the
// level's win check runs). Each beast says which animations it plays.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/actors/dead_type.h"
#include "game/actors/directions.h"
#include "game/core/level_run.h"

namespace engine {
class Collider2D;
class PlatformEffector2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Beast : public engine::Component, public Living {
 public:
  // --- scene data
  engine::LayerMask attackLayerMask;
  std::string playerTag = "Player";
  std::vector<std::string> lstNotAttackTag;
  engine::AudioClip attackClip;
  engine::AudioClip deadClip;
  // Kept with the timing; the strike always waits timeDelayCheckDead.
  bool isChangeDelayTimeCheck = false;
  float timeDelayCheckDead = 1;
  float speed = 0;
  bool isMove = false;
  bool isAttack = false;
  bool isDead = false;

  // --- run-time state
  engine::Ref<engine::Rigidbody2D> myBody;
  engine::Ref<engine::PlatformEffector2D> myPlatformEffector;
  engine::Vec2 direction;
  engine::Ref<engine::Collider2D> myTriggerCollider;

  bool IsDead() const { return isDead; }
  bool IsAlive() const override { return !isDead; }

  // --- lifecycle
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // --- operations, in the order they run
  virtual void Init();
  virtual void Attack(float _speed, ATTACKDIRECTION _direction, float _duration, float _delay);
  virtual void StopAttack();
  void SetDead();

 protected:
  virtual DeadType StrikeCause() const = 0;
  virtual void PlayIdle() = 0;
  virtual void PlayRun() = 0;
  // The animation a contact with an object of this tag starts.
  virtual void PlayContact(const std::string& tag) = 0;
  // The tiger may be sent again after a stop; the others only after Init.
  virtual bool KeepsAttackAfterStop() const { return true; }
  virtual void LogAttack() const;
  virtual void LogContact(const engine::SceneObject&) const {}

  void StartMove(float _speed, ATTACKDIRECTION _direction);
  void StopMove();
  void PlaySound(const engine::AudioClip& clip) const;

 private:
  engine::Routine IEAttack(float _speed, ATTACKDIRECTION _direction, float _duration, float _delay, uint64_t serial);
  engine::Routine IEDelayCheckDead(uint64_t life);
  bool TagIgnored(const std::string& tag) const;

  engine::Vec2 rightAxis_{1, 0};
  // What this life has struck: an object touched through two of its colliders is struck once.
  std::vector<engine::ObjRef> struck_;
  // Bumped by every start and stop of a run, so a stale timed stop does nothing.
  uint64_t runSerial_ = 0;
  // Bumped by Init, so a strike of an earlier life never ends a new one.
  uint64_t life_ = 0;
};

}  // namespace game
