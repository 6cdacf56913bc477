/*
 * Ties the hero's animation, slot, attachment and event names to scene fields, and registers the
 * idle, win, run, frighten and later story methods under string names. The names stay plain
 * strings until a play or skin method hands them to the inherited animation calls. Deaths,
 * attacks, skins and the intro are not registered here, so they are reached by direct calls such
 * as those from PlayerAttack and PlayerLevel.
 */
#pragma once
// The hero's skeletal animation: which animation, skin and attachment is used
// when, and the intro and first-story events handed to the hero's PlayerLevel.
// Every name is scene data of the hero template; an empty name makes its
// operation do nothing.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/foundation/setup_animation.h"

namespace game {

// A forward declaration is enough to hold a Ref; code that uses the hero's members through it must
// include player.h.
class Player;

// SetAnimation, SetSkin and SetAttachment are inherited through SetupAnimation; this class adds
// the choice of names and loop flags.
class PlayerAnimation : public SetupAnimation {
  PINFOLD_TYPE(PlayerAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    // Describes the inherited fields first; without this call they would be missing from this
    // type's description.
    SetupAnimation::Describe(f);
    // Key and member are given separately, so the compiler won't notice a key that no longer
    // agrees with the scene data. Renaming a member should leave its key alone.
    f.Field("myParent", &PlayerAnimation::myParent);
    f.Field("strIdle", &PlayerAnimation::strIdle);
    f.Field("strFrighten", &PlayerAnimation::strFrighten);
    f.Field("strRun", &PlayerAnimation::strRun);
    f.Field("lstWin", &PlayerAnimation::lstWin);
    f.Field("strOnFaceMask", &PlayerAnimation::strOnFaceMask);
    f.Field("strDefaultAttack", &PlayerAnimation::strDefaultAttack);
    f.Field("strSwordAttack", &PlayerAnimation::strSwordAttack);
    f.Field("strBaseballBatAttack", &PlayerAnimation::strBaseballBatAttack);
    f.Field("strLose", &PlayerAnimation::strLose);
    f.Field("strLoseFire", &PlayerAnimation::strLoseFire);
    f.Field("strLoseItem", &PlayerAnimation::strLoseItem);
    f.Field("strLoseShockwave", &PlayerAnimation::strLoseShockwave);
    f.Field("strLoseZombie", &PlayerAnimation::strLoseZombie);
    f.Field("strLoseGirlDead", &PlayerAnimation::strLoseGirlDead);
    f.Field("strNormalSkin", &PlayerAnimation::strNormalSkin);
    f.Field("strNormalFaceMaskSkin", &PlayerAnimation::strNormalFaceMaskSkin);
    f.Field("slotFaceMask", &PlayerAnimation::slotFaceMask);
    f.Field("nameAttachFace", &PlayerAnimation::nameAttachFace);
    f.Field("slotHand", &PlayerAnimation::slotHand);
    f.Field("nameAttachStaff", &PlayerAnimation::nameAttachStaff);
    f.Field("slotSword2", &PlayerAnimation::slotSword2);
    f.Field("nameAttachSword2", &PlayerAnimation::nameAttachSword2);
    f.Field("slotWoodenStick", &PlayerAnimation::slotWoodenStick);
    f.Field("nameAttachWoodenStick", &PlayerAnimation::nameAttachWoodenStick);
    f.Field("strIntroPart01", &PlayerAnimation::strIntroPart01);
    f.Field("strIntroPart02", &PlayerAnimation::strIntroPart02);
    f.Field("strEventIntroPart01Stun", &PlayerAnimation::strEventIntroPart01Stun);
    f.Field("strEventIntroPart01End", &PlayerAnimation::strEventIntroPart01End);
    f.Field("strStory0Part01", &PlayerAnimation::strStory0Part01);
    f.Field("strStory0Part02", &PlayerAnimation::strStory0Part02);
    f.Field("eventEndStory0Part01", &PlayerAnimation::eventEndStory0Part01);
    f.Field("eventEndStory0Part02", &PlayerAnimation::eventEndStory0Part02);
    f.Field("strStory1Part1", &PlayerAnimation::strStory1Part1);
    f.Field("strStory1Part2", &PlayerAnimation::strStory1Part2);
    f.Field("strStory1Part3", &PlayerAnimation::strStory1Part3);
    f.Field("strStory2Part1", &PlayerAnimation::strStory2Part1);
    f.Field("strStory2Part2", &PlayerAnimation::strStory2Part2);
    f.Field("strStory3Part1", &PlayerAnimation::strStory3Part1);
    f.Field("strStory3Part2", &PlayerAnimation::strStory3Part2);
    f.Field("strStory4", &PlayerAnimation::strStory4);
    // Methods registered from here on can be found by their string name, so a rename in C++ must
    // keep the string that callers use.
    f.Method("PlayIdle", &PlayerAnimation::PlayIdle);
    f.Method("PlayWin", &PlayerAnimation::PlayWin);
    f.Method("PlayRun", &PlayerAnimation::PlayRun);
    f.Method("PlayFrighten", &PlayerAnimation::PlayFrighten);
    f.Method("PlayStory1Part1", &PlayerAnimation::PlayStory1Part1);
    f.Method("PlayStory1Part2", &PlayerAnimation::PlayStory1Part2);
    f.Method("PlayStory1Part3", &PlayerAnimation::PlayStory1Part3);
    f.Method("PlayStory2Part1", &PlayerAnimation::PlayStory2Part1);
    f.Method("PlayStory2Part2", &PlayerAnimation::PlayStory2Part2);
    f.Method("PlayStory3Part1", &PlayerAnimation::PlayStory3Part1);
    f.Method("PlayStory3Part2", &PlayerAnimation::PlayStory3Part2);
    f.Method("PlayStoryLevel13", &PlayerAnimation::PlayStoryLevel13);
  }

