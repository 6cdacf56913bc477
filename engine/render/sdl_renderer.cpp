#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // The renderer's own format first: the software renderer then blits without converting.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      Uint32 f = info.texture_formats[i];
      if (SDL_ISPIXELFORMAT_ALPHA(f) && !SDL_ISPIXELFORMAT_FOURCC(f) && SDL_BYTESPERPIXEL(f) == 4) {
        textureFormat_ = f;
        break;
      }
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  UpdateView();
}

SdlRenderer::~SdlRenderer() {
  for (auto& t : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlRenderer::UpdateView() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    w = Screen::kDefaultWidth;
    h = Screen::kDefaultHeight;
  }
  view_ = Letterbox(w, h, static_cast<float>(Screen::kDefaultWidth) / Screen::kDefaultHeight);
}

Vec2 SdlRenderer::ScreenSize() const { return {static_cast<float>(view_.w), static_cast<float>(view_.h)}; }

SDL_Texture* SdlRenderer::Find(TextureId id, Tex** info) {
  if (id == 0 || id >= textures_.size()) return nullptr;
  if (info) *info = &textures_[id];
  return textures_[id].texture;
}

TextureId SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba, int pitch) {
  if (width <= 0 || height <= 0) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Error(std::string("renderer: cannot create a texture: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  TextureId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<TextureId>(textures_.size());
    textures_.emplace_back();
  }
  textures_[id] = {t, width, height};
  if (rgba) UpdateTexture(id, rgba, pitch);
  return id;
}

bool SdlRenderer::UpdateTexture(TextureId id, const uint8_t* rgba, int pitch) {
  Tex* info = nullptr;
  SDL_Texture* t = Find(id, &info);
  if (!t || !rgba) return false;
  if (pitch <= 0) pitch = info->width * 4;
  scratch_.resize(static_cast<size_t>(info->width) * info->height * 4);
  if (SDL_ConvertPixels(info->width, info->height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, textureFormat_,
                        scratch_.data(), info->width * 4) != 0)
    return false;
  return SDL_UpdateTexture(t, nullptr, scratch_.data(), info->width * 4) == 0;
}

void SdlRenderer::DestroyTexture(TextureId id) {
  Tex* info = nullptr;
  if (SDL_Texture* t = Find(id, &info)) {
    SDL_DestroyTexture(t);
    *info = {};
    free_.push_back(id);
  }
}

Vec2 SdlRenderer::TextureSize(TextureId id) const {
  if (id == 0 || id >= textures_.size()) return {};
  return {static_cast<float>(textures_[id].width), static_cast<float>(textures_[id].height)};
}

void SdlRenderer::SetBlendMode(TextureId id, BlendMode mode) {
  if (SDL_Texture* t = Find(id))
    SDL_SetTextureBlendMode(t, mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginFrame(Color background) {
  UpdateView();
  clips_.clear();
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(barColor.r), Byte(barColor.g), Byte(barColor.b), 255);
  SDL_RenderClear(renderer_);
  SDL_Rect v{view_.x, view_.y, view_.w, view_.h};
  SDL_RenderSetViewport(renderer_, &v);
  SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
  SDL_Rect all{0, 0, view_.w, view_.h};
  SDL_RenderFillRect(renderer_, &all);
}

void SdlRenderer::Draw(const Quad& q) {
  if (q.color.a <= 0 || q.size.x == 0 || q.size.y == 0) return;
  Tex* info = nullptr;
  SDL_Texture* t = Find(q.texture, &info);
  if (q.texture && !t) return;
  float w = std::fabs(q.size.x), h = std::fabs(q.size.y);
  float px = q.size.x < 0 ? 1 - q.pivot.x : q.pivot.x;
  float py = q.size.y < 0 ? 1 - q.pivot.y : q.pivot.y;
  float H = static_cast<float>(view_.h);
  SDL_FRect dst{q.position.x - px * w, H - (q.position.y + (1 - py) * h), w, h};
  if (!t) {
    if (q.rotation == 0) {
      FillRect({q.position.x - px * w, q.position.y - py * h, w, h}, q.color);
      return;
    }
    // A rotated plain quad goes through the triangle path.
    float rad = q.rotation * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    Vertex v[4];
    Vec2 corners[4] = {{-px * w, -py * h}, {(1 - px) * w, -py * h}, {(1 - px) * w, (1 - py) * h}, {-px * w, (1 - py) * h}};
    for (int i = 0; i < 4; ++i) {
      v[i].position = q.position + Vec2{c * corners[i].x - s * corners[i].y, s * corners[i].x + c * corners[i].y};
      v[i].color = q.color;
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(0, v, idx);
    return;
  }
  SDL_Rect src{static_cast<int>(std::lround(q.uv.u0 * info->width)), static_cast<int>(std::lround(q.uv.v0 * info->height)),
               0, 0};
  src.w = std::max(1, static_cast<int>(std::lround(q.uv.u1 * info->width)) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround(q.uv.v1 * info->height)) - src.y);
  bool full = src.x == 0 && src.y == 0 && src.w == info->width && src.h == info->height;
  SDL_SetTextureColorMod(t, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
  SDL_SetTextureAlphaMod(t, Byte(q.color.a));
  int flip = (q.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (q.rotation == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, t, full ? nullptr : &src, &dst);
  } else {
    SDL_FPoint center{px * w, (1 - py) * h};
    SDL_RenderCopyExF(renderer_, t, full ? nullptr : &src, &dst, -q.rotation, &center,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderer::FillRect(const ScreenRect& r, Color color) {
  if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_FRect rect{r.x, static_cast<float>(view_.h) - (r.y + r.h), r.w, r.h};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_Texture* t = Find(texture);
  if (texture && !t) return;
  static thread_local std::vector<SDL_Vertex> sv;
  sv.resize(vertices.size());
  float H = static_cast<float>(view_.h);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    sv[i].position = {v.position.x, H - v.position.y};
    sv[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    sv[i].tex_coord = {v.uv.x, v.uv.y};
  }
  if (t) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_RenderGeometry(renderer_, t, sv.data(), static_cast<int>(sv.size()), indices.empty() ? nullptr : indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ScreenRect& r = clips_.back();
  SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(view_.h - (r.y + r.h))),
             static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
  if (c.w <= 0 || c.h <= 0) c = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderer::PushClip(const ScreenRect& rect) {
  ScreenRect r = rect;
  if (!clips_.empty()) {
    // Nested clips cut each other.
    const ScreenRect& o = clips_.back();
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  clips_.push_back(r);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderer::EndFrame() {
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::ReadPixels(Image& out) const {
  out.width = view_.w;
  out.height = view_.h;
  out.rgba.assign(static_cast<size_t>(view_.w) * view_.h * 4, 0);
  SDL_Rect all{0, 0, view_.w, view_.h};  // relative to the viewport
  return SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), view_.w * 4) == 0;
}

// --- offscreen ---------------------------------------------------------------

std::unique_ptr<OffscreenTarget> OffscreenTarget::Open(int width, int height, std::string* error) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError();
      return nullptr;
    }
    t->ownsVideo_ = true;
  }
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  SDL_Window* w = SDL_CreateWindow("Pinfold", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_HIDDEN);
  if (w) {
    t->window_ = w;
    t->sdl_ = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!t->sdl_) {
    if (error) *error = std::string("cannot open an offscreen renderer: ") + SDL_GetError();
    return nullptr;
  }
  t->renderer_ = std::make_unique<SdlRenderer>(t->sdl_);
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenTarget::SavePng(const std::string& file, std::string* error) {
  Image img;
  if (!renderer_->ReadPixels(img)) {
    if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  return engine::SavePng(img, file, error);
}

bool SavePng(const Image& image, const std::string& file, std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = std::string("cannot make a surface for ") + file + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = "cannot write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
