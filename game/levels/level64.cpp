// Level64: the girl waits at the goal and cheers when the hero's win begins.
#include "engine/scene/registry.h"
#include "game/levels/girl_cheers_win.h"

namespace game {

class Level64 : public GirlCheersWin {
  PINFOLD_TYPE(Level64)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    GirlCheersWin::Describe(f);
  }
};

PINFOLD_COMPONENT(Level64);

}  // namespace game
