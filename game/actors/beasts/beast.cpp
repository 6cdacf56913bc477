/*
 * Carries a beast from Init through a timed run and its strikes to the end of its life. Attack
 * starts a routine that waits, sets heading and speed, and may stop the run later, while Update
 * does the moving. Trigger contacts strike suitable victims and start the wait that leads to
 * SetDead. Waiting routines cannot be recalled, so each carries a number, runSerial_ for runs and
 * life_ for strikes, and gives up when its number is out of date.
 */
#include "game/actors/beasts/beast.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"
#include "game/items/can_take_damage.h"
#include "game/items/target_pull.h"

namespace game {

// --- created, every frame ----------------------------------------------------------------

void Beast::Awake() {
  myBody = GetComponent<engine::Rigidbody2D>();
  myPlatformEffector = GetComponent<engine::PlatformEffector2D>();
  // Takes the first trigger collider; with none the reference stays empty, and Init and SetDead
  // skip it.
  for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) {
    if (c->isTrigger) {
      myTriggerCollider = c;
      break;
    }
  }
  rightAxis_ = transform().Right();
  direction = rightAxis_;
}

void Beast::Update() {
  if (!isMove) return;
  transform().Translate(engine::Vec3{direction * speed * TargetPull::DeltaTime(), 0});
}

void Beast::PlaySound(const engine::AudioClip& clip) const {
  if (!clip) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, 1);
}

// --- ready, the run ------------------------------------------------------------------------

void Beast::Init() {
  ++life_;
  struck_.clear();
  // Outdates a run still waiting from the earlier life, so it cannot start or stop movement in
  // this one.
  ++runSerial_;
  isAttack = false;
  isDead = false;
  PlayIdle();
  if (engine::Collider2D* c = myTriggerCollider.Get()) c->SetEnabled(true);
  if (engine::PlatformEffector2D* e = myPlatformEffector.Get()) e->useColliderMask = false;
}

void Beast::LogAttack() const { engine::Log::Info("==================> dog attack!"); }

void Beast::Attack(float _speed, ATTACKDIRECTION _direction, float _duration, float _delay) {
  if (isDead || isAttack) return;
  LogAttack();
  isAttack = true;
  // The run keeps its number: started as 5, then stopped (now 6), it wakes with 5, sees 6 and
  // ends.
  StartRoutine(IEAttack(_speed, _direction, _duration, _delay, ++runSerial_));
}

engine::Routine Beast::IEAttack(float _speed, ATTACKDIRECTION _direction, float _duration, float _delay,
                                uint64_t serial) {
  co_await engine::WaitForSeconds{_delay};
  // done, stopped or sent again during the wait: this run is over
  if (isDead || serial != runSerial_) co_return;
  StartMove(_speed, _direction);
  // Zero or negative duration means no timed stop: the beast runs until something else stops it or
  // it is done.
  if (_duration <= 0) co_return;
  co_await engine::WaitForSeconds{_duration};
  if (serial != runSerial_) co_return;
  StopAttack();
}

void Beast::StartMove(float _speed, ATTACKDIRECTION _direction) {
  PlayRun();
  engine::Vec3& s = transform().localScale;
  if (_direction == ATTACKDIRECTION::Left) {
    direction = -rightAxis_;
    // Only the sign flips, so size is kept: a scale of 2 becomes -2 going left and 2 again going
    // right.
    if (s.x > 0) s.x = -s.x;
  } else {
    direction = rightAxis_;
    if (s.x < 0) s.x = -s.x;
  }
  speed = _speed;
  isMove = true;
}

void Beast::StopAttack() {
  if (isDead) return;
  ++runSerial_;
  isMove = false;
  PlayIdle();
  // While isAttack stays set, Attack returns at once, so a beast that keeps it needs Init before
  // another run.
  if (!KeepsAttackAfterStop()) isAttack = false;
}

void Beast::StopMove() { isMove = false; }

// --- contacts --------------------------------------------------------------------------------

bool Beast::TagIgnored(const std::string& tag) const {
  return std::find(lstNotAttackTag.begin(), lstNotAttackTag.end(), tag) != lstNotAttackTag.end();
}

void Beast::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isDead || !other) return;
  engine::SceneObject* o = ObjectBehind(*other);
  if (!InLayerMask(attackLayerMask, o) || TagIgnored(o->tag)) return;
  bool seen = std::any_of(struck_.begin(), struck_.end(), [o](const engine::ObjRef& r) { return r.Get() == o; });
  if (seen) return;
  LogContact(*o);
  // the strike may destroy the victim: its tag is read first
  const std::string tag = o->tag;
  if (CanTakeDamage* victim = FindCanTakeDamage(o)) {
    // Recorded before the damage call, so a repeat contact raised during that call finds the
    // victim already struck.
    struck_.emplace_back(o);
    PlaySound(attackClip);
    victim->TakeDamage(StrikeCause(), &gameObject(), {});
    // a victim that bites back has ended this beast: its death stays on show
    if (isDead) return;
    StartRoutine(IEDelayCheckDead(life_));
  }
  PlayContact(tag);
}

// Real time: a slowed or paused game still ends the strike on time.
engine::Routine Beast::IEDelayCheckDead(uint64_t life) {
  co_await engine::WaitForSecondsRealtime{timeDelayCheckDead};
  // A strike made in life 1 that wakes after Init began life 2 ends nothing. Several strikes in
  // one life each wait; the first to finish ends it and SetDead ignores the rest.
  if (life != life_) co_return;
  SetDead();
}

// --- done --------------------------------------------------------------------------------------

void Beast::SetDead() {
  if (isDead) return;
  // Set before the win check fires, so a listener that calls SetDead again returns at once.
  isDead = true;
  PlaySound(deadClip);
  if (engine::PlatformEffector2D* e = myPlatformEffector.Get()) e->useColliderMask = true;
  if (engine::Collider2D* c = myTriggerCollider.Get()) c->SetEnabled(false);
  isMove = false;
  GameController* gc = GameController::Instance();
  Player* hero = gc ? gc->player.Get() : nullptr;
  // No win check follows when the hero is dead; a missing controller or hero does not hold it
  // back.
  if (!hero || !hero->IsDead()) GameController::CheckWin.Fire();
}

}  // namespace game
