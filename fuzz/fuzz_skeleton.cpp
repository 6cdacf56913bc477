// The skeleton-file reader and the animation player: any bytes give a
// skeleton or an error naming the file; a skeleton that loads plays safely.
#include <cstdint>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto d = engine::SkeletonData::Parse(text, "skeletons/fuzz.json", &error);
  if (!d) {
    if (error.find("skeletons/fuzz.json") == std::string::npos) __builtin_trap();
    return 0;
  }
  engine::Skeleton sk(d);
  engine::AnimationState state(d);
  for (auto& skin : d->skins) sk.SetSkin(skin.name);
  sk.SetSlotsToSetupPose();
  int track = 0;
  for (auto& a : d->animations) {
    state.SetAnimation(track % 3, a.name, track % 2 == 0);
    ++track;
  }
  for (float dt : {0.f, 0.016f, 0.5f, 3.f}) {
    state.Update(dt);
    state.Apply(sk);
  }
  return 0;
}
