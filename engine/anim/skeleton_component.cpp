/*
 * Loads a skeleton and its animation state for a component, keeps them playing, and turns the
 * posed slots into sprite draws in the world or quads on a canvas. Both component kinds share one
 * core: waking initialises it, enabling registers it with a per-runtime system, and that system
 * advances each registered core whose owner is active. Advancing poses the skeleton; drawing only
 * reads that pose, combining target, flip, bone and attachment transforms into a position,
 * rotation, signed scale and colour.
 */
#include "engine/anim/skeleton_component.h"

#include <algorithm>
#include <cmath>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/render/art.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

PINFOLD_COMPONENT(SkeletonAnimation);
PINFOLD_COMPONENT(SkeletonGraphic);

// --- the shared part ---------------------------------------------------------

void SkeletonCore::Initialize(bool overwrite) {
  // With overwrite, the old skeleton and state go before loading starts, so an empty asset name or
  // a failed load leaves both null. The other methods check for that.
  if (skeleton_ && !overwrite) return;
  skeleton_.reset();
  state_.reset();
  if (skeletonDataAsset.empty()) return;
  std::string error;
  auto data = SkeletonData::Load(skeletonDataAsset, &error);
  if (!data) {
    Log::Error(OwnerComponent().Describe() + ": " + error);
    return;
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  skeleton_->color = InitialColor();
  skeleton_->flipX = initialFlipX;
  skeleton_->flipY = initialFlipY;
  if (!initialSkinName.empty() && initialSkinName != "default" && !skeleton_->SetSkin(initialSkinName))
    Log::Warn(OwnerComponent().Describe() + ": skeleton '" + skeletonDataAsset + "' has no skin '" + initialSkinName + "'");
  // Must follow SetSkin, which leaves the slots' attachments as they were; this looks them up
  // again under the chosen skin.
  skeleton_->SetSlotsToSetupPose();
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  // Poses the skeleton at once, so it can be drawn before the system's first Animate.
  Refresh();
}

std::string SkeletonCore::AnimationName() const {
  if (!state_) return {};
  TrackEntry* e = state_->GetCurrent(0);
  return e ? e->Name() : std::string{};
}

void SkeletonCore::Advance(float dt) {
  if (!state_) return;
  state_->Update(dt * timeScale);
  // a listener may have re-initialised or emptied the component
  if (state_ && skeleton_) state_->Apply(*skeleton_);
}

void SkeletonCore::Refresh() {
  if (state_ && skeleton_) state_->Apply(*skeleton_);
}

void SkeletonCore::Register() {
  if (Runtime* rt = Runtime::Current()) SkeletonSystem::Of(*rt).Add(this);
}

void SkeletonCore::Unregister() {
  // Looks the system up with GetSystem rather than Of, so that unregistering never creates one.
  if (Runtime* rt = Runtime::Current())
    if (SkeletonSystem* s = rt->GetSystem<SkeletonSystem>()) s->Remove(this);
}

// The product applies o first, then this: a scale by 2 times a shift of (3, 0) moves the origin to
// (6, 0).
SkeletonCore::Affine SkeletonCore::Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
          b * o.tx + d * o.ty + ty};
}

