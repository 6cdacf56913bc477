/*
 * Draws blobs of the same runtime and group name as one merged liquid surface. Enabling a blob
 * joins it to its group and lists it as a drawable; disabling or destroying it undoes both. Every
 * listed piece gets a draw call, but only the group's first piece builds the surface from all the
 * centres and draws it.
 */
#include "engine/render/liquid_blob.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

PINFOLD_COMPONENT(LiquidBlob);

namespace {
struct GroupState {
  std::vector<LiquidBlob*> pieces;
  std::vector<Vec2> centers;
  LiquidSurface surface;
};
using GroupKey = std::pair<const Runtime*, std::string>;
std::map<GroupKey, GroupState>& Groups() {
  static std::map<GroupKey, GroupState> groups;
  return groups;
}
GroupState* FindGroup(const Runtime* rt, const std::string& name) {
  auto it = Groups().find({rt, name});
  return it == Groups().end() ? nullptr : &it->second;
}
const LiquidSurface* Build(GroupState& g, Vec2 clipMin, Vec2 clipMax) {
  if (g.pieces.empty()) return nullptr;
  // The first piece sets the radius and look for the whole group; the others contribute only their
  // positions.
  const LiquidBlob& lead = *g.pieces.front();
  g.centers.clear();
  for (LiquidBlob* p : g.pieces) g.centers.push_back(p->transform().Position().xy());
  const Runtime* rt = Runtime::Current();
  g.surface.Build(g.centers, lead.radius, lead.Look(rt ? rt->clock.time : 0), clipMin, clipMax);
  return &g.surface;
}
}  // namespace

void LiquidBlob::Join() {
  if (joined_) return;
  joined_ = true;
  // Remembers the key used to join, so Leave finds the right group even if `group` or the current
  // runtime has changed since.
  joinedGroup_ = group;
  joinedRuntime_ = Runtime::Current();
  Groups()[{joinedRuntime_, joinedGroup_}].pieces.push_back(this);
}

void LiquidBlob::Leave() {
  if (!joined_) return;
  joined_ = false;
  auto& groups = Groups();
  auto it = groups.find({joinedRuntime_, joinedGroup_});
  if (it == groups.end()) return;
  auto& v = it->second.pieces;
  // Erasing in place keeps the joining order, so when the first piece leaves, the next oldest
  // takes over the drawing.
  if (auto at = std::find(v.begin(), v.end(), this); at != v.end()) v.erase(at);
  if (v.empty()) groups.erase(it);
}

void LiquidBlob::OnEnable() {
  Join();
  AddDrawable();
}

void LiquidBlob::OnDisable() {
  Leave();
  RemoveDrawable();
}

void LiquidBlob::OnDestroy() {
  Leave();
  RemoveDrawable();
}

SortKey LiquidBlob::DrawOrder() const { return {sortingLayer.index, sortingOrder, transform().Position().z}; }

LiquidLook LiquidBlob::Look(double time) const {
  LiquidLook look{fillColor, lightColor, outlineColor, outlineWidth, highlight};
  if (flash > 0) {
    // a sharp flash, then back: bright only a short part of each period
    double phase = time * flash - std::floor(time * flash);
    // `flash` is in flashes per second, and k falls from 1 to 0 over the first quarter of each
    // period. At flash 2 and time 0.6 the phase is 0.2, so k is 0.2 and the highlight is 1.2 times
    // its normal strength.
    float k = static_cast<float>(std::max(0.0, 1.0 - phase * 4.0));
    look.light = {Lerp(lightColor.r, 1, k), Lerp(lightColor.g, 1, k), Lerp(lightColor.b, 1, k), lightColor.a};
    look.highlight = highlight * (1 + k);
  }
  return look;
}

std::span<LiquidBlob* const> LiquidBlob::Group(const std::string& name) {
  GroupState* g = FindGroup(Runtime::Current(), name);
  if (!g) return {};
  // The span views the group's own vector, so it must not be kept across a blob joining or
  // leaving.
  return g->pieces;
}

// The result belongs to the group and is overwritten by its next build, including the one made
// when drawing.
const LiquidSurface* LiquidBlob::BuildGroup(const std::string& name, Vec2 clipMin, Vec2 clipMax) {
  GroupState* g = FindGroup(Runtime::Current(), name);
  return g ? Build(*g, clipMin, clipMax) : nullptr;
}

void LiquidBlob::DrawWorld(RenderContext& ctx) {
  if (!joined_ || ctx.pixelsPerUnit <= 0) return;
  GroupState* g = FindGroup(joinedRuntime_, joinedGroup_);
  // the group's first piece draws them all
  if (!g || g->pieces.empty() || g->pieces.front() != this) return;
  Vec2 half = ctx.screenSize * (0.5f / ctx.pixelsPerUnit);
  // Widens the clip area by four radii on each side, so a radius of 0.25 adds one unit.
  Vec2 pad{radius * 4, radius * 4};
  const LiquidSurface* s = Build(*g, ctx.cameraCenter - half - pad, ctx.cameraCenter + half + pad);
  if (!s || s->Triangles().empty()) return;
  static thread_local std::vector<Vertex> screen;
  // Copied because the group's surface stays in world units; the buffer is kept between draws to
  // reuse its memory.
  screen.assign(s->Triangles().begin(), s->Triangles().end());
  for (Vertex& v : screen) v.position = ctx.WorldToScreen(v.position);
  ctx.renderer.DrawTriangles(0, screen);
  ++ctx.drawCalls;
}

}  // namespace engine
