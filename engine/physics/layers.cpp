/*
 * Keeps the process-wide table of layer names and reads layers and masks from scene data.
 * ReadLayer and the mask codec look names up in that table, so a name must be defined before data
 * that uses it is read. The collision matrix stores each pair in both rows, so either layer's row
 * gives the full answer.
 */
#include "engine/physics/layers.h"

#include <vector>

namespace engine {
namespace {
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void LayerNames::Define(int layer, const std::string& name) {
  if (layer >= 0 && layer < kLayerCount) Names()[layer] = name;
}

const std::string& LayerNames::Name(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? Names()[layer] : none;
}

int LayerNames::Find(const std::string& name) {
  if (name.empty()) return -1;
  // If two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

LayerMask LayerNames::GetMask(std::initializer_list<const char*> names) {
  LayerMask m;
  for (const char* n : names)
    if (int l = Find(n); l >= 0) m.value |= 1u << l;
  return m;
}

void CollisionMatrix::Set(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

int ReadLayer(const Json& v, LoadContext& ctx) {
  if (v.is_string()) {
    int l = LayerNames::Find(v.get<std::string>());
    if (l < 0) ctx.Fail("unknown layer name '" + v.get<std::string>() + "'");
    return l;
  }
  long long l = 0;
  ReadInteger(v, l, 0, kLayerCount - 1, ctx);
  return static_cast<int>(l);
}

void FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, LoadContext& ctx) {
  if (v.is_array()) {
    out.value = 0;
    for (const Json& item : v) out.value |= 1u << ReadLayer(item, ctx);
    return;
  }
  long long bits = 0;
  // Negative numbers are accepted as signed 32-bit masks: -1 becomes 0xffffffff, every layer.
  ReadInteger(v, bits, -(1ll << 31), 0xffffffffll, ctx);
  out.value = static_cast<uint32_t>(bits);
}

}  // namespace engine
