#include "game/foundation/extensions/scene_object_extensions.h"

namespace game::SceneObjectExtensions {

engine::SceneObject* GetChildByName(engine::SceneObject& o, const std::string& name) {
  return o.FindInChildren(name);
}

}  // namespace game::SceneObjectExtensions
