/*
 * Plays a timed list of orders: Start launches one routine per order, each waits out its own
 * delay, and Carry then acts on whatever the order points to. The routines run side by side, so
 * the list needs no sorting by time.
 */
#include "game/actors/shooters/shooters_demo.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "game/actors/shooters/crossbow.h"
#include "game/actors/shooters/gunman_base.h"
#include "game/items/projectiles/laser_projectile.h"

namespace game {

PINFOLD_COMPONENT(ShootersDemo);

void ShootersDemo::Start() {
  for (const ShootersDemoOrder& o : orders) StartRoutine(IERun(o));
}

// The order is taken by value, so the routine keeps its own copy across the wait.
engine::Routine ShootersDemo::IERun(ShootersDemoOrder order) {
  co_await engine::WaitForSeconds{order.at};
  Carry(order);
}

void ShootersDemo::Carry(const ShootersDemoOrder& order) {
  engine::SceneObject* who = order.who.Get();
  if (!who) {
    LaserProjectile::Fire(laserTemplate, order.from, nullptr);
    return;
  }
  // A gunman is an EnemyBase too, so this test must come before that one, or he would get the
  // walking call.
  if (auto* gun = who->GetComponent<GunmanBase>()) {
    gun->Attack(order.force, order.direction, 0, 0);
  } else if (auto* bow = who->GetComponent<Crossbow>()) {
    bow->Attack();
  } else if (auto* enemy = who->GetComponent<EnemyBase>()) {
    enemy->Attack(order.force, order.direction == DIRECTION::Right ? ATTACKDIRECTION::Right : ATTACKDIRECTION::Left,
                  0, 0);
  } else {
    engine::Log::Warn("ShootersDemo: '{}' is neither a shooter nor an enemy", who->name);
  }
}

}  // namespace game
