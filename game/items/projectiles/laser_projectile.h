#pragma once
// A laser bolt of a story scene: it streaks down and to the left from where
// it was spawned and bursts at a random point on the left of the view. Bolt
// and burst both come from the object pool and go back to it.
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace engine {
class AudioSource;
}

namespace game {

class LaserProjectile : public engine::Component {
  PINFOLD_TYPE(LaserProjectile)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("objImpact", &LaserProjectile::objImpact);
    f.Field("audioSource", &LaserProjectile::audioSource);
  }

  // --- scene data
  std::string objImpact;  // the burst template
  engine::Ref<engine::AudioSource> audioSource;

  // --- run-time state
  engine::ObjRef target;  // kept for the caller; the flight does not aim at it
  float pointX = 0;       // the x at which the bolt bursts

  static constexpr float kSpeed = 30;
  static constexpr float kPointXMin = -7, kPointXMax = -5.5f;
  static constexpr float kImpactLifetime = 2;
  // The bolt's pose every frame: x and y angles, then the angle about z.
  static constexpr engine::Vec3 kFlightAngles{-137, -90, 90};

  // Spawns a bolt of `prefab` from the pool at `position` and readies it;
  // the template gets a pool entry, so spent bolts come back for reuse.
  static LaserProjectile* Fire(const std::string& prefab, engine::Vec3 position, engine::Transform* _target);

  // --- lifecycle
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // --- operations
  void _Init(engine::Transform* _target);
  // The unit direction of flight in the plane for the pose above.
  static engine::Vec2 FlightDirection();

 private:
  void Impact();
};

}  // namespace game
