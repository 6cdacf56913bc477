// Level68: once pins 0 and 2 are both out the dog runs left for two seconds
// (asked again on every later pull; a dog runs once). The girl waits at the
// goal and cheers when the hero's win begins.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/levels/girl_cheers_win.h"

namespace game {

class Level68 : public GirlCheersWin {
  PINFOLD_TYPE(Level68)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    GirlCheersWin::Describe(f);
    Need(f, "dog", &Level68::dog);
  }

  engine::Ref<Dog> dog;

 protected:
  void Rules() override { When(Done(0) && Done(2)).Every().Call(dog, &Dog::Attack, 2, Left, 2, 0); }
};

PINFOLD_COMPONENT(Level68);

}  // namespace game
