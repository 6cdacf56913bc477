#pragma once
// Bait: eaten by the beast it is meant for instead of the hero (which may
// lose the level), or, where the level allows it, picked up by the hero.
// MeatDogItem is eaten by the dog and the tiger, BananaItem by the gorilla.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "game/items/can_take_damage.h"

namespace game {

class BaitItem : public engine::Component, public CanTakeDamage {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("playerTag", &BaitItem::playerTag);
    f.Field("isCheckLose", &BaitItem::isCheckLose);
    f.Field("isCheckWin", &BaitItem::isCheckWin);
    f.Field("isPlayerEat", &BaitItem::isPlayerEat);
    f.Field("objEffectItem", &BaitItem::objEffectItem);
    f.Field("objEffectDestroy", &BaitItem::objEffectDestroy);
    f.Field("isDead", &BaitItem::isDead);
    f.Field("isOnCollider", &BaitItem::isOnCollider);
  }

  // --- scene data
  std::string playerTag = "Player";
  // Being eaten makes the hero lose.
  bool isCheckLose = false;
  // Being picked up by the hero runs the win check.
  bool isCheckWin = false;
  // The hero can pick it up.
  bool isPlayerEat = false;
  // Shown while the hero can pick it up.
  engine::ObjRef objEffectItem;
  // Template spawned where it is eaten.
  std::string objEffectDestroy;
  bool isDead = false;
  bool isOnCollider = false;

  // Fires when the beast it is meant for eats it (the level scripts listen).
  engine::Hook<> OnEaten{"BaitItem.OnEaten"};

  bool IsDead() const { return isDead; }

  // --- lifecycle
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // --- operations
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;

 protected:
  virtual bool EatenBy(DeadType _deadType) const = 0;
};

class MeatDogItem : public BaitItem {
  PINFOLD_TYPE(MeatDogItem)
 protected:
  bool EatenBy(DeadType t) const override { return t == DeadType::Dog || t == DeadType::Tiger; }
};

class BananaItem : public BaitItem {
  PINFOLD_TYPE(BananaItem)
 public:
  // Declared for the level scripts; no banana raises it.
  static inline engine::Hook<> OnDead{"BananaItem.OnDead"};

 protected:
  bool EatenBy(DeadType t) const override { return t == DeadType::Kingkong; }
};

}  // namespace game
