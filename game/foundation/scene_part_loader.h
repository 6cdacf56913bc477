#pragma once
// Loads the scene named like its object additively while the player is near
// (or inside its trigger volume) and unloads it again when the player leaves.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class ScenePartLoader : public engine::Component {
  PINFOLD_TYPE(ScenePartLoader)
 public:
  enum class CheckMethod { Distance, Trigger };

  // scene data
  engine::ObjRef player;
  CheckMethod checkMethod = CheckMethod::Distance;
  float loadRange = 0;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("player", &ScenePartLoader::player);
    f.Field("checkMethod", &ScenePartLoader::checkMethod);
    f.Field("loadRange", &ScenePartLoader::loadRange);
  }

  // run-time state
  bool isLoaded = false;
  bool shouldLoad = false;  // an object tagged "Player" is inside the trigger volume

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  // Both act only on a change, so a scene is asked for once per visit.
  void LoadScene();
  void UnLoadScene();
};

PINFOLD_ENUM_NAMES(ScenePartLoader::CheckMethod, "Distance", "Trigger")

}  // namespace game
