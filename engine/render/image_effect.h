#pragma once
// Whole-picture filters of the camera (blur, ...): after the world is drawn and
// before the overlays, the render system reads the frame back, hands it to each
// listed effect in order, and writes the result back. Backends without pixels
// (headless) skip them.
//
// A component becomes an effect by deriving from ImageEffect and calling
// AddEffect/RemoveEffect from OnEnable and OnDisable (also safe from OnDestroy).
#include <vector>

#include "engine/render/art.h"

namespace engine {

class Runtime;

class ImageEffect {
 public:
  virtual ~ImageEffect();
  // Lower orders run first; ties go to the earlier listed.
  virtual int EffectOrder() const { return 0; }
  // `frame` is the view's straight RGBA, rows from the top; change it in place.
  virtual void ApplyEffect(Image& frame) = 0;

  void AddEffect();
  void RemoveEffect();
  bool IsEffectListed() const { return listed_; }

  // The listed effects of one runtime, in the order they run.
  static void Collect(Runtime* runtime, std::vector<ImageEffect*>& out);

 private:
  bool listed_ = false;
  uint64_t serial_ = 0;
  Runtime* runtime_ = nullptr;
};

}  // namespace engine
