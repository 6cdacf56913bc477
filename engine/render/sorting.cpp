/*
 * Turns sorting layer names into positions in a fixed back-to-front list and reads them from scene
 * JSON. The position is what draw order compares.
 */
#include "engine/render/sorting.h"

namespace engine {

const std::vector<std::string>& SortingLayerNames() {
  // Reordering this list changes what covers what: "Default" is index 2, so it draws over
  // "Environment" (1).
  static const std::vector<std::string> names = {"Background", "Environment", "Default", "Items",
                                                 "Characters", "Foreground", "Effects", "UI"};
  return names;
}

int SortingLayerIndex(const std::string& name) {
  const auto& names = SortingLayerNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

void FieldCodec<SortingLayerRef>::Read(const Json& v, SortingLayerRef& out, LoadContext& ctx) {
  if (!v.is_string()) ctx.Fail("expected a sorting layer name");
  std::string name = v.get<std::string>();
  int index = SortingLayerIndex(name);
  if (index < 0) {
    std::string known;
    for (auto& n : SortingLayerNames()) known += (known.empty() ? "" : ", ") + n;
    ctx.Fail("unknown sorting layer '" + name + "' (known: " + known + ")");
  }
  // Both are set together, since equality compares the index alone.
  out.name = name;
  out.index = index;
}

}  // namespace engine
