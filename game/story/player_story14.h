#pragma once
// The story hero of the fourteenth story plays the whole scene itself: it
// walks up, makes three items appear and the gate open, walks through it into
// a cut, comes out in the second place, asks the way, hears the answer and
// walks off the way he is told.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_animation.h"
#include "game/story/player_story.h"

namespace game {

class PlayerStory14 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory14)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    PlayerStory::Describe(f);
    f.Field("target1", &PlayerStory14::target1);
    f.Field("target2", &PlayerStory14::target2);
    f.Field("startPosPart2", &PlayerStory14::startPosPart2);
    f.Field("lstItem", &PlayerStory14::lstItem);
    f.Field("lstItemClip", &PlayerStory14::lstItemClip);
    f.Field("gate", &PlayerStory14::gate);
    f.Field("happyClip", &PlayerStory14::happyClip);
    f.Field("objStep2", &PlayerStory14::objStep2);
    f.Field("objGate", &PlayerStory14::objGate);
    f.Field("objChat1", &PlayerStory14::objChat1);
    f.Field("objChat2", &PlayerStory14::objChat2);
    f.Field("surpriseClip", &PlayerStory14::surpriseClip);
    f.Field("strWalk", &PlayerStory14::strWalk);
    f.Field("strIdle", &PlayerStory14::strIdle);
    f.Field("strSurprise", &PlayerStory14::strSurprise);
    f.Field("strTalk", &PlayerStory14::strTalk);
    f.Method("PlayPart1", &PlayerStory14::PlayPart1);
    f.Method("PlayPart2", &PlayerStory14::PlayPart2);
  }

  // --- scene data
  engine::ObjRef target1, target2, startPosPart2;
  std::vector<engine::Ref<engine::TweenAnimation>> lstItem;  // shown one a second
  std::vector<engine::AudioClip> lstItemClip;                // one per item
  engine::Ref<engine::TweenAnimation> gate;
  engine::AudioClip happyClip;
  engine::ObjRef objStep2;  // the second place, shown in part 2
  engine::ObjRef objGate;   // hidden in part 2
  engine::ObjRef objChat1, objChat2;
  engine::AudioClip surpriseClip;
  std::string strWalk, strIdle, strSurprise, strTalk;

  void PlayPart1();
  void PlayPart2();

 private:
  engine::Routine IEPart1();
  engine::Routine IEPart2();
  engine::Routine WalkTo(const engine::ObjRef& marker, float speed);
  void Animate(const std::string& name, bool loop);
  void FaceLeft();
};

}  // namespace game
