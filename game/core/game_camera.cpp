/*
 * Moves the gameplay camera after the frame's other updates have run. SetMoveTarget only arms a
 * glide; LateUpdate does the moving, first the horizontal follow of the hero and then the glide,
 * which starts from wherever the follow left the shared transform. Zooms run apart from both, as
 * tweens on the orthographic size. The second camera class works alone: it eases toward the tagged
 * hero on each axis outside a dead zone, then clamps the result so that the view stays inside a
 * box read once in Start.
 */
#include "game/core/game_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
float FrameTime() { return static_cast<float>(engine::Runtime::Current()->clock.deltaTime); }
}  // namespace

// --- GameCamera -----------------------------------------------------------------------

void GameCamera::Awake() {
  Singleton<GameCamera>::Awake();
  cameraMain = GetComponent<engine::Camera>();
}

void GameCamera::SetMoveTarget(engine::Transform* _target, float _speed, bool _isStopAtEnd) {
  // A null target still arms the glide, but Glide returns early without a target, so the camera
  // holds still.
  targetTransform = _target ? &_target->Owner() : nullptr;
  speedMoveTarget = _speed;
  isStopAtEnd = _isStopAtEnd;
  isMoveTarget = true;
}

void GameCamera::SetPosition(engine::Transform* _target) {
  if (!_target) return;
  Vec3 p = _target->Position();
  transform().SetPosition(Vec3{p.x, p.y, kZ});
}

void GameCamera::Zoom(float _value, float _duration, float _timeDelay) {
  engine::Camera* cam = cameraMain.Get();
  if (!cam) return;
  engine::Tweens::OrthoSize(*cam, _value, _duration)->SetDelay(_timeDelay);
}

void GameCamera::PrepareArt(float startSize, engine::Transform* end, float endSize) {
  engine::RenderSystem* render = engine::RenderSystem::Current();
  engine::Camera* cam = cameraMain.Get();
  // Both sizes must be above zero because their ratio goes through log2 and pow below; written
  // this way the test turns NaN away too.
  if (!render || !cam || !(startSize > 0) || !(endSize > 0)) return;
  Vec3 from = transform().Position();
  Vec3 to = end ? Vec3{end->Position().x, end->Position().y, kZ} : from;
  float size = cam->orthographicSize;
  // Skeletons draw from art made at quarter-octave steps: the glide passes every step between
  // its two ends, so each is made here too.
  int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(std::log2(endSize / startSize)) * 4)));
  // From size 5 to 10, log2(2) * 4 gives 4 steps and so 5 passes, at about 5, 5.95, 7.07, 8.41 and
  // 10. Sizes grow by a constant ratio while the position moves linearly. Equal sizes still give
  // one step, which keeps the division by steps valid.
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    cam->orthographicSize = startSize * std::pow(endSize / startSize, t);
    transform().SetPosition(from + (to - from) * t);
    render->Prepare();
  }
  // Position and size were only borrowed for the passes; both go back before the caller continues.
  transform().SetPosition(from);
  cam->orthographicSize = size;
}

void GameCamera::LateUpdate() {
  float dt = FrameTime();
  FollowPlayer(dt);
  Glide(dt);
}

void GameCamera::FollowPlayer(float dt) {
  if (!isMovePlayer) return;
  engine::SceneObject* hero = playerTransform.Get();
  // The frame that finds the hero only stores the handle; following starts on the next one. A hero
  // that is destroyed is looked up again the same way.
  if (!hero) {
    GameController* gc = GameController::Instance();
    Player* p = gc ? gc->player.Get() : nullptr;
    if (p) playerTransform = &p->gameObject();
    return;
  }
  Vec3 cam = transform().Position();
  // The goal keeps the camera's own y, so the hero's jumps and falls do not move the view.
  Vec3 goal{hero->transform.Position().x, cam.y, kZ};
  if (Vec2::Distance(cam.xy(), goal.xy()) > 0.001f)
    transform().SetPosition(engine::MoveTowards(cam, goal, speedMovePlayer * dt));
}

void GameCamera::Glide(float dt) {
  engine::SceneObject* target = targetTransform.Get();
  if (!isMoveTarget || !target) return;
  Vec3 cam = transform().Position();
  Vec3 t = target->transform.Position();
  Vec3 goal{t.x, t.y, kZ};
  // Arrival is noticed on the frame after the last step. With isStopAtEnd the glide then disarms;
  // without it the flag stays set and the camera goes after the target whenever it moves.
  if (Vec2::Distance(cam.xy(), goal.xy()) > 0.001f) {
    transform().SetPosition(engine::MoveTowards(cam, goal, speedMoveTarget * dt));
  } else if (isStopAtEnd) {
    isMoveTarget = false;
  }
}

// --- CameraController -----------------------------------------------------------------

engine::SceneObject* CameraController::FindPlayer() {
  if (engine::SceneObject* p = player.Get()) return p;
  auto tagged = engine::Runtime::Current()->FindWithTag("Player");
  player = tagged.empty() ? nullptr : tagged.front();
  return player.Get();
}

void CameraController::Start() {
  isFollowing = true;
  FindPlayer();
  engine::SceneObject* o = bounds.Get();
  engine::BoxCollider2D* box = o ? o->GetComponent<engine::BoxCollider2D>() : nullptr;
  // Without a box hasBounds stays false and LateUpdate skips the clamp.
  if (!box) return;
  // the box as scene data says, so the limits hold before the first physics step
  Vec3 s = o->transform.LossyScale();
  // A mirrored object has a negative scale, and fabs keeps the half size positive: size 20 at
  // scale -1 gives 10, so min stays below max.
  Vec2 half{box->size.x * std::fabs(s.x) / 2, box->size.y * std::fabs(s.y) / 2};
  Vec2 c = o->transform.TransformPoint(box->offset);
  min = Vec3{c - half, o->transform.Position().z};
  max = Vec3{c + half, o->transform.Position().z};
  hasBounds = true;
}

void CameraController::LateUpdate() {
  float dt = FrameTime();
  Vec3 pos = transform().Position();
  float x = pos.x, y = pos.y;
  // the hero may be spawned after this camera started
  engine::SceneObject* hero = FindPlayer();
  if (isFollowing && hero) {
    Vec3 h = hero->transform.Position();
    // The step is a share of the remaining gap: smoothing 1 at dt 0.02 covers 2% of it. The cap at
    // 1 keeps a long frame from overshooting the hero.
    if (std::fabs(x - h.x) > margin.x) x = engine::Lerp(x, h.x, std::min(1.0f, smoothing.x * dt));
    if (std::fabs(y - h.y) > margin.y) y = engine::Lerp(y, h.y, std::min(1.0f, smoothing.y * dt));
  }
  if (hasBounds) {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    // The orthographic size is half the view's height. With no camera both halves are 0 and only
    // the centre point is kept inside.
    float size = cam ? cam->orthographicSize : 0;
    float halfWidth = cam ? size * cam->aspect() : 0;
    // bounds narrower than the view: keep the view centred on them
    auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2; };
    // With bounds from -10 to 10, a half width of 6 allows x from -4 to 4; a half width of 12
    // crosses the limits (2 and -2) and yields their middle, 0.
    x = clamp(x, min.x + halfWidth, max.x - halfWidth);
    y = clamp(y, min.y + size, max.y - size);
  }
  transform().SetPosition(Vec3{x, y, pos.z});
}

PINFOLD_COMPONENT(GameCamera);
PINFOLD_COMPONENT(CameraController);

}  // namespace game
