#pragma once
// Lays a group out right to left while the language is written that way: the
// horizontal anchors, pivots and positions of the object's children (and of
// the listed objects) are mirrored with their texts' sides, a grid on the
// object fills from the other side, and the listed pictures (arrows) are
// turned round. Follows language changes.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/foundation/notification_center.h"

namespace game {

class RightToLeftMirror : public engine::Component {
  PINFOLD_TYPE(RightToLeftMirror)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("lstMirror", &RightToLeftMirror::lstMirror);
    f.Field("lstTurn", &RightToLeftMirror::lstTurn);
    f.Method("ChangeLanguage", &RightToLeftMirror::ChangeLanguage);
  }

  // scene data
  std::vector<engine::ObjRef> lstMirror;  // placed mirrored besides the children
  std::vector<engine::ObjRef> lstTurn;    // pictures turned round

  // run-time state
  bool isMirrored = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void ChangeLanguage(Notification notification);
  // Mirrored exactly while the current language runs right to left.
  void Apply();

 private:
  void Flip();
};

}  // namespace game