  // --- scene data
  engine::Ref<Player> myParent;
  // All three are played looped.
  std::string strIdle, strFrighten, strRun;
  // Alternatives for the victory animation: PlayWin picks one at random. An empty list leaves the
  // current animation running.
  std::vector<std::string> lstWin;
  // Played once each. PlayerAttack::IEAttack picks among the three attacks by weapon: bat, sword,
  // and the default one for anything else.
  std::string strOnFaceMask, strDefaultAttack, strSwordAttack, strBaseballBatAttack;
  // One name for each kind of death, played once. If the name for a kind is unset, that death
  // leaves the current animation as it is.
  std::string strLose, strLoseFire, strLoseItem, strLoseShockwave, strLoseZombie, strLoseGirlDead;
  // Tested only for being set: they enable SetNormalSKin and SetNormalFaceMaskSkin, which both act
  // on slotFaceMask.
  std::string strNormalSkin, strNormalFaceMaskSkin;
  // A slot and the attachment that goes into it; the pairs below are built the same way and must
  // be filled in together.
  std::string slotFaceMask, nameAttachFace;
  // Used by SetNormalBaseballBatWeaponSkin, which checks only the attachment name before touching
  // the slot.
  std::string slotHand, nameAttachStaff;
  std::string slotSword2, nameAttachSword2;
  std::string slotWoodenStick, nameAttachWoodenStick;
  std::string strIntroPart01, strIntroPart02;
  // Names of events inside an animation, not of animations. Event compares them for exact
  // equality.
  std::string strEventIntroPart01Stun, strEventIntroPart01End;
  std::string strStory0Part01, strStory0Part02;
  // Events again, though they look much like the two animation names above. Swapping the kinds
  // would still compile, but the story would not advance.
  std::string eventEndStory0Part01, eventEndStory0Part02;
  // Of these, strStory2Part1 is the one that loops. strStory4 is played by PlayStoryLevel13.
  std::string strStory1Part1, strStory1Part2, strStory1Part3, strStory2Part1, strStory2Part2, strStory3Part1,
      strStory3Part2, strStory4;

  // --- operations
  virtual void PlayIdle();
  virtual void PlayWin();
  virtual void Lose();
  virtual void LoseFire();
  virtual void LoseItem();
  virtual void LoseZombie();
  virtual void LoseShockwave();
  virtual void LoseGirlDead();
  virtual void PlayRun();
  virtual void PlayFrighten();
  virtual void PlayOnFaceMask();
  virtual void PlayDefaultAttack();
  virtual void PlaySwordAttack();
  virtual void PlayBaseballBatAttack();
  virtual void SetNormalSKin();
  virtual void SetNormalFaceMaskSkin();
  virtual void SetNormalSwordWeaponSkin();
  virtual void SetNormalBaseballBatWeaponSkin();
  virtual void PlayIntroPart01();
  virtual void PlayIntroPart02();
  virtual void PlayStory0Part01();
  virtual void PlayStory0Part02();
  virtual void PlayStory1Part1();
  virtual void PlayStory1Part2();
  virtual void PlayStory1Part3();
  virtual void PlayStory2Part1();
  virtual void PlayStory2Part2();
  virtual void PlayStory3Part1();
  virtual void PlayStory3Part2();
  virtual void PlayStoryLevel13();
  // Matches the four event names in a fixed order and runs at most one step, so if two names were
  // equal only the earlier one would act.
  void Event(engine::TrackEntry& entry, const engine::AnimationEvent& e) override;

  // The saved selected skin, by its number ("0", "1", ...).
  void SetSkinPlayer();
  // Does nothing while nameAttachWoodenStick is unset.
  void SetWeaponWoodenStickSkin();

 private:
  // Lets the callers pass scene names unchecked: with strRun unset, PlayRun leaves the idle
  // animation looping instead of asking for a nameless one.
  void Play(const std::string& name, bool loop) {
    if (!name.empty()) SetAnimation(name, loop);
  }
};

}  // namespace game
