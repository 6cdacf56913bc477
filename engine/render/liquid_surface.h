#pragma once
// One smooth body of liquid from many small round pieces: each piece adds a
// soft bump to a density grid, and marching squares turns the level sets of
// that grid into triangles: a dark outline band, the body, and a light band
// along its upper surfaces. Pieces close together melt into one shape; a
// lone drop is a round blob. World space in, world-space triangles out.
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace engine {

struct LiquidLook {
  Color fill{0.25f, 0.66f, 0.96f, 1};
  Color light{0.56f, 0.83f, 1, 1};
  Color outline{0.17f, 0.14f, 0.25f, 1};
  float outlineWidth = 0.05f;  // world units beyond the body
  float highlight = 0.06f;     // height of the light band along upper surfaces
};

class LiquidSurface {
 public:
  // Grid spacing in world units; a large area coarsens it to stay inside kMaxNodes.
  float cellSize = 0.035f;
  static constexpr int kMaxNodes = 160 * 1024;

  // Triangles for pieces of `radius` at `centers`, kept to the box clipMin..clipMax.
  void Build(std::span<const Vec2> centers, float radius, const LiquidLook& look, Vec2 clipMin, Vec2 clipMax);
  // Three corners per triangle, world positions, colour by band; uv unused.
  const std::vector<Vertex>& Triangles() const { return tris_; }
  // Whether a world point lies inside the body (ignoring the outline), as of the last Build.
  bool Inside(Vec2 world) const;
  // The radius a lone piece is drawn with (before the outline).
  static float DrawnRadius(float radius);

 private:
  void Splat(std::span<const Vec2> centers, float reach, std::vector<float>& field) const;
  // Marching squares over `field` at `level`, triangles appended in `color`.
  void March(const std::vector<float>& field, float level, Color color);
  float At(const std::vector<float>& f, int i, int j) const { return f[static_cast<size_t>(j) * nx_ + i]; }

  Vec2 origin_;
  float cell_ = 0;
  int nx_ = 0, ny_ = 0;
  float reach_ = 0;
  std::vector<float> body_, outline_, top_;
  std::vector<Vertex> tris_;
};

}  // namespace engine
