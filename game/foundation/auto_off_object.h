#pragma once
// Switches its object off a while after each time it is switched on (effects, popups).
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class AutoOffObject : public engine::Component {
  PINFOLD_TYPE(AutoOffObject)
 public:
  // scene data
  float timeToLive = 2;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("timeToLive", &AutoOffObject::timeToLive);
  }

  void OnEnable() override;

 private:
  engine::Routine IEOff();
};

}  // namespace game
