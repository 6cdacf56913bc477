/*
 * Compares on each frame whether a scene is wanted with whether it was already asked for. Distance
 * mode works out the wish afresh from the player's position, while trigger mode reads shouldLoad,
 * which the enter and exit callbacks keep between frames.
 */
#include "game/foundation/scene_part_loader.h"

#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

PINFOLD_COMPONENT(ScenePartLoader);

void ScenePartLoader::Start() {
  // A scene that is already present counts as loaded, so Update does not request a second copy.
  if (engine::Runtime* rt = engine::Runtime::Current())
    if (rt->FindScene(gameObject().name)) isLoaded = true;
}

void ScenePartLoader::Update() {
  bool wanted = false;
  if (checkMethod == CheckMethod::Distance) {
    const engine::SceneObject* p = player.Get();
    // A missing player counts as out of range.
    wanted = p && engine::Vec3::Distance(p->transform.Position(), transform().Position()) < loadRange;
  } else {
    wanted = shouldLoad;
  }
  if (wanted)
    LoadScene();
  else
    UnLoadScene();
}

void ScenePartLoader::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other && other->gameObject().tag == "Player") shouldLoad = true;
}

void ScenePartLoader::OnTriggerExit2D(engine::Collider2D* other) {
  if (other && other->gameObject().tag == "Player") shouldLoad = false;
}

void ScenePartLoader::LoadScene() {
  if (isLoaded) return;
  if (engine::Runtime* rt = engine::Runtime::Current()) rt->LoadSceneAsync(gameObject().name, engine::LoadSceneMode::Additive);
  // Set on request, not on completion, so later frames do not ask again.
  isLoaded = true;
}

void ScenePartLoader::UnLoadScene() {
  if (!isLoaded) return;
  if (engine::Runtime* rt = engine::Runtime::Current()) rt->UnloadSceneAsync(gameObject().name);
  isLoaded = false;
}

}  // namespace game
