#pragma once
// The walk shared by the story figures that move themselves (PlayerStory and
// PlayerStory08): a move in one of four directions along the figure's own
// axes with a footstep every `delaySoundRun` seconds, or a move to a marker
// that ends by mirroring the marker through the world origin and calling back.
// A figure holds the fields; these steps read and write them.
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/actors/directions.h"
#include "game/foundation/audio_manager.h"

namespace game::story_walk {

// Footsteps of a direction move: one `runClip` every `delaySoundRun` seconds.
template <class Figure>
void Footsteps(Figure& self, float dt) {
  if (!self.runClip) return;
  self.timeSoundRun += dt;
  if (self.timeSoundRun < self.delaySoundRun) return;
  self.timeSoundRun = 0;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(self.runClip, 1);
}

// The direction move of one frame, without its footsteps.
template <class Figure>
void Step(Figure& self, float dt) {
  engine::Transform& t = self.transform();
  engine::Vec2 step = DirectionAxis(t, self.direction) * (self.speed * dt);
  t.SetPosition(t.Position() + engine::Vec3{step, 0});
}

// The move to the marker of one frame (only while isMoveTarget and no direction move).
template <class Figure>
void MoveTarget(Figure& self, float dt) {
  if (!self.isMoveTarget || self.isMove) return;
  engine::SceneObject* marker = self.target.Get();
  if (!marker) return;
  engine::Transform& t = self.transform();
  engine::Vec2 goal = marker->transform.Position().xy();
  engine::Vec2 at = engine::MoveTowards(t.Position().xy(), goal, self.speed * dt);
  t.SetPosition(engine::Vec3{at, 0});
  if (engine::Vec2::Distance(at, goal) >= 0.001f) return;
  engine::Vec3 m = marker->transform.Position();
  marker->transform.SetPosition(engine::Vec3{-m.x, -m.y, -m.z});
  self.isMoveTarget = false;
  if (self.MoveTargetCallback) self.MoveTargetCallback();
}

}  // namespace game::story_walk
