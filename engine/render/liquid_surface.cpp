#include "engine/render/liquid_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// The bump of one piece reaches this many radii; the level below gives a lone
// piece a drawn radius of 1.25 radii, and two pieces two radii apart merge.
constexpr float kReach = 2.4f;
constexpr float kLevel = 0.53f;
// Where a bump of reach R crosses kLevel, as a share of R.
const float kCross = std::sqrt(1 - std::sqrt(kLevel));
}  // namespace

float LiquidSurface::DrawnRadius(float radius) { return kReach * radius * kCross; }

void LiquidSurface::Splat(std::span<const Vec2> centers, float reach, std::vector<float>& field) const {
  field.assign(static_cast<size_t>(nx_) * ny_, 0.f);
  const float inv = 1.f / (reach * reach);
  const int span = static_cast<int>(std::ceil(reach / cell_));
  for (Vec2 c : centers) {
    float gx = (c.x - origin_.x) / cell_, gy = (c.y - origin_.y) / cell_;
    // pieces beyond the grid (out of view) add nothing; this also keeps the casts below in range
    if (!(gx > -span && gx < nx_ + span && gy > -span && gy < ny_ + span)) continue;
    int ci = static_cast<int>(std::lround(gx)), cj = static_cast<int>(std::lround(gy));
    int i0 = std::max(0, ci - span), i1 = std::min(nx_ - 1, ci + span);
    int j0 = std::max(0, cj - span), j1 = std::min(ny_ - 1, cj + span);
    for (int j = j0; j <= j1; ++j) {
      float dy = origin_.y + j * cell_ - c.y;
      float* row = &field[static_cast<size_t>(j) * nx_];
      for (int i = i0; i <= i1; ++i) {
        float dx = origin_.x + i * cell_ - c.x;
        float q = 1 - (dx * dx + dy * dy) * inv;
        if (q > 0) row[i] += q * q;
      }
    }
  }
}

void LiquidSurface::Build(std::span<const Vec2> centers, float radius, const LiquidLook& look, Vec2 clipMin,
                          Vec2 clipMax) {
  tris_.clear();
  nx_ = ny_ = 0;
  if (centers.empty() || !(radius > 0)) return;
  reach_ = kReach * radius;
  // the outline bump crosses the level outlineWidth further out than the body's
  const float outlineReach = (DrawnRadius(radius) + std::max(0.f, look.outlineWidth)) / kCross;
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (Vec2 c : centers) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  const float margin = outlineReach + 2 * cellSize;
  lo = {std::max(lo.x - margin, clipMin.x), std::max(lo.y - margin, clipMin.y)};
  hi = {std::min(hi.x + margin, clipMax.x), std::min(hi.y + margin, clipMax.y)};
  if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;
  cell_ = std::max(cellSize, 1e-3f);
  Vec2 extent = hi - lo;
  while ((extent.x / cell_ + 2) * (extent.y / cell_ + 2) > kMaxNodes) cell_ *= 1.25f;
  origin_ = lo;
  nx_ = static_cast<int>(std::ceil(extent.x / cell_)) + 1;
  ny_ = static_cast<int>(std::ceil(extent.y / cell_)) + 1;

  Splat(centers, reach_, body_);
  Splat(centers, outlineReach, outline_);
  // the body proper: inside, and still inside a little higher up; what is left is the light band
  const int up = std::max(1, static_cast<int>(std::lround(look.highlight / cell_)));
  top_.resize(body_.size());
  for (int j = 0; j < ny_; ++j)
    for (int i = 0; i < nx_; ++i) {
      float above = j + up < ny_ ? At(body_, i, j + up) : 0.f;
      top_[static_cast<size_t>(j) * nx_ + i] = std::min(At(body_, i, j), above);
    }
  March(outline_, kLevel, look.outline);
  March(body_, kLevel, look.light);
  if (look.highlight > 0) March(top_, kLevel, look.fill);
}

bool LiquidSurface::Inside(Vec2 world) const {
  if (nx_ < 2 || ny_ < 2) return false;
  int i = static_cast<int>(std::lround((world.x - origin_.x) / cell_));
  int j = static_cast<int>(std::lround((world.y - origin_.y) / cell_));
  if (i < 0 || j < 0 || i >= nx_ || j >= ny_) return false;
  return At(body_, i, j) >= kLevel;
}

void LiquidSurface::March(const std::vector<float>& f, float level, Color color) {
  auto node = [&](int i, int j) { return Vec2{origin_.x + i * cell_, origin_.y + j * cell_}; };
  auto emit = [&](Vec2 a, Vec2 b, Vec2 c) {
    tris_.push_back({a, color, {}});
    tris_.push_back({b, color, {}});
    tris_.push_back({c, color, {}});
  };
  auto cross = [&](Vec2 a, float va, Vec2 b, float vb) {
    float t = (level - va) / (vb - va);
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  };
  for (int j = 0; j + 1 < ny_; ++j) {
    int runStart = -1;  // cells wholly inside, drawn as one strip per run
    auto flush = [&](int end) {
      if (runStart < 0) return;
      Vec2 a = node(runStart, j), b = node(end, j), c = node(end, j + 1), d = node(runStart, j + 1);
      emit(a, b, c);
      emit(a, c, d);
      runStart = -1;
    };
    for (int i = 0; i + 1 < nx_; ++i) {
      // corners counter-clockwise from the bottom left
      float v[4] = {At(f, i, j), At(f, i + 1, j), At(f, i + 1, j + 1), At(f, i, j + 1)};
      Vec2 p[4] = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
      bool in[4] = {v[0] >= level, v[1] >= level, v[2] >= level, v[3] >= level};
      int mask = in[0] | in[1] << 1 | in[2] << 2 | in[3] << 3;
      if (mask == 15) {
        if (runStart < 0) runStart = i;
        continue;
      }
      flush(i);
      if (mask == 0) continue;
      bool saddle = mask == 5 || mask == 10;
      if (saddle && (v[0] + v[1] + v[2] + v[3]) * 0.25f < level) {
        // two separate corners: one small triangle each
        for (int k = 0; k < 4; ++k) {
          if (!in[k]) continue;
          int prev = (k + 3) % 4, next = (k + 1) % 4;
          emit(p[k], cross(p[k], v[k], p[next], v[next]), cross(p[k], v[k], p[prev], v[prev]));
        }
        continue;
      }
      Vec2 poly[8];
      int n = 0;
      for (int k = 0; k < 4; ++k) {
        int next = (k + 1) % 4;
        if (in[k]) poly[n++] = p[k];
        if (in[k] != in[next]) poly[n++] = cross(p[k], v[k], p[next], v[next]);
      }
      for (int k = 1; k + 1 < n; ++k) emit(poly[0], poly[k], poly[k + 1]);
    }
    flush(nx_ - 1);
  }
}

}  // namespace engine
