#pragma once
// The goal window a level opens when it is won.
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/handle.h"

namespace game {

enum class WindowType : int32_t { PullUp = 0, DragOut = 1 };
PINFOLD_ENUM_NAMES(WindowType, "PullUp", "DragOut");

class GameWindow : public engine::Component {
  PINFOLD_TYPE(GameWindow)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("type", &GameWindow::type);
    f.Field("targetPosition", &GameWindow::targetPosition);
    f.Field("duration", &GameWindow::duration);
    f.Field("objClose", &GameWindow::objClose);
    f.Field("objOpen", &GameWindow::objOpen);
    f.Method("OpenWindow", &GameWindow::OpenWindow);
  }

  // scene data
  WindowType type = WindowType::PullUp;
  engine::Vec3 targetPosition;
  float duration = 1;
  engine::ObjRef objClose;
  engine::ObjRef objOpen;

  // run-time state
  engine::Ref<engine::BoxCollider2D> myCollider;  // taken from this object when created
  bool isOpened = false;

  void Awake() override;
  void OpenWindow();

 private:
  engine::Routine IEPullUp();
};

}  // namespace game
