/*
 * Keeps a group's layout in step with the reading direction by flipping it in place. OnEnable and
 * the language notification both lead to Apply, which flips when the wanted direction differs from
 * isMirrored. No original layout is stored: a second flip undoes the first, so isMirrored must
 * match the real state of the objects.
 */
#include "game/ui/right_to_left_mirror.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/localization_manager.h"

namespace game {

namespace {
void MirrorRect(engine::SceneObject& o) {
  engine::ui::RectTransform* r = o.GetComponent<engine::ui::RectTransform>();
  if (!r) return;
  float minX = r->anchorMin.x;
  // The anchors swap ends as they mirror, so the minimum stays below the maximum: 0.1 and 0.4
  // become 0.6 and 0.9.
  r->anchorMin.x = 1 - r->anchorMax.x;
  r->anchorMax.x = 1 - minX;
  r->pivot.x = 1 - r->pivot.x;
  r->anchoredPosition.x = -r->anchoredPosition.x;
  // a text set against one side goes to the other (a text that follows its paragraph already does)
  if (auto* label = o.GetComponent<engine::ui::Label>(); label && !label->naturalAlignment) {
    int a = static_cast<int>(label->alignment);
    // The alignment values are taken in rows of three, with a % 3 as the column: 3 becomes 5, 5
    // becomes 3, and a centred 4 is left alone.
    if (a % 3 != 1) label->alignment = static_cast<engine::ui::TextAnchor>(a - a % 3 + (2 - a % 3));
  }
}
engine::ui::GridCorner OtherSide(engine::ui::GridCorner c) {
  using engine::ui::GridCorner;
  switch (c) {
    case GridCorner::UpperLeft: return GridCorner::UpperRight;
    case GridCorner::UpperRight: return GridCorner::UpperLeft;
    case GridCorner::LowerLeft: return GridCorner::LowerRight;
    case GridCorner::LowerRight: return GridCorner::LowerLeft;
  }
  return c;
}
}  // namespace

void RightToLeftMirror::Awake() {
  if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "ChangeLanguage");
}

void RightToLeftMirror::OnEnable() { Apply(); }

void RightToLeftMirror::OnDestroy() {
  if (NotificationCenter* center = NotificationCenter::Existing()) center->RemoveObserver(this, "ChangeLanguage");
}

void RightToLeftMirror::ChangeLanguage(Notification) { Apply(); }

void RightToLeftMirror::Apply() {
  LocalizationManager* lm = LocalizationManager::instance;
  bool rtl = lm && lm->IsRightToLeft();
  if (rtl != isMirrored) Flip();
}

void RightToLeftMirror::Flip() {
  isMirrored = !isMirrored;
  // List no direct child in lstMirror: it would be mirrored twice and end where it began.
  for (engine::Transform* c : gameObject().transform.Children()) MirrorRect(c->Owner());
  for (auto& r : lstMirror)
    if (engine::SceneObject* o = r.Get()) MirrorRect(*o);
  for (auto& r : lstTurn)
    if (engine::SceneObject* o = r.Get()) o->transform.localScale.x = -o->transform.localScale.x;
  if (auto* grid = gameObject().GetComponent<engine::ui::GridLayout>()) grid->startCorner = OtherSide(grid->startCorner);
}

PINFOLD_COMPONENT(RightToLeftMirror);

}  // namespace game
