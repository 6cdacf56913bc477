#pragma once
// The base of every panel and dialog: opened and closed by switching its
// object on and off; its buttons play its click sound first.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

class UIBase : public engine::Component {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("clickClip", &UIBase::clickClip);
    f.Field("clickVolume", &UIBase::clickVolume);
    f.Method("Open", &UIBase::Open);
    f.Method("Close", &UIBase::Close);
    f.Method("PlaySoundClick", &UIBase::PlaySoundClick);
  }

  // scene data
  engine::AudioClip clickClip;  // the audio service's default click when unset
  float clickVolume = 1;

  // run-time state
  bool isOpened = false;

  virtual void Open();
  virtual void Close();
  virtual void PlaySoundClick();
  // Whether Escape backs out of the panel while it is open (dialogs and home panels do).
  virtual bool ClosesOnBack() const { return false; }
  // What Escape does: the panel's own close control.
  virtual void Back() { Close(); }
};

// Escape: backs out of the open panel drawn on top (the highest canvas, then the last
// drawn); false when no open panel takes it.
bool BackOutOfTopmostPanel();

// Switches a part of a panel on or off; an unset part is skipped.
void SetShown(const engine::ObjRef& part, bool on);
// Restarts the tweens of `root` and its children with this id; false when it has none, so the
// caller can close the dialog itself.
bool RestartTweens(engine::SceneObject& root, const std::string& id);
// Shows a part and restarts its own animations but a "Close" (a pop-in); an unset part is skipped.
void ShowAndRestart(const engine::ObjRef& part);

}  // namespace game
