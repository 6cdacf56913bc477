#pragma once
// One step of a level's hint list: wait, then pull this pin.
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

class KeyBase;

struct KeyHint {
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("time", &KeyHint::time);
    f.Field("key", &KeyHint::key);
    f.Field("isCheckWin", &KeyHint::isCheckWin);
  }

  float time = 0;  // seconds after the previous hint step
  engine::Ref<KeyBase> key;
  bool isCheckWin = true;  // the pin must be out before the level can be won
};

}  // namespace game
