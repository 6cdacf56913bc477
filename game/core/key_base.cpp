/*
 * Moves the pins of a level, which come in two kinds. A Normal pin slides along its own right
 * axis: touches and AutoPull set flags through SetMove, and Update acts on them frame by frame,
 * out until it is far enough or back home after a contact or a short drag. A Move pin shuttles
 * between its origin and a marker's place by tween, started from TapMove. Both kinds report a
 * finished move through OnPullFinished, whose hooks let the level react. The origin taken in Start
 * is the reference for distances, clamps and returns, so it must be set before the pin moves.
 */
#include "game/core/key_base.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/input/pointer_event.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_controller.h"
#include "game/core/level_base.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/game_managers.h"

namespace game {

namespace Log = engine::Log;
using engine::Vec2;
using engine::Vec3;

namespace {
// Rounds to two decimals: 0.7071 becomes 0.71, and the tiny remainder a 90 degree turn leaves
// becomes 0.
float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }
std::string Text(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
float FrameTime() { return static_cast<float>(engine::Runtime::Current()->clock.deltaTime); }
// The controller's camera comes first; the main camera stands in when there is no controller or
// its object has no camera.
engine::Camera* ControllerCamera() {
  GameController* gc = GameController::Instance();
  engine::SceneObject* o = gc ? gc->cameraMain.Get() : nullptr;
  engine::Camera* cam = o ? o->GetComponent<engine::Camera>() : nullptr;
  return cam ? cam : engine::Camera::main();
}
}  // namespace

// --- start -------------------------------------------------------------------------

void KeyBase::Start() {
  AddGrip();
  originPosition = transform().Position();
  LevelBase::OnWinLevel.Add(this, [this] { isLevelWon = true; });
  if (type == KeyType::Normal) {
    Vec2 right = transform().Right();
    // Rounding makes an upright or level axis exactly 0 in the other component, which the == 0
    // tests in AxisYAt and AxisXAt depend on.
    direction = Vec3{Round2(right.x), Round2(right.y), 0};
    Log::Info("===========> dir= {}", Text(direction));
  } else {
    currentPosition = transform().Position();
    engine::SceneObject* marker = targetTransform.Get();
    // The marker only lends its position and is then hidden. Without one the target equals the
    // start, so a tap plays the clip and finishes in place.
    targetPosition = marker ? marker->transform.Position() : currentPosition;
    if (marker) marker->SetActive(false);
  }
}

void KeyBase::AddGrip() {
  for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>())
    if (c->pickOnly) return;  // the level gave the pin its own grip
  bool any = false;
  Vec2 lo, hi;
  for (engine::SpriteRenderer* art : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
    Vec2 size = art->LocalSize();
    Vec2 pivot = art->Pivot();
    for (float fx : {0.f, 1.f})
      for (float fy : {0.f, 1.f}) {
        // Corners are measured from the sprite's pivot: a 2 by 1 sprite with pivot 0.5, 0.5 gives
        // x of -1 and 1 and y of -0.5 and 0.5. Going through world space into the pin's own space
        // lets turned or scaled child art count at its true extent.
        Vec2 corner{(fx - pivot.x) * size.x, (fy - pivot.y) * size.y};
        Vec2 p = transform().InverseTransformPoint(art->transform().TransformPoint(corner));
        // The first corner seeds both ends, so the box does not stretch to the pin's local zero
        // when the art lies away from it.
        lo = any ? Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p;
        hi = any ? Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p;
        any = true;
      }
  }
  // Without art, or with art of no area, no grip is added and GripOf falls back to the pin's bar.
  if (!any || hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return;
  auto* grip = gameObject().AddComponent<engine::BoxCollider2D>();
  grip->pickOnly = true;
  grip->size = hi - lo;
  grip->offset = (lo + hi) * 0.5f;
}

// The box a touch grabs the pin by: the grip around its drawing, else its bar.
static engine::BoxCollider2D* GripOf(const engine::SceneObject& o) {
  engine::BoxCollider2D* grip = nullptr;
  // The first box is kept until a pickOnly one turns up, which then wins whatever the component
  // order.
  for (engine::BoxCollider2D* b : o.GetComponents<engine::BoxCollider2D>())
    if (!grip || b->pickOnly) grip = b;
  return grip;
}

std::array<engine::Vec2, 4> KeyBase::DrawnCorners() const {
  engine::BoxCollider2D* grip = GripOf(gameObject());
  // A pin without a box gives four corners at its own position. Otherwise they run round the box
  // from its lower left in local space.
  Vec2 c = grip ? grip->offset : Vec2{}, h = grip ? grip->size * 0.5f : Vec2{};
  return {transform().TransformPoint({c.x - h.x, c.y - h.y}), transform().TransformPoint({c.x - h.x, c.y + h.y}),
          transform().TransformPoint({c.x + h.x, c.y + h.y}), transform().TransformPoint({c.x + h.x, c.y - h.y})};
}

engine::Vec2 KeyBase::HandlePoint() const {
  engine::BoxCollider2D* grip = GripOf(gameObject());
  if (!grip) return transform().Position().xy();
  // the handle's middle, a handle's radius in from the end
  const float inset = std::min(0.3f, grip->size.x * 0.25f);
  // The handle is at the local right end, the way the pin is pulled. A grip 4 wide has an inset of
  // 0.3 and a point 1.7 from its centre; one 0.8 wide has an inset of 0.2 and a point 0.2 from it.
  return transform().TransformPoint({grip->offset.x + grip->size.x * 0.5f - inset, grip->offset.y});
}

// --- frame -------------------------------------------------------------------------

void KeyBase::Update() {
  // Move pins are driven by their tween and skip this.
  if (type != KeyType::Normal || !isMove) return;
  float dt = FrameTime();
  // A contact turns an outgoing pin back even though isMoveOut is still set.
  if (isMoveOut && !isColliderEnter) {
    MoveOut(dt);
  } else {
    MoveIn(dt);
  }
}

void KeyBase::MoveOut(float dt) {
  Vec3 p = transform().Position();
  // The distance is checked before this frame's step, so the pull ends on the first frame that
  // starts beyond distanceOut. The flags change before the hooks fire, so handlers see a done pin.
  if (Vec2::Distance(originPosition.xy(), p.xy()) > distanceOut) {
    isMove = false;
    isDone = true;
    OnPullFinished();
  }
  // the frame that finishes the pull still moves once
  transform().SetPosition(transform().Position() + direction * (dt * speedMoveOut));
}

void KeyBase::MoveIn(float dt) {
  PlayClip(collisionClip);
  Vec3 p = transform().Position();
  Vec2 to = engine::MoveTowards(p.xy(), originPosition.xy(), speedMoveIn * dt);
  // The pin travels home at z 0 and is put at -9 once it arrives.
  transform().SetPosition(Vec3{to, 0});
  Log::Info("===================> move in: {}", Text(originPosition));
  // Arriving clears the contact too. Since isDone was not set on the way, the pin can be pulled
  // again.
  if (Vec2::Distance(to, originPosition.xy()) < 0.001f) {
    isMove = false;
    isMoveOut = false;
    isColliderEnter = false;
    isPullOut = false;
    transform().SetPosition(Vec3{to, -9});
  }
}

void KeyBase::SetMove(bool _isOut) {
  Log::Info("===========================> Key on click");
  isMove = true;
  // With false the pin slides home by MoveIn, which is how a drag released too early ends.
  isMoveOut = _isOut;
  if (_isOut) {
    PlayClip(pullClip);
    isPullOut = true;
  }
}

void KeyBase::OnPullFinished() {
  // Handlers run in this order: the win check, then the first pull, then the general pull. Move
  // pins come through here on each completed move.
  GameController::CheckWin.Fire();
  GameController::FirstPull.Fire();
  GameController::PullOut.Fire();
}

// --- automatic pulls ----------------------------------------------------------------

void KeyBase::AutoPull() {
  if (type == KeyType::Move) {
    TapMove();
    return;
  }
  // A done pin stays where it stopped: pulling it again would repeat its hooks.
  if (isDone) return;
  // TouchAllowed refuses the player's touches while this is set, so nothing disturbs the automatic
  // pull.
  isAuto = true;
  SetMove(true);
}

// --- touches -------------------------------------------------------------------------

bool KeyBase::TouchAllowed(const engine::PointerEventData& touch) const {
  GameController* gc = GameController::Instance();
  if (!gc || gc->GetGameState() != GameState::Play || isAuto || GameController::IsUIOverride(touch)) return false;
  // a done pin is out of play; touching it again would repeat its hooks
  return !isDone;
}

// The input layer's world point of the touch (its own camera conversion), at
// the depth taken at touch-down.
Vec3 KeyBase::TouchWorld(const engine::PointerEventData& e) const {
  engine::Camera* cam = ControllerCamera();
  float cameraZ = cam ? cam->transform().Position().z : 0;
  // screenPoint.z is the pin's depth from the camera: camera at -10 and pin at -9 store 1, which
  // puts the touch at -9 again, level with the pin.
  return Vec3{e.worldPosition, cameraZ + screenPoint.z};
}

void KeyBase::OnPointerDown(const engine::PointerEventData& e) {
  if (type == KeyType::Move) {
    // TapMove has its own guards, so the checks for Normal pins below do not apply.
    TapMove();
    return;
  }
  // the first level's pins are pulled by its tutorial only
  if (GameManagers::LevelCurrent == 0 || !TouchAllowed(e)) return;
  if (isOnDrag) {
    Vec3 pos = transform().Position();
    engine::Camera* cam = ControllerCamera();
    engine::InputSystem* input = engine::InputSystem::Current();
    Vec2 screen = input ? input->WorldToScreen(pos.xy()) : e.position;
    // This must be stored before the offset is worked out, because TouchWorld reads its z.
    screenPoint = Vec3{screen, pos.z - (cam ? cam->transform().Position().z : 0)};
    // Keeping the gap between pin and finger stops the pin from jumping to the touch when the drag
    // begins.
    offset = pos - TouchWorld(e);
  } else {
    SetMove(true);
  }
}

float KeyBase::ClampOutX(float x) const {
  // A pin can only be dragged outward. With the origin at x 2 and a direction to the left, a touch
  // at 3 is held at 2 while one at 0 passes.
  return direction.x < 0 ? std::min(x, originPosition.x) : std::max(x, originPosition.x);
}

float KeyBase::ClampOutY(float y) const {
  return direction.y < 0 ? std::min(y, originPosition.y) : std::max(y, originPosition.y);
}

// The y of the pin's axis line at x; 0 for a vertical axis (it loses the comparison).
float KeyBase::AxisYAt(float x) const {
  if (direction.x == 0) return 0;
  if (direction.y == 0) return originPosition.y;
  Vec3 pos = transform().Position();
  // n is perpendicular to the axis, so n.x * x + n.y * y is the same all along the line. For
  // direction 0.71, 0.71 with origin 0, 0 and the pin at 1, 1, that sum is 0 and x 3 gives y 3.
  Vec2 n{-direction.y, direction.x};
  return ClampOutY((n.x * pos.x + n.y * pos.y - n.x * x) / n.y);
}

// The same line solved for x, with 0 for a level axis.
float KeyBase::AxisXAt(float y) const {
  if (direction.y == 0) return 0;
  if (direction.x == 0) return originPosition.x;
  Vec3 pos = transform().Position();
  Vec2 n{-direction.y, direction.x};
  return ClampOutX((n.x * pos.x + n.y * pos.y - n.y * y) / n.x);
}

void KeyBase::OnDrag(const engine::PointerEventData& e) {
  if (type != KeyType::Normal || !isOnDrag || !TouchAllowed(e) || GameManagers::LevelCurrent == 0) return;
  isDrag = true;
  // After a contact the pin is on its way home; the drag has no hold on it until MoveIn clears the
  // flag.
  if (isColliderEnter) return;
  Log::Info("============> Drag key= {}", name());
  Vec3 p = TouchWorld(e) + offset;
  float z = transform().Position().z;

  // Two candidates on the axis are made, a from the touch's x and b from its y, since the finger
  // seldom stays on the line.
  float ax = ClampOutX(direction.x == 0 ? originPosition.x : p.x);
  Vec3 a{ax, AxisYAt(ax), z};
  float by = ClampOutY(direction.y == 0 ? originPosition.y : p.y);
  Vec3 b{AxisXAt(by), by, z};

  // They are compared on the coordinate where they differ more, and the one farther from the
  // world's zero wins. On a diagonal through 0, 0 a touch at 3, 1 gives a = 3, 3 and b = 1, 1, so
  // a is taken.
  float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
  Vec3 pos;
  if (dx >= dy) {
    pos = std::fabs(a.x) > std::fabs(b.x) ? a : b;
  } else {
    pos = std::fabs(a.y) > std::fabs(b.y) ? a : b;
  }
  Log::Info("====================> New pos= {}", Text(pos));
  transform().SetPosition(pos);
}

void KeyBase::OnPointerUp(const engine::PointerEventData& e) {
  if (type != KeyType::Normal || !isOnDrag || !TouchAllowed(e) || GameManagers::LevelCurrent == 0) return;
  // With distance 1, a pin let go 1.4 from its origin goes on out by itself, and one at 0.6 slides
  // back.
  float d = Vec2::Distance(originPosition.xy(), transform().Position().xy());
  SetMove(d >= distance);
}

// --- move pins -------------------------------------------------------------------------

void KeyBase::TapMove() {
  // Taps during a move are dropped, as are those after the level is won.
  if (isMoving || isLevelWon) return;
  isMoving = true;
  Vec3 destination;
  // Exact comparison works because currentPosition is only ever assigned one of the two stored
  // ends, not a place read in mid-move.
  if (currentPosition == originPosition) {
    isOrigin = false;
    destination = targetPosition;
  } else {
    isOrigin = true;
    destination = originPosition;
  }
  currentPosition = destination;
  PlayClip(pullClip);
  MoveTo(destination);
}

void KeyBase::MoveTo(Vec3 destination) {
  // The old tween has to go first, or two would pull the pin to different places.
  if (moveTween) moveTween->Kill();
  moveTween = engine::Tweens::Move(transform(), destination, durationMove);
  moveTween->SetEase(engine::Ease::OutQuad)->OnComplete([this] { FinishMove(); });
}

void KeyBase::FinishMove() {
  moveTween.reset();
  isMoving = false;
  bool wasDone = isDone;
  // With isOriginDoneTrue false, reaching the marker makes the pin done and returning to the
  // origin undoes it. Finishing at the done end twice running, as can happen after an interrupted
  // move, clears the flag again.
  isDone = (isOrigin == isOriginDoneTrue) && !wasDone;
  OnPullFinished();
}

// --- contacts -----------------------------------------------------------------------------

void KeyBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !colliderLayerMask.Contains(collision.gameObject->layer)) return;
  Log::Info("=============> On collider Key");
  if (type == KeyType::Move && isMoving && isCollisionKeyMove) {
    // Clearing this first means further hits do not restart the return, and a tap is accepted on
    // the way back.
    isMoving = false;
    isOrigin = true;
    // currentPosition keeps the interrupted destination
    MoveTo(originPosition);
  }
  // Contacts count only while the pin is set to move out, so touching something on the way home or
  // at rest does not block it.
  if (isMoveOut) isColliderEnter = true;
}

void KeyBase::OnDestroy() {
  // The tween's completion calls back into this pin, so it must not outlive it.
  if (moveTween) moveTween->Kill();
  moveTween.reset();
}

void KeyBase::PlayClip(const engine::AudioClip& clip) const {
  // A pin without a clip set is simply silent.
  if (!clip) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, 1);
}

PINFOLD_COMPONENT(KeyBase);

namespace {

// Input files name a pin by its object's name: {"tap": {"pin": "PinDam"}} lands on its handle.
[[maybe_unused]] const bool kPinTarget = [] {
  engine::InputScript::RegisterTarget("pin", [](engine::Runtime& rt, const std::string& name) -> std::optional<engine::Vec2> {
    // The first pin with the name is used when several share it, and an unknown name yields no
    // point.
    for (KeyBase* k : rt.FindObjectsOfType<KeyBase>(true))
      if (k->name() == name) return k->HandlePoint();
    return std::nullopt;
  });
  return true;
}();

}  // namespace

}  // namespace game
