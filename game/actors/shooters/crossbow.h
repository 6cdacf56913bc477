#pragma once
// A crossbow: on a level script's word it looses its arrows, once, unless
// something carrying a blocking tag stands in its trigger area at that moment.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace engine {
class Collider2D;
}

namespace game {

class Arrow;

class Crossbow : public engine::Component {
  PINFOLD_TYPE(Crossbow)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("colliderMask", &Crossbow::colliderMask);
    f.Field("force", &Crossbow::force);
    f.Field("lstArrow", &Crossbow::lstArrow);
    f.Field("attackClip", &Crossbow::attackClip);
    f.Field("lstColliderTagStopAttack", &Crossbow::lstColliderTagStopAttack);
    f.Method("Attack", &Crossbow::Attack);
  }

  // --- scene data
  engine::LayerMask colliderMask;  // handed to the arrows
  float force = 500;
  std::vector<engine::Ref<Arrow>> lstArrow;
  engine::AudioClip attackClip;
  std::vector<std::string> lstColliderTagStopAttack;

  // --- run-time state
  bool isAttack = false;     // has fired
  bool isStopAttack = false;  // blocked

  // --- operations, in the order they run
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void Attack();

 private:
  bool IsBlocking(const engine::Collider2D* other) const;
};

}  // namespace game
