#pragma once
// The three trigger zones of a level: when the hero enters, each fires the
// controller's hook of its own name, then its scene-configured event list.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/fields.h"

namespace game {

class LevelZone : public engine::Component {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("playerTag", &LevelZone::playerTag);
    f.Field("onTriggerEvent", &LevelZone::onTriggerEvent);
  }

  // scene data
  std::string playerTag = "Player";
  engine::EventList onTriggerEvent;

  // run-time state
  bool isDone = false;

  void OnEnable() override { isDone = false; }
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // The hero's object entered (or any other object: the tag decides).
  void Enter(engine::SceneObject* other);

 protected:
  virtual bool Accepts() const { return true; }
  virtual void FireHook() = 0;
};

class LevelCompleted : public LevelZone {
  PINFOLD_TYPE(LevelCompleted)
 protected:
  bool Accepts() const override;
  void FireHook() override;
};

class LevelDone : public LevelZone {
  PINFOLD_TYPE(LevelDone)
 protected:
  void FireHook() override;
};

class EndPart1 : public LevelZone {
  PINFOLD_TYPE(EndPart1)
 protected:
  void FireHook() override;
};

}  // namespace game
