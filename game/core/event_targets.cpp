// The run-time targets of scene event lists: "hero" is the spawned hero and
// "level script" the loaded level's script; their methods are checked against
// every registered class of that kind when a scene file loads.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/scene/event_list.h"
#include "engine/scene/registry.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/level_base.h"

namespace game {
namespace {

template <class Base>
bool SomeKindHasMethod(const std::string& method) {
  static std::set<std::string> kinds = [] {
    std::set<std::string> names;
    for (const auto& [name, type] : engine::ComponentRegistry::Get().All()) {
      std::unique_ptr<engine::Component> probe = type.create();
      if (dynamic_cast<Base*>(probe.get())) names.insert(name);
    }
    return names;
  }();
  for (const std::string& kind : kinds)
    if (engine::TypeHasMethod(kind, method)) return true;
  return false;
}

const bool registered = [] {
  engine::EventList::RegisterTarget(
      "hero",
      []() -> engine::Component* {
        GameController* gc = GameController::Instance();
        return gc ? gc->player.Get() : nullptr;
      },
      [](const std::string& method) { return SomeKindHasMethod<Player>(method); });
  engine::EventList::RegisterTarget(
      "level script", []() -> engine::Component* { return LevelBase::Instance(); },
      [](const std::string& method) { return SomeKindHasMethod<LevelBase>(method); });
  return true;
}();

}  // namespace
}  // namespace game
