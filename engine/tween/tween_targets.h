#pragma once
// What a tween can fade, fill or slide beyond transforms, sprites and
// cameras: components implement these small interfaces (UI images and
// labels, skeletons) so the tween library needs no header of theirs.
#include "engine/base/math.h"

namespace engine {

class HasAlpha {
 public:
  virtual ~HasAlpha() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class HasFillAmount {
 public:
  virtual ~HasFillAmount() = default;
  virtual float GetFillAmount() const = 0;
  virtual void SetFillAmount(float amount) = 0;
};

// A rect transform's position relative to its anchors.
class HasAnchoredPosition {
 public:
  virtual ~HasAnchoredPosition() = default;
  virtual Vec2 GetAnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vec2 position) = 0;
};

}  // namespace engine
