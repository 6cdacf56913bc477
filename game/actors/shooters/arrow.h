#pragma once
// A crossbow's arrow: it rests weightless and untouchable until launched,
// then flies along its point (its local left), kills the first thing of its
// mask that can be hurt, and lands harmless on anything solid.
#include <vector>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace engine {
class Collider2D;
class PlatformEffector2D;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

class Arrow : public engine::Component {
  PINFOLD_TYPE(Arrow)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  // --- run-time state
  engine::LayerMask colliderMask;  // given at launch
  float oldGravityScale = 1;
  bool isAttack = false;
  bool isDead = false;
  engine::Ref<engine::Rigidbody2D> rb2D;
  engine::Ref<engine::PlatformEffector2D> platformEffector;
  std::vector<engine::Ref<engine::Collider2D>> colliders;

  bool IsAttack() const { return isAttack; }
  bool IsDead() const { return isDead; }

  // --- lifecycle
  void Awake() override;
  void OnEnable() override;

  // --- operations, in the order they run
  void Attack(engine::LayerMask _colliderMask, float _force);
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  // Kills what the arrow touched when it is of the mask and can be hurt.
  bool Strike(engine::Collider2D* other);
  void SetCollidersEnabled(bool on);
  void UseEffectorMask(bool on);

  bool isArmed_ = false;
};

}  // namespace game
