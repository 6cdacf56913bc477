#include "engine/anim/skeleton_component.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

PINFOLD_COMPONENT(SkeletonAnimation);
PINFOLD_COMPONENT(SkeletonGraphic);

// --- the shared part ---------------------------------------------------------

void SkeletonComponent::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  skeleton_.reset();
  state_.reset();
  if (skeletonDataAsset.empty()) return;
  std::string error;
  auto data = SkeletonData::Load(skeletonDataAsset, &error);
  if (!data) {
    Log::Error(Component::Describe() + ": " + error);
    return;
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  skeleton_->color = color;
  skeleton_->flipX = initialFlipX;
  skeleton_->flipY = initialFlipY;
  if (!initialSkinName.empty() && initialSkinName != "default" && !skeleton_->SetSkin(initialSkinName))
    Log::Warn(Component::Describe() + ": skeleton '" + skeletonDataAsset + "' has no skin '" + initialSkinName + "'");
  skeleton_->SetSlotsToSetupPose();
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  Refresh();
}

std::string SkeletonComponent::AnimationName() const {
  if (!state_) return {};
  TrackEntry* e = state_->GetCurrent(0);
  return e ? e->Name() : std::string{};
}

void SkeletonComponent::Advance(float dt) {
  if (!state_) return;
  state_->Update(dt * timeScale);
  // a listener may have re-initialised or emptied the component
  if (state_ && skeleton_) state_->Apply(*skeleton_);
}

void SkeletonComponent::Refresh() {
  if (state_ && skeleton_) state_->Apply(*skeleton_);
}

float SkeletonComponent::GetAlpha() const { return skeleton_ ? skeleton_->color.a : color.a; }

void SkeletonComponent::SetAlpha(float alpha) {
  color.a = alpha;
  if (skeleton_) skeleton_->color.a = alpha;
}

void SkeletonComponent::Awake() { Initialize(false); }

void SkeletonComponent::OnEnable() {
  if (Runtime* rt = Runtime::Current()) SkeletonSystem::Of(*rt).Add(this);
}

void SkeletonComponent::OnDisable() {
  if (Runtime* rt = Runtime::Current())
    if (SkeletonSystem* s = rt->GetSystem<SkeletonSystem>()) s->Remove(this);
}

void SkeletonComponent::OnDestroy() { OnDisable(); }

SkeletonComponent::Affine SkeletonComponent::Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
          b * o.tx + d * o.ty + ty};
}

SkeletonComponent::Affine SkeletonComponent::ObjectAffine(const Transform& t) {
  Vec2 o = t.TransformPoint({0, 0});
  Vec2 ex = t.TransformPoint({1, 0}) - o;
  Vec2 ey = t.TransformPoint({0, 1}) - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

namespace {
struct Placement {
  Vec2 position;
  float rotation = 0;
  Vec2 scale;
  Color color;
};
}  // namespace

template <class DrawFn>
void SkeletonComponent::ForEachAttachment(const Affine& toTarget, DrawFn draw) const {
  if (!skeleton_) return;
  const Skeleton& sk = *skeleton_;
  Affine flip{sk.flipX ? -1.f : 1.f, 0, 0, sk.flipY ? -1.f : 1.f, 0, 0};
  Affine root = toTarget * flip;
  const auto& bones = sk.Bones();
  for (const Slot& slot : sk.Slots()) {
    const AttachmentData* at = slot.attachment;
    if (!at) continue;
    const Bone& bone = bones[static_cast<size_t>(slot.bone)];
    float r = at->rotation * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine local{cs * at->scaleX, sn * at->scaleX, -sn * at->scaleY, cs * at->scaleY, at->x, at->y};
    Affine boneM{bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY};
    Affine m = root * boneM * local;
    float det = m.a * m.d - m.b * m.c;
    Placement p;
    p.position = {m.tx, m.ty};
    p.rotation = std::atan2(m.b, m.a) * kRad2Deg;
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    p.scale = {std::sqrt(m.a * m.a + m.b * m.b), det < 0 ? -sy : sy};
    Color c = sk.color;
    p.color = {c.r * slot.color.r * at->color.r, c.g * slot.color.g * at->color.g, c.b * slot.color.b * at->color.b,
               c.a * slot.color.a * at->color.a};
    if (p.color.a <= 0.002f) continue;
    draw(*at, p);
  }
}

// --- in the world ------------------------------------------------------------

void SkeletonAnimation::OnEnable() {
  SkeletonComponent::OnEnable();
  AddDrawable();
}
void SkeletonAnimation::OnDisable() {
  SkeletonComponent::OnDisable();
  RemoveDrawable();
}
void SkeletonAnimation::OnDestroy() {
  SkeletonComponent::OnDestroy();
  RemoveDrawable();
}

SortKey SkeletonAnimation::DrawOrder() const {
  return SortKey{sortingLayer.index, sortingOrder, transform().Position().z};
}

void SkeletonAnimation::DrawWorld(RenderContext& ctx) {
  ForEachAttachment(ObjectAffine(transform()), [&](const AttachmentData& at, const Placement& p) {
    const Sprite* s = ctx.WorldSprite(at.image);
    if (!s) return;
    ctx.DrawSprite(*s, p.position, p.rotation, p.scale, p.color);
  });
}

// --- on a canvas -------------------------------------------------------------

void SkeletonGraphic::OnEnable() {
  SkeletonComponent::OnEnable();
  AddDrawable();
}
void SkeletonGraphic::OnDisable() {
  SkeletonComponent::OnDisable();
  RemoveDrawable();
}
void SkeletonGraphic::OnDestroy() {
  SkeletonComponent::OnDestroy();
  RemoveDrawable();
}

void SkeletonGraphic::DrawScreen(RenderContext& ctx) {
  Affine toScreen = ObjectAffine(transform()) * Affine{pixelsPerUnit, 0, 0, pixelsPerUnit, 0, 0};
  ForEachAttachment(toScreen, [&](const AttachmentData& at, const Placement& p) {
    // pixels per SVG unit of this piece on screen
    float raster = std::max(std::fabs(p.scale.x), std::fabs(p.scale.y)) / kSvgUnitsPerWorldUnit;
    const Sprite* s = ctx.sprites.Get(at.image, raster);
    if (!s) return;
    Quad q;
    q.texture = s->texture;
    q.position = p.position;
    q.size = {s->worldSize.x * p.scale.x, s->worldSize.y * p.scale.y};
    q.pivot = s->pivot;
    q.rotation = p.rotation;
    q.color = p.color;
    ctx.renderer.Draw(q);
    ++ctx.drawCalls;
  });
}

// --- the system ----------------------------------------------------------------

SkeletonSystem& SkeletonSystem::Of(Runtime& rt) {
  if (SkeletonSystem* s = rt.GetSystem<SkeletonSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<SkeletonSystem>());
}

void SkeletonSystem::Add(SkeletonComponent* c) {
  for (auto& r : components_)
    if (r.Get() == c) return;
  components_.push_back(Ref<SkeletonComponent>(c));
}

void SkeletonSystem::Remove(SkeletonComponent* c) {
  std::erase_if(components_, [&](const Ref<SkeletonComponent>& r) { return r.Get() == c || !r.Get(); });
}

void SkeletonSystem::Animate(double dt) {
  auto list = components_;  // a listener may enable or disable skeletons
  for (auto& r : list) {
    SkeletonComponent* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    Guard(c->Component::Describe(), [&] { c->Advance(static_cast<float>(dt)); });
  }
}

}  // namespace engine
