#pragma once
// A break hole: a vortex that, once open, draws objects toward its target and
// is plugged by the first object that reaches it (a sword-tagged one is hurt
// but does not plug it). Its opening and plugging are announced to every
// listener through one static event.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

class BreakHoleItem : public engine::Component {
  PINFOLD_TYPE(BreakHoleItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isBreak", &BreakHoleItem::isBreak);
    f.Field("id", &BreakHoleItem::id);
    f.Field("isActiveOnStart", &BreakHoleItem::isActiveOnStart);
    f.Field("holeCollider", &BreakHoleItem::holeCollider);
    f.Field("effWind", &BreakHoleItem::effWind);
    f.Field("target", &BreakHoleItem::target);
    f.Field("collisionMask", &BreakHoleItem::collisionMask);
    f.Field("isActive", &BreakHoleItem::isActive);
    f.Method("OnChangeState", &BreakHoleItem::OnChangeState);
  }

  // Raised when a hole opens (true) or is plugged (false), with the hole.
  static inline engine::Hook<bool, BreakHoleItem*> OnChangedState{"BreakHoleItem.OnChangedState"};

  // --- scene data
  bool isBreak = false;
  // Listeners prefer lower ids.
  int id = 0;
  bool isActiveOnStart = false;
  // Enabled exactly while the hole is open.
  engine::Ref<engine::Collider2D> holeCollider;
  engine::ObjRef effWind;
  // The point the open hole draws toward.
  engine::ObjRef target;
  engine::LayerMask collisionMask;
  // Cleared for good once the hole is plugged.
  bool isActive = true;

  bool IsBreak() const { return isBreak; }
  int ID() const { return id; }

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // --- operations
  void OnChangeState(bool _isBreak);

 private:
  engine::Routine IEOpenOnStart();
  void ShowState();
};

}  // namespace game
