#pragma once
// A piece of lava: burns what of its layers it touches, except the tags it
// spares. Water it touches becomes stone and takes this piece with it.
#include <string>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

class LavaItem : public engine::Component {
  PINFOLD_TYPE(LavaItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("canTakeDamageLayerMask", &LavaItem::canTakeDamageLayerMask);
    f.Field("lstNotAttackTag", &LavaItem::lstNotAttackTag);
  }

  // --- scene data
  engine::LayerMask canTakeDamageLayerMask;
  std::vector<std::string> lstNotAttackTag;

  // --- lifecycle
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Pieces are solid so they pile up: touching a piece is a contact of its surface.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Burn(engine::SceneObject* o);
};

}  // namespace game
