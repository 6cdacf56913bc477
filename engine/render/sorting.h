#pragma once
// Sorting layers: named bands drawn back to front; inside a band, the order
// in layer, then z (larger z is farther, drawn first).
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace engine {

// The layers in drawing order. "Default" is the layer of anything not told otherwise.
const std::vector<std::string>& SortingLayerNames();
// Index of a layer name; -1 when there is none.
int SortingLayerIndex(const std::string& name);

// A layer by name, checked when a scene file is read.
struct SortingLayerRef {
  std::string name = "Default";
  int index = SortingLayerIndex("Default");
  bool operator==(const SortingLayerRef& o) const { return index == o.index; }
};

// The draw order of one drawable.
struct SortKey {
  int layer = 0;
  int order = 0;
  float z = 0;
  // Whether this is drawn before `o`.
  bool Before(const SortKey& o) const {
    if (layer != o.layer) return layer < o.layer;
    if (order != o.order) return order < o.order;
    return z > o.z;
  }
};

template <>
struct FieldCodec<SortingLayerRef> {
  static void Read(const Json& v, SortingLayerRef& out, LoadContext& ctx);
};

}  // namespace engine
