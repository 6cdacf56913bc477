/*
 * Keeps one list of enabled image effects for all runtimes and hands out those of one runtime in
 * running order. An effect is tied to the runtime current when it was added, and its destructor
 * unlists it.
 */
#include "engine/render/image_effect.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace engine {

namespace {
std::vector<ImageEffect*>& Listed() {
  static std::vector<ImageEffect*> list;
  return list;
}
uint64_t gNextSerial = 1;
}  // namespace

ImageEffect::~ImageEffect() { RemoveEffect(); }

void ImageEffect::AddEffect() {
  if (listed_) return;
  listed_ = true;
  serial_ = gNextSerial++;
  runtime_ = Runtime::Current();
  Listed().push_back(this);
}

void ImageEffect::RemoveEffect() {
  if (!listed_) return;
  listed_ = false;
  std::erase(Listed(), this);
}

void ImageEffect::Collect(Runtime* runtime, std::vector<ImageEffect*>& out) {
  out.clear();
  for (ImageEffect* e : Listed())
    if (e->runtime_ == runtime) out.push_back(e);
  std::stable_sort(out.begin(), out.end(), [](const ImageEffect* a, const ImageEffect* b) {
    int oa = a->EffectOrder(), ob = b->EffectOrder();
    // The serial grows with each listing, so an effect disabled and enabled again runs after
    // others of equal order.
    return oa != ob ? oa < ob : a->serial_ < b->serial_;
  });
}

}  // namespace engine
