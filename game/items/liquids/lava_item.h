#pragma once
// A piece of lava: burns what of its layers it touches, except the tags it
// spares. Water it touches becomes stone and takes this piece with it. A piece
// that touches stone sets into stone itself `coolTime` seconds later, so lava
// shut in under the crust the water leaves cannot stay hot for ever.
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
    f.Field("stoneTag", &LavaItem::stoneTag);
    f.Field("stoneTemplate", &LavaItem::stoneTemplate);
    f.Field("coolTime", &LavaItem::coolTime);
    f.Method("Cool", &LavaItem::Cool);
  }

  // --- scene data
  engine::LayerMask canTakeDamageLayerMask;
  std::vector<std::string> lstNotAttackTag;
  std::string stoneTag;       // what a piece of stone is tagged
  std::string stoneTemplate;  // what a cooled piece becomes; none: it never cools
  float coolTime = 0;

  // Sets into stone where it lies (the Invoke target after a touch of stone).
  void Cool();

  // --- lifecycle
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Pieces are solid so they pile up: touching a piece is a contact of its surface.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Burn(engine::SceneObject* o);
  bool cooling = false;
};

}  // namespace game
