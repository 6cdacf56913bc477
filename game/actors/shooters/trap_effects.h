#pragma once
// The one-off effect a spent trap leaves behind.
#include <string>

#include "engine/scene/transform.h"
#include "game/foundation/object_pool.h"

namespace game {

inline void SpawnTrapEffect(const std::string& effect, const engine::Transform& at) {
  if (!effect.empty()) ObjectPool::Spawn(effect, at.Position());
}

}  // namespace game
