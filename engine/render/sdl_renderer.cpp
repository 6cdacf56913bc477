/*
 * Draws textured quads, rectangles and triangles through SDL's renderer inside a letterboxed view
 * whose y axis points up, and encodes pictures as PNG. A frame runs BeginFrame, the drawing calls,
 * EndFrame, then ReadPixels if the picture is wanted, and Present last. Draw chooses between a
 * plain copy, a cached copy from DrawTurned and SDL's own per-call turn, while DrawTriangles first
 * tries to turn groups of six vertices into copies. Texture ids index textures_, and cached copies
 * are keyed by a generation number, so updating a texture or reusing its id makes old copies
 * unreachable until they age out.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/log.h"

namespace engine {

namespace {
// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5, which becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// Turned copies: textures up to this size, at most this many new ones per frame.
constexpr int kTurnMaxSize = 320;
// Spreads the cost of building copies over frames; past this number DrawTurned returns false and
// Draw lets SDL do the turn.
constexpr int kTurnsPerFrame = 24;
// BeginFrame checks this every 60 frames, so without memory pressure a copy goes 120 to 179 frames
// after its last use.
constexpr uint64_t kTurnKeepFrames = 120;
// Past this many bytes of copies, copies not used this frame are dropped first.
constexpr size_t kTurnMaxBytes = 64u << 20;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // The renderer's own format first: the software renderer then blits without converting.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      Uint32 f = info.texture_formats[i];
      // Four bytes per pixel is a requirement: the scratch_ sizes and row pitches used for uploads
      // assume it. If no format fits, ARGB8888 stays.
      if (SDL_ISPIXELFORMAT_ALPHA(f) && !SDL_ISPIXELFORMAT_FOURCC(f) && SDL_BYTESPERPIXEL(f) == 4) {
        textureFormat_ = f;
        break;
      }
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  UpdateView();
}

// The SDL_Renderer must still be alive here, because destroying it also frees the textures that
// belong to it.
SdlRenderer::~SdlRenderer() {
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  for (auto& [k, t] : turned_) SDL_DestroyTexture(t.texture);
  // Slot 0 and the slots of destroyed textures hold null, hence the test.
  for (auto& t : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlRenderer::UpdateView() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    w = Screen::kDefaultWidth;
    h = Screen::kDefaultHeight;
  }
  // The cast makes the aspect ratio a float division.
  view_ = Letterbox(w, h, static_cast<float>(Screen::kDefaultWidth) / Screen::kDefaultHeight);
}

Vec2 SdlRenderer::ScreenSize() const { return {static_cast<float>(view_.w), static_cast<float>(view_.h)}; }

// Id 0 means "no texture"; textures_ starts with one unused slot so that real ids begin at 1. The
// pointer given through `info` goes stale once CreateTexture grows the vector.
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
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  TextureId id;
  // Freed ids are handed out again, last freed first, before the vector grows.
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<TextureId>(textures_.size());
    textures_.emplace_back();
  }
  textures_[id] = Tex{};
  textures_[id].texture = t;
  textures_[id].width = width;
  textures_[id].height = height;
  // A reused id gets a fresh generation, so it cannot match turned copies of the texture that held
  // the id before.
  textures_[id].generation = nextGeneration_++;
  // Without pixels the texture stays marked as not opaque, and DrawTurned turns it down because no
  // pixels were kept.
  if (rgba) UpdateTexture(id, rgba, pitch);
  return id;
}

bool SdlRenderer::UpdateTexture(TextureId id, const uint8_t* rgba, int pitch) {
  Tex* info = nullptr;
  SDL_Texture* t = Find(id, &info);
  if (!t || !rgba) return false;
  // A pitch of zero or less means rows packed without padding.
  if (pitch <= 0) pitch = info->width * 4;
  // scratch_ is shared with DrawTurned and holds data only until the upload that follows its
  // filling.
  scratch_.resize(static_cast<size_t>(info->width) * info->height * 4);
  if (SDL_ConvertPixels(info->width, info->height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, textureFormat_,
                        scratch_.data(), info->width * 4) != 0)
    return false;
  // One pixel with alpha below 255 settles the answer, so both loops stop there. UseBlend relies
  // on this flag to skip blending.
  bool opaque = true;
  for (int y = 0; y < info->height && opaque; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < info->width; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  info->opaque = opaque;
  // Small textures keep their pixels so turned copies can be made without reading back.
  if (info->width <= kTurnMaxSize && info->height <= kTurnMaxSize) {
    // The kept rows are packed, dropping any padding in `pitch`, so DrawTurned can index them by
    // width alone.
    info->pixels.resize(static_cast<size_t>(info->width) * info->height * 4);
    for (int y = 0; y < info->height; ++y)
      std::memcpy(info->pixels.data() + static_cast<size_t>(y) * info->width * 4, rgba + static_cast<size_t>(y) * pitch,
                  static_cast<size_t>(info->width) * 4);
  }
  // Copies made from the old pixels no longer match any key; DropUnusedTurned frees them later.
  info->generation = nextGeneration_++;
  return SDL_UpdateTexture(t, nullptr, scratch_.data(), info->width * 4) == 0;
}

// A destroyed id finds no texture, so destroying it twice cannot put it on the free list twice.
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
  Tex* info = nullptr;
  // Only the flag changes here; UseBlend passes the mode to SDL at the next draw.
  if (Find(id, &info)) info->additive = mode == BlendMode::Additive;
}

// Additive wins over the rest. Callers also pass `translucentDraw` as true when part of the drawn
// area may be see-through, such as turned corners.
void SdlRenderer::UseBlend(Tex& t, bool translucentDraw) {
  // Opaque art drawn at full alpha skips blending: most of a frame is backdrop and wall tiles.
  int want = t.additive ? SDL_BLENDMODE_ADD
             : (t.opaque && !translucentDraw) ? SDL_BLENDMODE_NONE
                                               : SDL_BLENDMODE_BLEND;
  // Remembering the last mode saves an SDL call per draw. The initial -1 matches no mode, so the
  // first draw sets it.
  if (t.sdlBlend != want) {
    SDL_SetTextureBlendMode(t.texture, static_cast<SDL_BlendMode>(want));
    t.sdlBlend = want;
  }
}

void SdlRenderer::BeginFrame(Color background) {
  ++frame_;
  turnBudget_ = kTurnsPerFrame;
  if (frame_ % 60 == 0) DropUnusedTurned(kTurnKeepFrames);
  // The output may have been resized since the last frame, and every y flip below depends on
  // view_.h.
  UpdateView();
  clips_.clear();
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The bar colour is needed only when the view leaves part of the output uncovered.
  if (view_.x > 0 || view_.y > 0 || view_.w < ow || view_.h < oh) {
    SDL_SetRenderDrawColor(renderer_, Byte(barColor.r), Byte(barColor.g), Byte(barColor.b), 255);
    SDL_RenderClear(renderer_);
  }
  // Once this viewport is set, SDL measures from the view's corner, so the background rectangle
  // and later draws start at 0, 0.
  SDL_Rect v{view_.x, view_.y, view_.w, view_.h};
  SDL_RenderSetViewport(renderer_, &v);
  SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
  SDL_Rect all{0, 0, view_.w, view_.h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &all);
  // FillRect depends on blending being on for translucent colours.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Draw(const Quad& q) {
  // Only a size of exactly zero is dropped; a negative size is valid and means mirrored.
  if (q.color.a <= 0 || q.size.x == 0 || q.size.y == 0) return;
  Tex* info = nullptr;
  SDL_Texture* t = Find(q.texture, &info);
  // Id 0 asks for a plain coloured quad, but a non-zero id without a texture draws nothing.
  if (q.texture && !t) return;
  float w = std::fabs(q.size.x), h = std::fabs(q.size.y);
  // Mirroring swaps the sides of the pivot. With pivot 0.25 and width -40, px is 0.75 and w is 40,
  // so the quad spans x - 30 to x + 10, just as the signed width would.
  float px = q.size.x < 0 ? 1 - q.pivot.x : q.pivot.x;
  float py = q.size.y < 0 ? 1 - q.pivot.y : q.pivot.y;
  float H = static_cast<float>(view_.h);
  // SDL wants the top edge measured downwards. In a view 720 high, a quad 20 high with its bottom
  // at y 100 has its top at 720 - (100 + 20) = 600.
  SDL_FRect dst{q.position.x - px * w, H - (q.position.y + (1 - py) * h), w, h};
  if (!t) {
    if (q.rotation == 0) {
      FillRect({q.position.x - px * w, q.position.y - py * h, w, h}, q.color);
      return;
    }
    // A rotated plain quad goes through the triangle path.
    float rad = q.rotation * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    Vertex v[4];
    // Corners run counter-clockwise from the bottom left, measured from the pivot, so turning them
    // about zero turns the quad about its pivot.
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
  // Edges are rounded and then subtracted, so neighbouring regions of a texture share an edge. For
  // width 10 and u from 0.25 to 0.75 the edges are 3 and 8, giving 5 pixels. A region that rounds
  // to nothing still reads one.
  src.w = std::max(1, static_cast<int>(std::lround(q.uv.u1 * info->width)) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround(q.uv.v1 * info->height)) - src.y);
  // DrawTurned needs this, as its copies are made from whole textures.
  bool full = src.x == 0 && src.y == 0 && src.w == info->width && src.h == info->height;
  Uint8 alpha = Byte(q.color.a);
  UseBlend(*info, alpha < 255);
  // SDL keeps these factors on the texture between draws, so they are set every time, even for
  // plain white.
  SDL_SetTextureColorMod(t, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
  SDL_SetTextureAlphaMod(t, alpha);
  if (q.rotation == 0 && std::fabs(w - src.w) < 0.5f && std::fabs(h - src.h) < 0.5f) {
    // Within half a pixel of the texture's size: snap to whole pixels so it is copied, not scaled.
    dst.x = std::floor(dst.x + 0.5f);
    dst.y = std::floor(dst.y + 0.5f);
    dst.w = static_cast<float>(src.w);
    dst.h = static_cast<float>(src.h);
  }
  int flip = (q.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  // Compared after rounding to bytes, so a colour of 0.999 counts as 255 and stays on the plain
  // path.
  bool tinted = Byte(q.color.r) != 255 || Byte(q.color.g) != 255 || Byte(q.color.b) != 255 || alpha != 255;
  bool unscaled = full && std::fabs(w - src.w) < 0.5f && std::fabs(h - src.h) < 0.5f;
  // DrawTurned may decline, and the branches below then draw the same quad with the colour factors
  // already set. A quad that is only tinted falls to the plain copy.
  if ((q.rotation != 0 || flip != 0 || tinted) && unscaled && DrawTurned(q, *info)) {
    // drawn from a copy made once
  } else if (q.rotation == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, t, full ? nullptr : &src, &dst);
  } else {
    // Large, scaled or not yet copied: SDL turns it per call (smoothly; the triangle path samples
    // the nearest pixel and mistakes quarter turns for plain rectangles).
    if (q.rotation != 0) UseBlend(*info, true);  // the turned corners must stay see-through
    // SDL takes the turning point from the top left of `dst`, so the pivot's height is counted
    // from the top.
    SDL_FPoint center{px * w, (1 - py) * h};
    // SDL turns clockwise for positive angles while q.rotation is counter-clockwise, hence the
    // minus.
    SDL_RenderCopyExF(renderer_, t, full ? nullptr : &src, &dst, -q.rotation, &center,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

// Looks up a copy for the quantised angle, tint and mirroring, builds it from the kept pixels if
// absent, and places it in whole pixels. Every false return comes before anything is drawn, so
// Draw can still use another route.
bool SdlRenderer::DrawTurned(const Quad& q, Tex& info) {
  if (info.pixels.empty()) return false;
  int w = info.width, h = info.height;
  bool flipH = q.size.x < 0, flipV = q.size.y < 0;
  int steps = 1, index = 0;
  if (q.rotation != 0) {
    // Steps small enough that the corners move under a pixel between neighbours.
    float radius = 0.5f * std::sqrt(static_cast<float>(w * w + h * h));
    // A 64 by 64 texture has radius 45.25, giving about 1.01 degrees per step and 355 steps. The
    // clamp keeps the count between 90 and 720, which fits the key's 16 bits.
    float stepDeg = std::clamp(kRad2Deg * 0.8f / std::max(radius, 1.0f), 0.5f, 4.0f);
    steps = static_cast<int>(std::lround(360.0f / stepDeg));
    float turns = q.rotation / 360.0f;
    // Brings negative and multiple turns into one turn: -90 degrees becomes 0.75.
    turns -= std::floor(turns);
    // The remainder wraps angles just short of a full turn: at 355 steps, 359.9 degrees rounds to
    // step 355 and becomes 0.
    index = static_cast<int>(std::lround(turns * steps)) % steps;
  }
  // Thirty-two levels per channel let near-equal tints share a copy. For example 0.5 becomes level
  // 16, drawn as 16/31, about 0.516.
  auto q5 = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 31.0f)); };
  uint32_t tint = q5(q.color.r) | q5(q.color.g) << 5 | q5(q.color.b) << 10 | q5(q.color.a) << 15;
  TurnKey key{info.generation, static_cast<uint16_t>(steps), static_cast<uint16_t>(index), tint,
              static_cast<uint8_t>((flipH ? 1 : 0) | (flipV ? 2 : 0))};
  auto it = turned_.find(key);
  if (it == turned_.end()) {
    if (turnBudget_ <= 0) return false;
    // The limit is tested before the new copy is added, so the total can pass it by one copy. If
    // copies used this frame alone exceed it, nothing more is built.
    if (turnedBytes_ > kTurnMaxBytes) {
      DropUnusedTurned(1);
      if (turnedBytes_ > kTurnMaxBytes) return false;
    }
    --turnBudget_;
    // Uses the quantised angle, not the quad's own, because the copy serves every quad with this
    // key.
    float angle = index * (360.0f / steps) * kDeg2Rad;
    float c = std::cos(angle), s = std::sin(angle);
    bool turnedAtAll = index != 0;
    // The bounding box of the turned rectangle plus a margin for soft edges: 64 by 64 at 45
    // degrees needs ceil(90.5) + 2 = 93.
    int tw = turnedAtAll ? static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s))) + 2 : w;
    int th = turnedAtAll ? static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c))) + 2 : h;
    // Taken back from the quantised tint so the pixels depend on nothing outside the key.
    float mod[4] = {(tint & 31) / 31.0f, ((tint >> 5) & 31) / 31.0f, ((tint >> 10) & 31) / 31.0f, ((tint >> 15) & 31) / 31.0f};
    // Starts fully transparent, so pixels the turn leaves untouched stay see-through.
    std::vector<uint8_t> out(static_cast<size_t>(tw) * th * 4, 0);
    const uint8_t* src = info.pixels.data();
    if (!turnedAtAll) {
      for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
          int sx = flipH ? w - 1 - x : x, sy = flipV ? h - 1 - y : y;
          const uint8_t* p = src + (static_cast<size_t>(sy) * w + sx) * 4;
          uint8_t* o = out.data() + (static_cast<size_t>(y) * tw + x) * 4;
          for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>(p[k] * mod[k] + 0.5f);
        }
    } else {
      // Each pixel of the turned copy samples the source bilinearly on premultiplied colour.
      float cx = tw * 0.5f, cy = th * 0.5f, sx0 = w * 0.5f, sy0 = h * 0.5f;
      for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
          // Screen y is up and image rows go down, so a counter-clockwise turn samples with +s here.
          float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
          // Turns the target pixel back into the source. Mirroring is applied after this, so the
          // image ends up mirrored first and then turned.
          float u = c * dx - s * dy, v = s * dx + c * dy;
          if (flipH) u = -u;
          if (flipV) v = -v;
          // Pixel centres lie at half positions. With width 4, an offset of -1.5 becomes -1.5 + 2
          // - 0.5 = 0, exactly the first pixel.
          u += sx0 - 0.5f;
          v += sy0 - 0.5f;
          // Floor rather than a cast, because just outside the left edge -0.3 must give -1, not 0.
          int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
          float fx = u - x0, fy = v - y0;
          float acc[4] = {0, 0, 0, 0};
          for (int k = 0; k < 4; ++k) {
            // The two bits of k pick the four neighbours: the low bit steps right, the high bit
            // steps down.
            int xx = x0 + (k & 1), yy = y0 + (k >> 1);
            // Neighbours outside the image add nothing, which fades the turned edges smoothly.
            if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
            float wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
            const uint8_t* p = src + (static_cast<size_t>(yy) * w + xx) * 4;
            // Weighting colour by alpha keeps the hidden colour of transparent pixels from
            // bleeding in. Half opaque white and half transparent black gives white at alpha 128,
            // not grey.
            float a = p[3] * wgt;
            acc[0] += p[0] * a;
            acc[1] += p[1] * a;
            acc[2] += p[2] * a;
            acc[3] += a;
          }
          // Avoids dividing by a coverage near zero.
          if (acc[3] <= 0.01f) continue;
          uint8_t* o = out.data() + (static_cast<size_t>(y) * tw + x) * 4;
          for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::min(255.0f, acc[k] / acc[3] * mod[k] + 0.5f));
          o[3] = static_cast<uint8_t>(std::min(255.0f, acc[3] * mod[3] + 0.5f));
        }
      }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!t) return false;
    scratch_.resize(out.size());
    SDL_ConvertPixels(tw, th, SDL_PIXELFORMAT_RGBA32, out.data(), tw * 4, textureFormat_, scratch_.data(), tw * 4);
    SDL_UpdateTexture(t, nullptr, scratch_.data(), tw * 4);
    // Blending can be skipped only for an unturned copy of opaque art at the top alpha level; a
    // turned copy has empty corners.
    bool opaqueCopy = info.opaque && !turnedAtAll && (tint >> 15) == 31;
    SDL_SetTextureBlendMode(t, info.additive ? SDL_BLENDMODE_ADD : opaqueCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    it = turned_.emplace(key, Turned{t, tw, th, frame_}).first;
    // Must use the same sum as DropUnusedTurned, or the running total drifts.
    turnedBytes_ += static_cast<size_t>(tw) * th * 4;
  }
  Turned& tr = it->second;
  // Marks the copy as used this frame, so a later DropUnusedTurned(1) in the same frame keeps it.
  tr.lastUsed = frame_;
  // The copy is centred on the quad's centre, which the turn moves around the pivot.
  float rad = q.rotation * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
  // The signed size handles mirroring: pivot 0.25 and width -40 put the centre at x - 10.
  Vec2 off{(0.5f - q.pivot.x) * q.size.x, (0.5f - q.pivot.y) * q.size.y};
  Vec2 centre = q.position + Vec2{c * off.x - s * off.y, s * off.x + c * off.y};
  SDL_Rect dst{static_cast<int>(std::floor(centre.x - tr.width * 0.5f + 0.5f)),
               static_cast<int>(std::floor(view_.h - centre.y - tr.height * 0.5f + 0.5f)), tr.width, tr.height};
  SDL_RenderCopy(renderer_, tr.texture, nullptr, &dst);
  return true;
}

void SdlRenderer::DropUnusedTurned(uint64_t keepFrames) {
  for (auto it = turned_.begin(); it != turned_.end();) {
    // lastUsed never exceeds frame_, so the unsigned difference cannot wrap. With keepFrames 1,
    // copies used this frame have difference 0 and stay.
    if (frame_ - it->second.lastUsed >= keepFrames) {
      turnedBytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
      SDL_DestroyTexture(it->second.texture);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::FillRect(const ScreenRect& r, Color color) {
  if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  // `r` is given by its bottom left corner, so its top edge is flipped into SDL's downward y.
  SDL_FRect rect{r.x, static_cast<float>(view_.h) - (r.y + r.h), r.w, r.h};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  Tex* info = nullptr;
  SDL_Texture* t = Find(texture, &info);
  if (texture && !t) return;
  // Only unindexed lists in whole groups of six are tried. Copying stops at the first group that
  // is not a rectangle, and the rest goes on as triangles, which keeps the drawing order.
  if (t && indices.empty() && vertices.size() % 6 == 0) {
    size_t copied = 0;
    while (copied < vertices.size() && CopyRectangle(t, *info, vertices.subspan(copied, 6))) copied += 6;
    if (copied == vertices.size()) return;
    vertices = vertices.subspan(copied);
  }
  // Vertices may have differing alpha, so blending is not skipped here.
  if (info) UseBlend(*info, true);
  // Kept between calls to avoid an allocation per draw; each thread has its own.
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
    // Clears factors left by Draw or CopyRectangle, as the colour comes from the vertices here.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_RenderGeometry(renderer_, t, sv.data(), static_cast<int>(sv.size()), indices.empty() ? nullptr : indices.data(),
                     static_cast<int>(indices.size()));
}

// Finds the bounding box, checks that the vertices describe an unskewed, evenly coloured
// rectangle, then copies it. Every refusal comes before drawing, so the caller can send the same
// vertices as triangles.
bool SdlRenderer::CopyRectangle(SDL_Texture* t, Tex& info, std::span<const Vertex> six) {
  float x0 = six[0].position.x, x1 = x0, y0 = six[0].position.y, y1 = y0;
  for (const Vertex& v : six) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  if (x1 - x0 < 1 || y1 - y0 < 1 || info.width <= 0 || info.height <= 0) return false;
  constexpr float kNear = 1e-3f;
  // Each vertex on a corner, the same corner always with the same uv, one colour throughout.
  Vec2 uv[2][2];
  bool seen[2][2] = {};
  const Color& c = six[0].color;
  for (const Vertex& v : six) {
    // 0 is the left side, 1 the right, and -1 means the vertex lies on neither, so the shape is
    // not a rectangle.
    int ix = std::fabs(v.position.x - x0) < kNear ? 0 : std::fabs(v.position.x - x1) < kNear ? 1 : -1;
    int iy = std::fabs(v.position.y - y0) < kNear ? 0 : std::fabs(v.position.y - y1) < kNear ? 1 : -1;
    if (ix < 0 || iy < 0) return false;
    // Coordinates outside the texture have no source rectangle to copy from.
    if (v.uv.x < -kNear || v.uv.x > 1 + kNear || v.uv.y < -kNear || v.uv.y > 1 + kNear) return false;
    if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
    if (seen[ix][iy] && (std::fabs(uv[ix][iy].x - v.uv.x) > kNear || std::fabs(uv[ix][iy].y - v.uv.y) > kNear))
      return false;
    uv[ix][iy] = v.uv;
    seen[ix][iy] = true;
  }
  if (!(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1])) return false;
  // The uvs run along the axes, and the two triangles cover the rectangle once.
  if (std::fabs(uv[0][0].x - uv[0][1].x) > kNear || std::fabs(uv[1][0].x - uv[1][1].x) > kNear ||
      std::fabs(uv[0][0].y - uv[1][0].y) > kNear || std::fabs(uv[0][1].y - uv[1][1].y) > kNear)
    return false;
  auto area = [](const Vertex& a, const Vertex& b, const Vertex& d) {
    return std::fabs((b.position.x - a.position.x) * (d.position.y - a.position.y) -
                     (d.position.x - a.position.x) * (b.position.y - a.position.y)) * 0.5f;
  };
  // Three different corners span half the rectangle, so at 100 by 50 each triangle gives 2500 of
  // 5000. One with a repeated corner gives 0 and fails the test below.
  float covered = area(six[0], six[1], six[2]) + area(six[3], six[4], six[5]);
  float whole = (x1 - x0) * (y1 - y0);
  if (std::fabs(covered - whole) > whole * 1e-3f || area(six[0], six[1], six[2]) < whole * 0.25f) return false;
  // Positions have y up, so row index 0 is the bottom edge.
  float uLeft = uv[0][0].x, uRight = uv[1][0].x, vBottom = uv[0][0].y, vTop = uv[0][1].y;
  SDL_Rect src{static_cast<int>(std::lround(std::min(uLeft, uRight) * info.width)),
               static_cast<int>(std::lround(std::min(vTop, vBottom) * info.height)), 0, 0};
  src.w = static_cast<int>(std::lround(std::max(uLeft, uRight) * info.width)) - src.x;
  src.h = static_cast<int>(std::lround(std::max(vTop, vBottom) * info.height)) - src.y;
  if (src.w < 1 || src.h < 1) return false;
  UseBlend(info, true);
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
  float H = static_cast<float>(view_.h);
  SDL_FRect dst{x0, H - y1, x1 - x0, y1 - y0};
  // Image rows run downwards, so an upright picture has vTop below vBottom in value; the reverse
  // means it is upside down.
  int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0)
    SDL_RenderCopyF(renderer_, t, &src, &dst);
  else
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  return true;
}

void SdlRenderer::ApplyClip() {
  // Null switches clipping off in SDL, so it is used only for an empty stack, never for an empty
  // rectangle.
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
    // The stored rectangle is already cut by its parents, so ApplyClip needs only the top one.
    // Spans 0 to 100 and 80 to 150 leave 80 to 100; spans that miss each other leave size 0.
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  clips_.push_back(r);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  // A pop on an empty stack just leaves clipping off.
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderer::EndFrame() {
  // Drops clips that were pushed but not popped.
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::ReadPixels(Image& out) const {
  // `out` is resized before the read, so its old content is gone even when the read fails.
  out.width = view_.w;
  out.height = view_.h;
  out.rgba.assign(static_cast<size_t>(view_.w) * view_.h * 4, 0);
  SDL_Rect all{0, 0, view_.w, view_.h};  // relative to the viewport
  return SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), view_.w * 4) == 0;
}

bool SdlRenderer::WriteFrame(const Image& image) {
  // The image must match the current view exactly, so a picture read before a resize is refused.
  if (image.width != view_.w || image.height != view_.h || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return false;
  if (!frameTexture_ || frameW_ != image.width || frameH_ != image.height) {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, image.width,
                                      image.height);
    // Zero sizes after a failure make the next call try again.
    frameW_ = frameTexture_ ? image.width : 0;
    frameH_ = frameTexture_ ? image.height : 0;
    if (!frameTexture_) return false;
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
  }
  if (SDL_UpdateTexture(frameTexture_, nullptr, image.rgba.data(), image.width * 4) != 0) return false;
  // The clip is lifted so the picture covers the whole view; ApplyClip then restores the one in
  // force.
  SDL_RenderSetClipRect(renderer_, nullptr);
  bool ok = SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr) == 0;  // the whole viewport
  ApplyClip();
  return ok;
}

// --- offscreen ---------------------------------------------------------------

std::unique_ptr<OffscreenTarget> OffscreenTarget::Open(int width, int height, std::string* error) {
  // The private constructor rules out make_unique. Holding the object from the start means each
  // early return also frees what was opened.
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // The driver is chosen during initialisation, so the hint comes first. If video is already
    // running, its driver is kept.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  // The window's own framebuffer, not a GPU context behind it (which would load GL drivers).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  SDL_Window* w = SDL_CreateWindow("Pinfold", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_HIDDEN);
  if (w) {
    t->window_ = w;
    t->sdl_ = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  // Covers a failed window too, since sdl_ is then still null.
  if (!t->sdl_) {
    if (error) *error = std::string("cannot open an offscreen renderer: ") + SDL_GetError();
    return nullptr;
  }
  t->renderer_ = std::make_unique<SdlRenderer>(t->sdl_);
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  // The order matters: the renderer object destroys its textures, which needs sdl_ alive, and sdl_
  // draws into the window.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  // Video stays up for the rest of the process: quitting unloads the drivers' libraries with
  // their allocations, and the next target would pay the start-up again.
}

bool OffscreenTarget::SavePng(const std::string& file, std::string* error) {
  Image img;
  if (!renderer_->ReadPixels(img)) {
    if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  // Qualified because the member of the same name hides the free function.
  return engine::SavePng(img, file, error);
}

namespace {

// An SDL stream that appends to a byte string: the picture is encoded in
// memory first, so a full disk is found while writing plain bytes.
SDL_RWops* MemoryWriter(std::string* out) {
  // The string must outlive the stream. Closing the stream frees it but leaves the string alone.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    auto* s = static_cast<std::string*>(c->hidden.unknown.data1);
    // only "where am I" and "the end": the encoder never rewrites
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(s->size());
    // SDL_SetError returns -1, which is also how a seek reports failure.
    return SDL_SetError("the PNG stream cannot seek");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    // SDL expects the number of items written, not of bytes.
    return n;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

bool WriteAll(const std::filesystem::path& file, const std::string& bytes, std::string* why) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    *why = std::strerror(errno);
    return false;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();  // the last of the bytes leave the buffer here
  if (!out) {
    *why = errno ? std::strerror(errno) : "the write did not complete";
    return false;
  }
  return true;
}

// Writes the whole of `bytes` or reports why not. A regular file is replaced
// in one step (written beside it, then renamed), so a failed write never
// leaves a cut-off picture; devices and pipes are written directly.
bool WriteWholeFile(const std::string& file, const std::string& bytes, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Links are not followed, so a link counts as not regular and is written through instead of
  // being replaced by the rename.
  fs::file_status st = fs::symlink_status(file, ec);
  // A missing file is not direct, so new files also go through the temporary one.
  bool direct = fs::exists(st) && !fs::is_regular_file(st);
  // WriteAll consults errno after a failure, so a value left from earlier work must not be
  // reported as the reason.
  errno = 0;
  std::string why;
  if (direct) {
    if (WriteAll(file, bytes, &why)) return true;
  } else {
    // Kept in the same directory so the rename stays within one file system; the random suffix
    // keeps parallel writers apart.
    fs::path part = file + ".part-" + std::to_string(std::random_device{}());
    if (WriteAll(part, bytes, &why)) {
      fs::rename(part, file, ec);
      if (!ec) return true;
      why = ec.message();
    }
    // Reached only after a failure; `why` is already stored, so reusing `ec` loses nothing.
    fs::remove(part, ec);
  }
  if (error) *error = "cannot write " + file + ": " + why;
  return false;
}

}  // namespace

bool SavePng(const Image& image, const std::string& file, std::string* error) {
  // The surface borrows the image's pixels without copying, so the image must stay in place until
  // it is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = std::string("cannot make a surface for ") + file + ": " + SDL_GetError();
    return false;
  }
  std::string png;
  SDL_RWops* rw = MemoryWriter(&png);
  // The 1 tells SDL_image to close the stream, which frees it through the close function above.
  int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
  SDL_FreeSurface(s);
  if (rc != 0 || png.empty()) {
    if (error) *error = "cannot encode " + file + ": " + IMG_GetError();
    return false;
  }
  return WriteWholeFile(file, png, error);
}

}  // namespace engine
