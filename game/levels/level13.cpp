// Level13: the fourth pin starts the extinguisher; a moment and a half later
// the fire is out.
#include "engine/scene/registry.h"
#include "game/items/liquids/fire_extinguisher.h"
#include "game/items/liquids/fire_item.h"
#include "game/levels/level_script.h"

namespace game {

class Level13 : public LevelScript {
  PINFOLD_TYPE(Level13)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "fireExtinguisher", &Level13::fireExtinguisher);
    Need(f, "fireItem", &Level13::fireItem);
  }

  engine::Ref<FireExtinguisher> fireExtinguisher;
  engine::Ref<FireItem> fireItem;

 protected:
  void Rules() override {
    When(Done(3)).Once()
        .Call(fireExtinguisher, &FireExtinguisher::Attack, 0)
        .Wait(1.5f)
        .Do([](LevelScript& s) {
          if (FireItem* fire = static_cast<Level13&>(s).fireItem.Get()) fire->gameObject().SetActive(false);
        });
  }
};

PINFOLD_COMPONENT(Level13);

}  // namespace game
