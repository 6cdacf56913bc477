/*
 * Keeps a table of texture sizes under ids handed out in rising order, and turns draw calls into
 * entries of `calls` while `record` is set. BeginFrame empties that list, so it holds the draws
 * since the last BeginFrame.
 */
#include "engine/render/null_renderer.h"

namespace engine {

TextureId NullRenderer::CreateTexture(int width, int height, const uint8_t*, int) {
  if (width <= 0 || height <= 0) return 0;
  TextureId id = next_++;
  textures_[id] = {static_cast<float>(width), static_cast<float>(height)};
  return id;
}

bool NullRenderer::UpdateTexture(TextureId texture, const uint8_t*, int) { return textures_.count(texture) > 0; }

void NullRenderer::DestroyTexture(TextureId texture) { textures_.erase(texture); }

Vec2 NullRenderer::TextureSize(TextureId texture) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? Vec2{} : it->second;
}

void NullRenderer::BeginFrame(Color background) {
  lastBackground = background;
  calls.clear();
}

void NullRenderer::Draw(const Quad& quad) {
  if (!record) return;
  Call c;
  c.kind = Call::Kind::Quad;
  c.texture = quad.texture;
  c.quad = quad;
  calls.push_back(c);
}

void NullRenderer::FillRect(const ScreenRect& rect, Color color) {
  if (!record) return;
  Call c;
  c.kind = Call::Kind::Rect;
  c.rect = rect;
  c.color = color;
  calls.push_back(c);
}

void NullRenderer::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (!record) return;
  Call c;
  c.kind = Call::Kind::Triangles;
  c.texture = texture;
  // With no indices every vertex counts, otherwise the indices do, so a quad of 4 vertices and 6
  // indices is recorded as 6.
  c.vertices = static_cast<int>(indices.empty() ? vertices.size() : indices.size());
  calls.push_back(c);
}

}  // namespace engine
