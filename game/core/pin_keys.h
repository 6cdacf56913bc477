#pragma once
// Pins pulled from the keyboard: Tab moves a ring of light from pin handle to
// pin handle (Shift+Tab goes back), Enter or Space pulls the ringed pin the
// way a finger does: a tap on its handle, or a drag out for a pin that is
// dragged. The ring shows only once Tab was pressed.
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

class KeyBase;

class PinKeys : public engine::Component {
  PINFOLD_TYPE(PinKeys)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("focusTemplate", &PinKeys::focusTemplate);
  }

  // The pointer the keyboard's pulls use, apart from the mouse and fingers.
  static constexpr int kPointer = 9;

  // scene data
  std::string focusTemplate = "PinFocus";

  // run-time state
  engine::Ref<KeyBase> focused;
  engine::ObjRef ring;

  void Awake() override;
  void LateUpdate() override;
  void OnKey(const std::string& key);
  // The level's pins in the order Tab visits them: top to bottom, then left to right.
  static std::vector<KeyBase*> Pins();
  // Whether a pull of the pin can still do something.
  static bool CanPull(const KeyBase& pin);
  void Focus(int step);
  void Pull();

 private:
  engine::Routine IEPull(engine::Ref<KeyBase> pin);
  bool pulling_ = false;
};

}  // namespace game
