#pragma once
// A conveyor-like surface that can be switched: on, its collider carries what
// lies on it along the surface effector; off, the collider and the effector
// are both out. A switch zone turns every such surface it touches on or off.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace engine {
class Collider2D;
class SurfaceEffector2D;
}  // namespace engine

namespace game {

class ObjectSurfaceEffector : public engine::Component {
  PINFOLD_TYPE(ObjectSurfaceEffector)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("idBoxColliderSurfaceEffector", &ObjectSurfaceEffector::idBoxColliderSurfaceEffector);
    f.Field("isEditor", &ObjectSurfaceEffector::isEditor);
    f.Field("isOnSurface", &ObjectSurfaceEffector::isOnSurface);
    f.Method("OnSurfaceEffector", &ObjectSurfaceEffector::OnSurfaceEffector);
    f.Method("OffSurfaceEffector", &ObjectSurfaceEffector::OffSurfaceEffector);
  }

  // --- scene data
  // Which of the object's own colliders the effector uses (0 is the first).
  int32_t idBoxColliderSurfaceEffector = 0;
  bool isEditor = false;  // apply isOnSurface at the first update
  bool isOnSurface = true;

  // --- run-time state
  engine::Ref<engine::SurfaceEffector2D> surfaceEffector;
  engine::Ref<engine::Collider2D> myCollider;

  // --- lifecycle
  void Awake() override;
  void Start() override;

  // --- operations
  virtual void OnSurfaceEffector();
  virtual void OffSurfaceEffector();
};

class OnOffSurfaceEffector : public engine::Component {
  PINFOLD_TYPE(OnOffSurfaceEffector)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isOn", &OnOffSurfaceEffector::isOn);
  }

  // --- scene data
  bool isOn = false;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
