#pragma once
// A piece of a body of liquid. Every enabled piece of a group joins it; the
// group is drawn once per frame, by its first piece, as one smooth shape
// (LiquidSurface) through the main camera. The look comes from that first piece.
//   {"type": "LiquidBlob", "group": "water", "radius": 0.1,
//    "fillColor": "#3fa9f5", "lightColor": "#8fd3ff", "outlineColor": "#2b2340"}
#include <span>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/sorting.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class LiquidBlob : public Component, public WorldDrawable {
  PINFOLD_TYPE(LiquidBlob)
 public:
  // --- scene data
  std::string group = "liquid";
  float radius = 0.1f;  // world units, usually the piece's collider radius
  Color fillColor{0.25f, 0.66f, 0.96f, 1};
  Color lightColor{0.56f, 0.83f, 1, 1};
  Color outlineColor{0.17f, 0.14f, 0.25f, 1};
  float outlineWidth = 0.05f;
  float highlight = 0.06f;
  // Times a second the light band flashes toward white (charged water); 0 keeps it still.
  float flash = 0;
  SortingLayerRef sortingLayer;
  int sortingOrder = 0;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("group", &LiquidBlob::group);
    f.Field("radius", &LiquidBlob::radius);
    f.Field("fillColor", &LiquidBlob::fillColor);
    f.Field("lightColor", &LiquidBlob::lightColor);
    f.Field("outlineColor", &LiquidBlob::outlineColor);
    f.Field("outlineWidth", &LiquidBlob::outlineWidth);
    f.Field("highlight", &LiquidBlob::highlight);
    f.Field("flash", &LiquidBlob::flash);
    f.Field("sortingLayer", &LiquidBlob::sortingLayer);
    f.Field("sortingOrder", &LiquidBlob::sortingOrder);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  SortKey DrawOrder() const override;
  void DrawWorld(RenderContext& ctx) override;

  // The look at game time `time` (a flashing band changes with it).
  LiquidLook Look(double time = 0) const;
  // The enabled pieces of a group in the current runtime, in joining order.
  static std::span<LiquidBlob* const> Group(const std::string& name);
  // Builds the group's shape as this frame would draw it, clipped to the box (tests, benchmarks).
  static const LiquidSurface* BuildGroup(const std::string& name, Vec2 clipMin, Vec2 clipMax);

 private:
  void Join();
  void Leave();
  bool joined_ = false;
  const Runtime* joinedRuntime_ = nullptr;
  std::string joinedGroup_;
};

}  // namespace engine
