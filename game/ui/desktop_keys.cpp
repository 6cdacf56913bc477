/*
 * Subscribes to the engine's key-down event and spends an Escape press on a single step back, so a
 * press that hides a dropdown leaves the panel under it open.
 */
#include "game/ui/desktop_keys.h"

#include "engine/input/input_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/dropdown.h"
#include "game/ui/ui_base.h"

namespace game {

void DesktopKeys::Awake() {
  engine::InputSystem::Of(*engine::Runtime::Current()).keyDown.Add(this, [this](const std::string& key) { OnKey(key); });
}

void DesktopKeys::OnKey(const std::string& key) {
  // Nothing here unsubscribes on disable, so the active check is made per key press.
  if (key != "Escape" || !IsActiveAndEnabled()) return;
  for (engine::ui::Dropdown* list : engine::Runtime::Current()->FindObjectsOfType<engine::ui::Dropdown>())
    if (list->IsExpanded()) {
      list->Hide();
      return;
    }
  BackOutOfTopmostPanel();
}

PINFOLD_COMPONENT(DesktopKeys);

}  // namespace game
