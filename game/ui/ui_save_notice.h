#pragma once
// UISaveNotice: a strip across the top of the screen that tells the player,
// once in a run and in their language, that their progress cannot be saved
// (the store lives in memory only, or the disk refused a save). It lives the
// whole run on a canvas above every other, and never takes a touch.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class SceneObject;
namespace ui {
class CanvasGroup;
class Label;
}  // namespace ui
}  // namespace engine

namespace game {

class UISaveNotice : public engine::Component {
  PINFOLD_TYPE(UISaveNotice)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("timeShow", &UISaveNotice::timeShow);
    f.Field("timeFade", &UISaveNotice::timeFade);
  }

  // scene data
  float timeShow = 5;  // seconds at full strength
  float timeFade = 0.5f;

  // run-time state
  static inline UISaveNotice* instance = nullptr;
  // The notice was shown in this run: it is not shown again.
  static inline bool isShown = false;
  float shownFor = 0;

  // The first one survives scene loads; the copy in the next scene removes itself.
  void Awake() override;
  // Watches the store; shows the notice the first time saving fails, fades it out.
  void Update() override;
  void OnDestroy() override;
  bool IsShowing() const;
  // The shown text ("" while nothing is shown).
  std::string Text() const;

 private:
  void Show();

  engine::SceneObject* strip_ = nullptr;
  engine::ui::CanvasGroup* group_ = nullptr;
  engine::ui::Label* label_ = nullptr;
};

}  // namespace game
