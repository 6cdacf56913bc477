// Level48: two bats and two crossbows. The first pin sends the second bat
// left (and the first one too when it is already up); the second pin lifts
// the first bat for 1.5 s, then sends it left if the first pin is out once
// the rise is over; the third pin looses both crossbows.
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy7.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level48 : public LevelScript {
  PINFOLD_TYPE(Level48)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy7_1", &Level48::enemy7_1);
    Need(f, "enemy7_2", &Level48::enemy7_2);
    Need(f, "crossbow1", &Level48::crossbow1);
    Need(f, "crossbow2", &Level48::crossbow2);
  }

  engine::Ref<Enemy7> enemy7_1;
  engine::Ref<Enemy7> enemy7_2;
  engine::Ref<Crossbow> crossbow1;
  engine::Ref<Crossbow> crossbow2;

 protected:
  void Rules() override {
    When(Done(0))
        .Once()
        .Do([this](LevelScript&) {
          if (!PinDone(1)) return;
          engine::Log::Info("=================> Attack left");
          if (Enemy7* e = enemy7_1.Get()) e->Attack(3, Left, 0, 0);
        })
        .Call(enemy7_2, &EnemyBase::Attack, 3, Left, 0, 0);
    // the rise ends a frame after the 1.5 s (its own stop), and an attack
    // under way ignores a new one: wait for the rise to be over, then turn left
    When(Done(1))
        .Once()
        .Log("=================> Attack up")
        .Call(enemy7_1, &EnemyBase::Attack, 2, Up, 1.5f, 0)
        .Wait(1.5f)
        .WaitUntil(Cond([this](const LevelScript&) {
          Enemy7* e = enemy7_1.Get();
          return e && !e->IsAttack();
        }))
        .If(Done(0))
        .Call(enemy7_1, &EnemyBase::Attack, 3, Left, 0, 0);
    When(Done(2)).Once().Call(crossbow1, &Crossbow::Attack).Call(crossbow2, &Crossbow::Attack);
  }
};

PINFOLD_COMPONENT(Level48);

}  // namespace game
