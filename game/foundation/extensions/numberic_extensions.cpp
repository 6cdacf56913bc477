#include "game/foundation/extensions/numberic_extensions.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace game::NumbericExtensions {

namespace {
// Works on the shortest decimal text of the value, so binary fractions just
// below a written decimal are not cut one digit short.
template <class F>
F CutText(F value, int digits) {
  if (!std::isfinite(value)) return value;
  if (digits < 0) digits = 0;
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) return std::trunc(value);
  std::string text(buf, res.ptr);
  size_t point = text.find('.');
  if (point != std::string::npos) {
    size_t keep = digits == 0 ? point : point + 1 + static_cast<size_t>(digits);
    if (keep < text.size()) text.resize(keep);
  }
  F out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}
}  // namespace

float Cut(float value, int digits) { return CutText(value, digits); }
double Cut(double value, int digits) { return CutText(value, digits); }

}  // namespace game::NumbericExtensions
