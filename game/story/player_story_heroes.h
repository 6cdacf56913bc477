/*
 * Gives the story heroes a named way into their own animation slots. Each play method fetches the
 * animation through the base's Anim() and forwards to one slot; with no animation there it does
 * nothing. Describe lists those methods by name next to what the base describes, so the name
 * strings must stay as they are for whatever looks them up.
 */
#pragma once
// The story heroes that only give names to their own slots of the story
// hero's animation, or nothing at all (their stories drive the base).
#include "engine/scene/fields.h"
#include "game/story/player_story.h"

namespace game {

class PlayerStory10 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory10)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    // The base's entries go in first; without this call the type would be described by its own
    // method alone.
    PlayerStory::Describe(f);
    f.Method("PlayStory10", &PlayerStory10::PlayStory10);
  }
  void PlayStory10() {
    if (PlayerStoryAnimation* a = Anim()) a->Play10();
  }
};

class PlayerStory12 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory12)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    PlayerStory::Describe(f);
    // PlayerStory16 and PlayerStory19 use these same two names, so the name alone does not pick
    // the slot: PlayPart1 leads to Play12part1 here, but to Play16part1 on PlayerStory16.
    f.Method("PlayPart1", &PlayerStory12::PlayPart1);
    f.Method("PlayPart2", &PlayerStory12::PlayPart2);
  }
  void PlayPart1() {
    if (PlayerStoryAnimation* a = Anim()) a->Play12part1();
  }
  void PlayPart2() {
    if (PlayerStoryAnimation* a = Anim()) a->Play12part2();
  }
};

class PlayerStory16 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory16)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    PlayerStory::Describe(f);
    f.Method("PlayPart1", &PlayerStory16::PlayPart1);
    f.Method("PlayPart2", &PlayerStory16::PlayPart2);
  }
  void PlayPart1() {
    if (PlayerStoryAnimation* a = Anim()) a->Play16part1();
  }
  void PlayPart2() {
    if (PlayerStoryAnimation* a = Anim()) a->Play16part2();
  }
};

class PlayerStory19 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory19)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    PlayerStory::Describe(f);
    f.Method("PlayPart1", &PlayerStory19::PlayPart1);
    f.Method("PlayPart2", &PlayerStory19::PlayPart2);
  }
  void PlayPart1() {
    if (PlayerStoryAnimation* a = Anim()) a->Play19part1();
  }
  void PlayPart2() {
    if (PlayerStoryAnimation* a = Anim()) a->Play19part2();
  }
};

// These add nothing: their stories play the base's slots by name.
class PlayerStory15 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory15)
};
class PlayerStory17 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory17)
};
class PlayerStory18 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory18)
};

}  // namespace game
