#pragma once
// The base of every panel and dialog: opened and closed by switching its
// object on and off; its buttons play its click sound first.
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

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
};

}  // namespace game
