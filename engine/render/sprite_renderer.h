#pragma once
// A piece of art drawn at its object's transform: tinted, faded, mirrored by
// a negative x scale, rotated; sized from the SVG (100 SVG units = 1 world
// unit) unless given a size.
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/sorting.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class SpriteRenderer : public Component, public WorldDrawable {
  PINFOLD_TYPE(SpriteRenderer)
 public:
  std::string sprite;  // art name under assets/art/, without ".svg"
  Color color = Color::White();  // tint; alpha fades
  bool flipX = false;
  bool flipY = false;
  SortingLayerRef sortingLayer;
  int sortingOrder = 0;
  // World size; (0, 0) keeps the art's own size. With tiled on, the art repeats to fill it.
  Vec2 size;
  bool tiled = false;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("sprite", &SpriteRenderer::sprite);
    f.Field("color", &SpriteRenderer::color);
    f.Field("flipX", &SpriteRenderer::flipX);
    f.Field("flipY", &SpriteRenderer::flipY);
    f.Field("sortingLayer", &SpriteRenderer::sortingLayer);
    f.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    f.Field("size", &SpriteRenderer::size);
    f.Field("tiled", &SpriteRenderer::tiled);
  }

  // Size in world units before the transform's scale: `size`, else the art's.
  Vec2 LocalSize() const;
  // World size including the transform's scale (ScaleBackground reads it).
  Vec2 WorldSize() const;
  // The art's pivot as a fraction of its size (the centre unless the art says).
  Vec2 Pivot() const {
    LoadInfo();
    return artPivot_;
  }
  void SetSortingLayer(const std::string& name);  // unknown names are logged and ignored
  // Shift of the texture inside the sprite, in texture sizes (x right, y up); the
  // texture repeats, so the offset is kept wrapped into 0..1.
  Vec2 TextureOffset() const { return textureOffset_; }
  void SetTextureOffset(Vec2 offset);
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  SortKey DrawOrder() const override;
  void DrawWorld(RenderContext& ctx) override;

 private:
  void LoadInfo() const;
  mutable std::string infoFor_;
  mutable Vec2 artSize_;
  mutable Vec2 artPivot_{0.5f, 0.5f};
  Vec2 textureOffset_;
};

}  // namespace engine
