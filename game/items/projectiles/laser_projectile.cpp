#include "game/items/projectiles/laser_projectile.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/object_pool.h"

namespace game {

PINFOLD_COMPONENT(LaserProjectile);

LaserProjectile* LaserProjectile::Fire(const std::string& prefab, engine::Vec3 position, engine::Transform* _target) {
  ObjectPool::CreatePool(prefab, 0);
  LaserProjectile* bolt = ObjectPool::Spawn<LaserProjectile>(prefab, position);
  if (bolt) bolt->_Init(_target);
  return bolt;
}

void LaserProjectile::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void LaserProjectile::OnEnable() {
  pointX = engine::Random::Range(kPointXMin, kPointXMax);
  if (AudioManager::IsSoundOn())
    if (engine::AudioSource* s = audioSource.Get()) s->Play();
}

void LaserProjectile::_Init(engine::Transform* _target) { target = _target ? &_target->Owner() : nullptr; }

// The forward axis (0, 0, 1) turned by z, then x, then y, negated and seen in the plane.
engine::Vec2 LaserProjectile::FlightDirection() {
  constexpr float kRad = std::numbers::pi_v<float> / 180;
  float ax = kFlightAngles.x * kRad, ay = kFlightAngles.y * kRad;
  // z leaves the forward axis alone; x turns it to (0, -sin x, cos x); y then mixes z into x
  float fy = -std::sin(ax);
  float fz = std::cos(ax);
  float fx = fz * std::sin(ay);
  engine::Vec2 d{-fx, -fy};
  return d / d.Length();
}

void LaserProjectile::Update() {
  engine::Transform& t = transform();
  t.localEulerXY = engine::Vec3{kFlightAngles.x, kFlightAngles.y, 0};
  t.localRotation = kFlightAngles.z;
  engine::Runtime* rt = engine::Runtime::Current();
  float dt = rt ? static_cast<float>(rt->clock.DeltaTime()) : 0.f;
  t.Translate(engine::Vec3{FlightDirection() * (kSpeed * dt), 0});
  if (t.Position().x < pointX) Impact();
}

void LaserProjectile::Impact() {
  engine::Vec3 at = transform().Position();
  if (!objImpact.empty()) {
    ObjectPool::CreatePool(objImpact, 0);
    if (engine::SceneObject* burst = ObjectPool::Spawn(objImpact, at)) {
      burst->transform.localScale = engine::Vec3{1, 1, 1};
      // the pool outlives the bolt, so it times the burst's return
      if (ObjectPool* pool = ObjectPool::instance())
        ObjectPoolExtensions::DelayRecycle(burst, *pool, kImpactLifetime);
    }
  }
  ObjectPool::Recycle(&gameObject());
}

}  // namespace game
