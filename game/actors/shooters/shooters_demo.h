#pragma once
// Drives the shooters' demo scene: at set times it tells a gunman to shoot,
// a crossbow to loose, an enemy to walk, or fires a laser bolt.
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/directions.h"

namespace game {

struct ShootersDemoOrder {
  float at = 0;         // seconds after the scene starts
  engine::ObjRef who;   // gunman, crossbow or enemy; none fires a laser bolt
  DIRECTION direction = DIRECTION::Left;
  float force = 800;    // bullet push, or walking speed
  engine::Vec3 from;    // where a laser bolt starts

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("at", &ShootersDemoOrder::at);
    f.Field("who", &ShootersDemoOrder::who);
    f.Field("direction", &ShootersDemoOrder::direction);
    f.Field("force", &ShootersDemoOrder::force);
    f.Field("from", &ShootersDemoOrder::from);
  }
};

class ShootersDemo : public engine::Component {
  PINFOLD_TYPE(ShootersDemo)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("orders", &ShootersDemo::orders);
    f.Field("laserTemplate", &ShootersDemo::laserTemplate);
  }

  std::vector<ShootersDemoOrder> orders;
  std::string laserTemplate = "LaserProjectile";

  void Start() override;

 private:
  engine::Routine IERun(ShootersDemoOrder order);
  void Carry(const ShootersDemoOrder& order);
};

}  // namespace game
