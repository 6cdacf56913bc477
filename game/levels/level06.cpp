// Level06: as Level05, but a lost level starts nobody; a zone on the hero's
// way calls _OnWall, which raises a wall behind him.
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/actors/enemy_base.h"
#include "game/levels/level_script.h"

namespace game {

class Level06 : public LevelScript {
  PINFOLD_TYPE(Level06)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy", &Level06::enemy);
    Need(f, "objWall", &Level06::objWall);
    f.Method("_OnWall", &Level06::_OnWall);
  }

  engine::Ref<EnemyBase> enemy;
  engine::ObjRef objWall;

  void _OnWall() {
    if (engine::SceneObject* wall = objWall.Get()) wall->SetActive(true);
  }

 protected:
  void Rules() override {
    When(Done(0) && NotLost()).Every().Log("===============> Zombie attack!").Call(enemy, &EnemyBase::Attack, 1, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level06);

}  // namespace game
