// Level57: the girl waits at the goal and cheers when the hero's win begins.
#include "engine/scene/registry.h"
#include "game/levels/girl_cheers_win.h"

namespace game {

class Level57 : public GirlCheersWin {
  PINFOLD_TYPE(Level57)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    GirlCheersWin::Describe(f);
  }
};

PINFOLD_COMPONENT(Level57);

}  // namespace game
