#include "game/items/liquids/liquid_pool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

namespace {
// Far more than a screen holds (the busiest level has 150 bodies in all): a typo
// in size or spacing must not freeze the level.
constexpr int kMostPieces = 1000;

// A fixed stray in -1..1 for piece i and axis a, the same on every run.
float Stray(int i, int a) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(a + 1) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h % 2001u) / 1000.f - 1.f;
}
}  // namespace

void LiquidPool::Awake() {
  if (piece.empty() || !(spacing > 0.01f) || !(size.x > 0) || !(size.y > 0)) {
    engine::Log::Warn(Component::Describe() + ": nothing to fill (piece, size or spacing not set)");
    return;
  }
  const float rowStep = spacing * 0.8660254f;  // nested rows
  // every piece inside the rectangle; the small slack keeps exact fits
  // counted in doubles: a huge rectangle asks for a huge number, cut below, never an overflow
  const double rows = std::max(1.0, std::floor((double{size.y} - spacing) / rowStep + 1e-3) + 1);
  const double colsWanted = std::max(1.0, std::floor(double{size.x} / spacing + 1e-3));
  const double inRows = std::floor(rows / 2) * (2 * colsWanted - 1) + std::fmod(rows, 2) * colsWanted;
  const int cols = static_cast<int>(std::min<double>(colsWanted, kMostPieces));
  int wanted = count > 0 ? count : static_cast<int>(std::min<double>(inRows, std::numeric_limits<int>::max()));
  if (wanted > kMostPieces) {
    engine::Log::Warn(Component::Describe() + ": " + std::to_string(wanted) + " pieces asked, " + std::to_string(kMostPieces) +
                      " made");
    wanted = kMostPieces;
  }
  engine::Runtime* rt = engine::Runtime::Current();
  const float left = -size.x * 0.5f + spacing * 0.5f, bottom = -size.y * 0.5f + spacing * 0.5f;
  // rows go on above the rectangle when a count asks for more than it holds
  for (int r = 0; spawned < wanted; ++r) {
    bool shifted = r % 2 == 1;
    int inRow = shifted ? std::max(1, cols - 1) : cols;
    for (int c = 0; c < inRow && spawned < wanted; ++c) {
      const float stray = std::clamp(jitter, 0.f, 0.5f) * spacing;
      float x = left + c * spacing + (shifted ? spacing * 0.5f : 0) + stray * Stray(spawned, 0);
      float y = bottom + r * rowStep + stray * Stray(spawned, 1);
      engine::Vec2 at = transform().TransformPoint(engine::Vec2{x, y});
      engine::SceneObject* o = rt->Instantiate(piece, engine::Vec3{at.x, at.y, 0}, 0);
      if (!o) return;  // the template is broken: logged
      pieces.emplace_back(o);
      ++spawned;
    }
  }
}

PINFOLD_COMPONENT(LiquidPool);

}  // namespace game
