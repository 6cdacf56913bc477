#pragma once
// Layers 0..31, 32-bit layer masks and the layer collision matrix.
//
// In scene data a LayerMask is a whole number (the bits), or a list whose
// items are layer numbers or registered layer names: "colliderLayerMask":
// ["Ground", 9]. The game registers its layer names once at start-up.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/fields.h"

namespace engine {

constexpr int kLayerCount = 32;

struct LayerMask {
  uint32_t value = 0;

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
  static constexpr LayerMask Everything() { return {0xffffffffu}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < kLayerCount ? 1u << layer : 0u}; }
};

// Process-wide layer names (index <-> name); unnamed layers have "".
struct LayerNames {
  static void Define(int layer, const std::string& name);
  static const std::string& Name(int layer);
  // -1 when no layer has this name.
  static int Find(const std::string& name);
  // Mask of the named layers; unknown names are skipped.
  static LayerMask GetMask(std::initializer_list<const char*> names);
};

// Which layer pairs may touch. Symmetric; every pair collides by default.
class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(0xffffffffu); }
  bool Collides(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
  void Set(int a, int b, bool collide);
  uint32_t Row(int layer) const { return rows_[layer & 31]; }
  bool operator==(const CollisionMatrix&) const = default;

 private:
  std::array<uint32_t, kLayerCount> rows_;
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& v, LayerMask& out, LoadContext& ctx);
};

// Reads one layer: a number 0..31 or a registered name.
int ReadLayer(const Json& v, LoadContext& ctx);

}  // namespace engine
