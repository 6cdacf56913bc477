/*
 * Passes text and visibility on to the scene object a label refers to, keeping the text even when
 * that object is gone.
 */
#include "game/progress/text_label.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace game {

void TextLabel::SetText(const std::string& s) {
  text = s;
  engine::SceneObject* o = object.Get();
  if (!o) return;
  // Every component that has the method receives the text.
  for (auto& c : o->Components())
    if (engine::HasMethod(*c, "SetText")) engine::CallMethodByName(*c, "SetText", engine::Json(s));
}

void TextLabel::SetActive(bool on) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

bool TextLabel::ActiveSelf() const {
  engine::SceneObject* o = object.Get();
  return o && o->ActiveSelf();
}

}  // namespace game