// Maps the origin and the two unit points; the differences from the mapped origin are the matrix
// columns.
SkeletonCore::Affine SkeletonCore::ObjectAffine(const Transform& t) {
  Vec2 o = t.TransformPoint({0, 0});
  Vec2 ex = t.TransformPoint({1, 0}) - o;
  Vec2 ey = t.TransformPoint({0, 1}) - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

template <class DrawFn>
void SkeletonCore::ForEachAttachment(const Affine& toTarget, Color tint, DrawFn draw) const {
  if (!skeleton_) return;
  const Skeleton& sk = *skeleton_;
  Affine flip{sk.flipX ? -1.f : 1.f, 0, 0, sk.flipY ? -1.f : 1.f, 0, 0};
  // The flip sits to the right of toTarget, so it mirrors the skeleton about its own origin before
  // the target places it.
  Affine root = toTarget * flip;
  const auto& bones = sk.Bones();
  Color c{sk.color.r * tint.r, sk.color.g * tint.g, sk.color.b * tint.b, sk.color.a * tint.a};
  for (const Slot& slot : sk.Slots()) {
    const AttachmentData* at = slot.attachment;
    if (!at) continue;
    const Bone& bone = bones[static_cast<size_t>(slot.bone)];
    float r = at->rotation * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine local{cs * at->scaleX, sn * at->scaleX, -sn * at->scaleY, cs * at->scaleY, at->x, at->y};
    Affine boneM{bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY};
    Affine m = root * boneM * local;
    // A negative determinant means the piece is mirrored, and the sign goes on the y scale. With
    // flipX alone, a = -1 and d = 1 give a rotation of 180 degrees and a scale of (1, -1), which
    // together mirror x. Rotation follows the x axis only, so any skew is lost.
    float det = m.a * m.d - m.b * m.c;
    Placement p;
    p.position = {m.tx, m.ty};
    p.rotation = std::atan2(m.b, m.a) * kRad2Deg;
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    p.scale = {std::sqrt(m.a * m.a + m.b * m.b), det < 0 ? -sy : sy};
    p.color = {c.r * slot.color.r * at->color.r, c.g * slot.color.g * at->color.g, c.b * slot.color.b * at->color.b,
               c.a * slot.color.a * at->color.a};
    if (p.color.a <= 0.002f) continue;
    draw(*at, p);
  }
}

// --- in the world ------------------------------------------------------------

float SkeletonAnimation::GetAlpha() const { return skeleton() ? skeleton()->color.a : color.a; }

// Writes both colours because GetAlpha reads the skeleton's when there is one and the component's
// otherwise.
void SkeletonAnimation::SetAlpha(float alpha) {
  color.a = alpha;
  if (skeleton()) skeleton()->color.a = alpha;
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::OnEnable() {
  Register();
  AddDrawable();
}
void SkeletonAnimation::OnDisable() {
  Unregister();
  RemoveDrawable();
}
void SkeletonAnimation::OnDestroy() {
  Unregister();
  RemoveDrawable();
}

SortKey SkeletonAnimation::DrawOrder() const {
  return SortKey{sortingLayer.index, sortingOrder, transform().Position().z};
}

void SkeletonAnimation::DrawWorld(RenderContext& ctx) {
  ForEachAttachment(ObjectAffine(transform()), Color::White(), [&](const AttachmentData& at, const Placement& p) {
    const Sprite* s = ctx.WorldSprite(at.image);
    if (!s) return;
    ctx.DrawSprite(*s, p.position, p.rotation, p.scale, p.color);
  });
}

// --- on a canvas -------------------------------------------------------------

void SkeletonGraphic::Awake() { Initialize(false); }
void SkeletonGraphic::OnEnable() { Register(); }
void SkeletonGraphic::OnDisable() { Unregister(); }
void SkeletonGraphic::OnDestroy() { Unregister(); }

void SkeletonGraphic::DrawGraphic(ui::UiDrawContext& ctx) {
  const ui::UiMatrix& m = rectTransform().LocalToCanvas();
  // skeleton units -> canvas units at the pivot -> screen pixels
  Affine toScreen = Affine{m.a, m.b, m.c, m.d, m.tx, m.ty} * Affine{pixelsPerUnit, 0, 0, pixelsPerUnit, 0, 0};
  toScreen = Affine{ctx.scale, 0, 0, ctx.scale, 0, 0} * toScreen;
  ForEachAttachment(toScreen, DrawColor(ctx), [&](const AttachmentData& at, const Placement& p) {
    // pixels per SVG unit of this piece on screen
    float raster = std::max(std::fabs(p.scale.x), std::fabs(p.scale.y)) / kSvgUnitsPerWorldUnit;
    // The larger axis sets the raster size; fabs is needed because a mirrored piece has a negative
    // y scale.
    const Sprite* s = ctx.render.sprites.Get(at.image, raster);
    if (!s) return;
    Quad q;
    q.texture = s->texture;
    q.position = p.position;
    // A mirrored piece keeps its negative height here, which carries the flip into the quad.
    q.size = {s->worldSize.x * p.scale.x, s->worldSize.y * p.scale.y};
    q.pivot = s->pivot;
    q.rotation = p.rotation;
    q.color = p.color;
    ctx.render.renderer.Draw(q);
    ++ctx.render.drawCalls;
  });
}

// --- the system ----------------------------------------------------------------

SkeletonSystem& SkeletonSystem::Of(Runtime& rt) {
  if (SkeletonSystem* s = rt.GetSystem<SkeletonSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<SkeletonSystem>());
}

// Adding a core twice has no effect. The owner's id is stored beside the pointer so that later
// calls can check the owner before using the core.
void SkeletonSystem::Add(SkeletonCore* c) {
  for (auto& e : entries_)
    if (e.core == c) return;
  entries_.push_back({c->OwnerComponent().Id(), c});
}

// Also sweeps out entries whose owner no longer resolves, and does nothing if the core was not
// listed.
void SkeletonSystem::Remove(SkeletonCore* c) {
  std::erase_if(entries_, [&](const Entry& e) { return e.core == c || !ResolveComponent(e.component); });
}

void SkeletonSystem::Animate(double dt) {
  // Skeletons added during the walk wait for the next call; those disabled or destroyed during it
  // are skipped by the owner check below. Each Advance has its own try, so one that throws does
  // not stop the rest.
  walking_ = entries_;  // a listener may enable or disable skeletons
  for (auto& e : walking_) {
    Component* owner = ResolveComponent(e.component);
    if (!owner || !owner->IsActiveAndEnabled()) continue;
    SkeletonCore* core = e.core;
    // the place is named only when something was thrown
    try {
      core->Advance(static_cast<float>(dt));
    } catch (const std::exception& ex) {
      ReportException(owner->Describe(), &ex);
    } catch (...) {
      ReportException(owner->Describe(), nullptr);
    }
  }
}

}  // namespace engine
