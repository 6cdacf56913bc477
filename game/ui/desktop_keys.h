#pragma once
// The keyboard of a desktop on the screens: Escape closes an open list, else
// backs out of the open dialog or panel on top (back to the home screen from
// the level list, the shop or the settings). At home with nothing open it does
// nothing: only the window's close button ends the game.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class DesktopKeys : public engine::Component {
  PINFOLD_TYPE(DesktopKeys)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  void Awake() override;
  void OnKey(const std::string& key);
};

}  // namespace game
