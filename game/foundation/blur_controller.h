#pragma once
// Blurs the camera's picture of the world while enabled (behind pause and
// result popups): a quarter-size copy, softened by repeated four-tap cone passes
// that reach further each pass, stretched back over the frame.
#include <vector>

#include "engine/render/image_effect.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class BlurController : public engine::Component, public engine::ImageEffect {
  PINFOLD_TYPE(BlurController)
 public:
  static constexpr int kMaxIterations = 10;  // keeps a frame's cost bounded

  // scene data
  int iterations = 3;
  float blurSpread = 0.6f;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("iterations", &BlurController::iterations);
    f.Field("blurSpread", &BlurController::blurSpread);
  }

  // A quarter-size float RGBA picture.
  struct Buffer {
    int width = 0, height = 0;
    std::vector<float> rgba;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ApplyEffect(engine::Image& frame) override;

  // The whole filter on one picture, in place.
  static void Blur(engine::Image& frame, int iterations, float blurSpread, Buffer& a, Buffer& b);
  // Each quarter-size texel is the mean of the source pixels it covers.
  static void DownSample4x(const engine::Image& source, Buffer& dest);
  // Mean of four bilinear taps at (±offset, ±offset) texels, offset = blurSpread × iteration + 0.5.
  static void FourTapCone(const Buffer& source, Buffer& dest, int iteration, float blurSpread);

 private:
  Buffer buffer_, buffer2_;
};

}  // namespace game
