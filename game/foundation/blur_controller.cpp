/*
 * Adds itself as an image effect while enabled and blurs each frame it is given in place. Blur
 * averages the frame into a small buffer, lets FourTapCone pass the picture back and forth between
 * two buffers, and samples the result up to full size. Both buffers are members, so their storage
 * can be reused from frame to frame. Values stay floats on the 0 to 255 scale and are rounded
 * once, at the end.
 */
#include "game/foundation/blur_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(BlurController);

void BlurController::OnEnable() { AddEffect(); }
void BlurController::OnDisable() { RemoveEffect(); }
void BlurController::OnDestroy() { RemoveEffect(); }

void BlurController::ApplyEffect(engine::Image& frame) { Blur(frame, iterations, blurSpread, buffer_, buffer2_); }

namespace {

// Bilinear sample at texel coordinates (texel centres at i + 0.5), edges clamped.
void Sample(const BlurController::Buffer& b, float x, float y, float out[4]) {
  // Shifts to a grid with texel centres on whole numbers: x = 2.25 gives fx = 1.75, so texels 1
  // and 2 are blended with tx = 0.75.
  float fx = x - 0.5f, fy = y - 0.5f;
  // floor is needed because fx can be negative near the edge: a plain cast would turn -0.25 into 0
  // and leave a negative weight.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [&](int xi, int yi) {
    xi = std::clamp(xi, 0, b.width - 1);
    yi = std::clamp(yi, 0, b.height - 1);
    return &b.rgba[(static_cast<size_t>(yi) * b.width + xi) * 4];
  };
  const float *p00 = at(x0, y0), *p10 = at(x0 + 1, y0), *p01 = at(x0, y0 + 1), *p11 = at(x0 + 1, y0 + 1);
  for (int c = 0; c < 4; ++c) {
    float top = p00[c] + (p10[c] - p00[c]) * tx;
    float bottom = p01[c] + (p11[c] - p01[c]) * tx;
    out[c] = top + (bottom - top) * ty;
  }
}

}  // namespace

void BlurController::DownSample4x(const engine::Image& source, Buffer& dest) {
  dest.width = std::max(1, source.width / 4);
  dest.height = std::max(1, source.height / 4);
  dest.rgba.assign(static_cast<size_t>(dest.width) * dest.height * 4, 0.f);
  if (source.width <= 0 || source.height <= 0) return;
  for (int y = 0; y < dest.height; ++y) {
    // These integer bounds cover the source without gaps or overlap even when its size is no
    // multiple of four: a height of 10 gives two rows, from source rows 0 to 4 and 5 to 9.
    int sy0 = y * source.height / dest.height, sy1 = std::max(sy0 + 1, (y + 1) * source.height / dest.height);
    for (int x = 0; x < dest.width; ++x) {
      int sx0 = x * source.width / dest.width, sx1 = std::max(sx0 + 1, (x + 1) * source.width / dest.width);
      float sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy) {
        const uint8_t* row = &source.rgba[(static_cast<size_t>(sy) * source.width + sx0) * 4];
        for (int sx = sx0; sx < sx1; ++sx, row += 4)
          for (int c = 0; c < 4; ++c) sum[c] += row[c];
      }
      float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
      float* d = &dest.rgba[(static_cast<size_t>(y) * dest.width + x) * 4];
      for (int c = 0; c < 4; ++c) d[c] = sum[c] / n;
    }
  }
}

// source and dest must be different buffers, since neighbouring texels are still read after a
// result is written.
void BlurController::FourTapCone(const Buffer& source, Buffer& dest, int iteration, float blurSpread) {
  dest.width = source.width;
  dest.height = source.height;
  dest.rgba.resize(source.rgba.size());
  // With blurSpread 0.6 the first three passes reach 0.5, 1.1 and 1.7 texels.
  float off = 0.5f + iteration * blurSpread;
  const float taps[4][2] = {{-off, -off}, {-off, off}, {off, off}, {off, -off}};
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      float sum[4] = {0, 0, 0, 0}, s[4];
      for (const auto& t : taps) {
        Sample(source, x + 0.5f + t[0], y + 0.5f + t[1], s);
        for (int c = 0; c < 4; ++c) sum[c] += s[c];
      }
      float* d = &dest.rgba[(static_cast<size_t>(y) * dest.width + x) * 4];
      for (int c = 0; c < 4; ++c) d[c] = sum[c] * 0.25f;
    }
  }
}

void BlurController::Blur(engine::Image& frame, int iterations, float blurSpread, Buffer& a, Buffer& b) {
  // The loops below index by width and height alone, so a frame with too few bytes for its size is
  // left unchanged.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgba.size() < static_cast<size_t>(frame.width) * frame.height * 4)
    return;
  // A NaN or infinite spread would reach the float-to-int conversion in Sample, which is undefined
  // for such values.
  if (!std::isfinite(blurSpread)) blurSpread = 0;
  DownSample4x(frame, a);
  int passes = std::clamp(iterations, 0, kMaxIterations);
  for (int i = 0; i < passes; ++i) {
    FourTapCone(a, b, i, blurSpread);
    // After the swap a holds the newest picture, so the upscale can read a after any number of
    // passes, including none.
    std::swap(a, b);
  }
  // stretched back with bilinear filtering
  float sx = static_cast<float>(a.width) / frame.width, sy = static_cast<float>(a.height) / frame.height;
  float s[4];
  for (int y = 0; y < frame.height; ++y) {
    uint8_t* row = &frame.rgba[static_cast<size_t>(y) * frame.width * 4];
    for (int x = 0; x < frame.width; ++x, row += 4) {
      // Maps pixel centres to texel coordinates: with a frame 8 wide and a buffer 2 wide, sx is
      // 0.25 and pixel 0 samples at 0.125.
      Sample(a, (x + 0.5f) * sx, (y + 0.5f) * sy, s);
      for (int c = 0; c < 4; ++c) row[c] = static_cast<uint8_t>(std::clamp(std::lround(s[c]), 0L, 255L));
    }
  }
}

}  // namespace game
