/*
 * Formats colours as hex text and fades a holder's alpha in tenths through a routine run by the
 * host component. A holder that is itself a component is followed by a reference, which ends the
 * fade once it is gone. Any other holder must outlive the routine, which keeps a plain pointer to
 * it.
 */
#include "game/foundation/extensions/color_extensions.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::ColorExtensions {

namespace {
constexpr double kStepSeconds = 0.1;
constexpr float kStep = 0.1f;
// Accumulated tenths miss 0 and 1 by a rounding error; closer than this counts as there.
constexpr float kReached = 1e-4f;

// Rounds to nearest after clamping: 0.5 becomes 127.5 and then 128, written as 80.
int Channel(float v) { return static_cast<int>(std::lround(engine::Clamp01(v) * 255.0f)); }

engine::Routine Fade(ColorHolder* holder, engine::Ref<engine::Component> holderComponent, bool isHolderComponent,
                     bool isUp) {
  auto alive = [&] { return !isHolderComponent || holderComponent.Get() != nullptr; };
  if (!alive()) co_return;
  float alpha = holder->GetColor().a;
  // A holder already at the end value is never written, so it keeps its colour.
  while (isUp ? alpha < 1.0f - kReached : alpha > kReached) {
    co_await engine::WaitForSeconds{kStepSeconds};
    // Tested again after the wait, before the pointer is used.
    if (!alive()) co_return;
    alpha = engine::Clamp01(alpha + (isUp ? kStep : -kStep));
    if (isUp ? alpha >= 1.0f - kReached : alpha <= kReached) alpha = isUp ? 1.0f : 0.0f;
    holder->SetColor(engine::Color{1, 1, 1, alpha});
  }
}
}  // namespace

std::string ToHex(engine::Color color) {
  return fmt::format("#{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
}

engine::RoutineId DoChangeAlphaSkeleton(ColorHolder& holder, engine::Component& host, bool isUp, bool isSet) {
  if (isSet) {
    holder.SetColor(WithAlpha(holder.GetColor(), 0));
    return {};
  }
  auto* component = dynamic_cast<engine::Component*>(&holder);
  return host.StartRoutine(Fade(&holder, engine::Ref<engine::Component>(component), component != nullptr, isUp));
}

}  // namespace game::ColorExtensions
