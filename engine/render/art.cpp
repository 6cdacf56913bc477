/*
 * Turns named art into textures in two stages. ArtLibrary resolves a name to a parsed SVG or an
 * added picture and draws it through cairo into straight RGBA pixels; SpriteCache asks it for
 * sizes and pixels, uploads them through its renderer and keeps the result under a key built from
 * name and size. Failures are remembered on both sides, so a broken file is neither reread nor
 * logged for each request. NextFrame has to run once per frame, because the raster budget, the
 * settling of new sizes and the dropping of old ones all count in its frames.
 */
#include "engine/render/art.h"

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/outside_data.h"
#include "engine/base/paths.h"

namespace engine {

// Holds one of three states: an SVG handle, the pixels of an added picture, or an error text. The
// unique_ptr member makes it non-copyable, so the handle reference is released exactly once.
struct ArtLibrary::Doc {
  RsvgHandle* handle = nullptr;
  std::string error;  // set when the file is missing or broken
  std::string file;
  double width = 0, height = 0;  // SVG units
  Vec2 pivot{0.5f, 0.5f};
  std::unique_ptr<Image> pixels;  // a picture added at run time, in place of an SVG
  ~Doc() {
    if (handle) g_object_unref(handle);
  }
};

ArtLibrary& ArtLibrary::Get() {
  static ArtLibrary library;
  return library;
}

// Defined here because destroying the maps' unique_ptrs needs the complete Doc type, which the
// header only declares.
ArtLibrary::~ArtLibrary() = default;

// Remembered load failures go too, so a file that was missing is looked for again on the next
// request. Doc pointers obtained from Load for SVG files end here.
void ArtLibrary::Clear() { docs_.clear(); }

namespace {
// Reads two whitespace-separated numbers, so "0.5 0" gives {0.5, 0}. A missing attribute means the
// centre without a warning; text that does not parse means the centre with one.
Vec2 ReadPivot(const pugi::xml_document& xml, const std::string& file) {
  pugi::xml_attribute a = xml.document_element().attribute("data-pivot");
  if (!a) return {0.5f, 0.5f};
  std::istringstream in(a.value());
  float x = 0.5f, y = 0.5f;
  if (!(in >> x >> y)) {
    Log::Warn(file + ": data-pivot '" + a.value() + "' is not two numbers; using the centre");
    return {0.5f, 0.5f};
  }
  return {x, y};
}
}  // namespace

// The buffer must hold exactly four bytes per pixel: a 2x3 picture needs 24. A refused picture
// changes nothing in the library.
bool ArtLibrary::AddPicture(const std::string& name, Image pixels, Vec2 pivot) {
  if (name.empty() || pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4 || pictures_.count(name))
    return false;
  auto doc = std::make_unique<Doc>();
  doc->file = "(picture " + name + ")";
  doc->width = pixels.width;
  doc->height = pixels.height;
  doc->pivot = pivot;
  // Moves the pixels out, so the width and height have to be read before this.
  doc->pixels = std::make_unique<Image>(std::move(pixels));
  pictures_.emplace(name, std::move(doc));
  return true;
}

// Pictures are looked up first and therefore hide an SVG of the same name. A failed load is stored
// as a Doc with its error, so later calls return nullptr with the same text without touching the
// disk. Docs live behind unique_ptr, so growth of the map does not move them.
ArtLibrary::Doc* ArtLibrary::Load(const std::string& name, std::string* error) {
  if (auto p = pictures_.find(name); p != pictures_.end()) return p->second.get();
  auto it = docs_.find(name);
  if (it == docs_.end()) {
    auto doc = std::make_unique<Doc>();
    auto path = Paths::Assets() / "art" / (name + ".svg");
    doc->file = path.string();
    std::string why;
    // Each step runs only if the one before it succeeded, so nothing is read for a refused name
    // and the error describes the first failure.
    if (!Paths::IsSafeAssetName(name)) {
      doc->error = "art '" + name + "': not a plain asset name";
    } else if (auto text = Paths::ReadText(path, &why); !text) {
      doc->error = "art '" + name + "': " + doc->file + " " + why;
    } else if (pugi::xml_document xml; !ParseXml(*text, xml, &why)) {
      // refused before librsvg, whose renderer walks the element tree recursively
      doc->error = "art '" + name + "': " + doc->file + " is not valid SVG (" + why + ")";
    } else {
      GError* gerr = nullptr;
      doc->handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text->data()), text->size(), &gerr);
      gboolean hasSize = FALSE;
      if (doc->handle) {
        hasSize = rsvg_handle_get_intrinsic_size_in_pixels(doc->handle, &doc->width, &doc->height);
      }
      if (!doc->handle) {
        doc->error = "art '" + name + "': " + doc->file + " is not valid SVG (" +
                     (gerr ? gerr->message : "unknown error") + ")";
      } else if (!hasSize || doc->width <= 0 || doc->height <= 0) {
        doc->error = "art '" + name + "': " + doc->file + " has no width and height";
      } else {
        doc->pivot = ReadPivot(xml, doc->file);
      }
      // Freed only after its message has been copied into the doc's error.
      if (gerr) g_error_free(gerr);
    }
    it = docs_.emplace(name, std::move(doc)).first;
  }
  Doc* d = it->second.get();
  if (!d->error.empty()) {
    if (error) *error = d->error;
    return nullptr;
  }
  return d;
}

bool ArtLibrary::Has(const std::string& name, std::string* error) { return Load(name, error) != nullptr; }

// Either output may be null, and neither is written on failure. An SVG of 250x100 units gives a
// world size of 2.5x1.
bool ArtLibrary::Info(const std::string& name, Vec2* worldSize, Vec2* pivot, std::string* error) {
  Doc* d = Load(name, error);
  if (!d) return false;
  if (worldSize)
    *worldSize = {static_cast<float>(d->width / kSvgUnitsPerWorldUnit),
                  static_cast<float>(d->height / kSvgUnitsPerWorldUnit)};
  if (pivot) *pivot = d->pivot;
  return true;
}

namespace {
// Cairo holds premultiplied native-endian ARGB; textures take straight RGBA bytes.
void CopyStraight(cairo_surface_t* surface, Image& out) {
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // Rows are found by cairo's stride, which may be larger than w * 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Undoes the premultiplication with rounding: alpha 128 and red 64 give (64 * 255 + 64) /
      // 128 = 128. Alpha 0 would divide by zero, and alpha 255 needs no change.
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      // A channel larger than its alpha comes out above 255 (alpha 100, red 101 gives 258), and
      // without the clamp the cast would wrap it to a dark value.
      dst[x * 4 + 0] = static_cast<uint8_t>(std::min<uint32_t>(r, 255));
      dst[x * 4 + 1] = static_cast<uint8_t>(std::min<uint32_t>(g, 255));
      dst[x * 4 + 2] = static_cast<uint8_t>(std::min<uint32_t>(b, 255));
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
}

// Draws straight RGBA pixels stretched over the whole surface, filtered.
void ScalePicture(const Image& picture, cairo_surface_t* into) {
  cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  unsigned char* data = cairo_image_surface_get_data(src);
  int stride = cairo_image_surface_get_stride(src);
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    const uint8_t* p = picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4;
    for (int x = 0; x < picture.width; ++x, p += 4) {
      uint32_t a = p[3];
      // Premultiplies as cairo expects: red 128 at alpha 128 becomes (16384 + 127) / 255 = 64.
      uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  // Tells cairo that the pixels were written directly, so it does not draw from stale cached
  // state.
  cairo_surface_mark_dirty(src);
  cairo_t* cr = cairo_create(into);
  cairo_scale(cr, static_cast<double>(cairo_image_surface_get_width(into)) / picture.width,
              static_cast<double>(cairo_image_surface_get_height(into)) / picture.height);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Repeats the edge pixels outside the picture; otherwise the filter would blend the border with
  // transparency and fade it.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(into);
  cairo_surface_destroy(src);
}
}  // namespace

bool ArtLibrary::Rasterise(const std::string& name, float rasterScale, Image& out, std::string* error) {
  Doc* d = Load(name, error);
  if (!d) return false;
  // The small subtraction absorbs float error: 100 units at 1.1f come to slightly more than 110,
  // which ceil alone would turn into 111 pixels. Tiny art still gets one pixel.
  int w = std::max(1, static_cast<int>(std::ceil(d->width * rasterScale - 1e-3)));
  int h = std::max(1, static_cast<int>(std::ceil(d->height * rasterScale - 1e-3)));
  return RasteriseSized(name, w, h, out, error);
}

bool ArtLibrary::RasteriseSized(const std::string& name, int w, int h, Image& out, std::string* error) {
  Doc* d = Load(name, error);
  if (!d) return false;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    if (error) *error = "art '" + name + "': " + std::to_string(w) + "x" + std::to_string(h) + " pixels is out of range";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (d->pixels) {
    ScalePicture(*d->pixels, surface);
    CopyStraight(surface, out);
    cairo_surface_destroy(surface);
    return true;
  }
  cairo_t* cr = cairo_create(surface);
  // Stretch the document's own size onto the pixels, so edges land exactly on the border.
  cairo_scale(cr, w / d->width, h / d->height);
  RsvgRectangle viewport{0, 0, d->width, d->height};
  GError* gerr = nullptr;
  bool ok = rsvg_handle_render_document(d->handle, cr, &viewport, &gerr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (!ok) {
    if (error) *error = "art '" + name + "': cannot render " + d->file + " (" + (gerr ? gerr->message : "?") + ")";
    if (gerr) g_error_free(gerr);
    cairo_surface_destroy(surface);
    return false;
  }
  CopyStraight(surface, out);
  cairo_surface_destroy(surface);
  return true;
}

// --- sprite cache ------------------------------------------------------------

namespace {
SpriteCache* gSprites = nullptr;
// Numbers the quarter-octave steps, rounding up: 1 gives 0, and 1.5 gives ceil(2.34) = 3, a scale
// of about 1.68. The tolerance keeps a scale already on a step from moving to the next. The
// negated test also catches NaN.
int StepIndex(float rasterScale) {
  if (!(rasterScale > 0)) rasterScale = 1e-3f;
  return static_cast<int>(std::ceil(std::log2(rasterScale) * 4 - 1e-4));
}
}  // namespace

SpriteCache* CurrentSprites() { return gSprites; }
void SetCurrentSprites(SpriteCache* cache) { gSprites = cache; }

// Clear destroys textures through renderer_, so the renderer must outlive the cache. The global is
// reset only if it still points here.
SpriteCache::~SpriteCache() {
  Clear();
  if (gSprites == this) gSprites = nullptr;
}

float SpriteCache::ScaleStep(float rasterScale) { return std::exp2(StepIndex(rasterScale) / 4.0f); }

const Sprite* SpriteCache::Get(const std::string& name, float rasterScale) {
  int step = StepIndex(rasterScale);
  std::string key = name;
  key += '@';
  key += std::to_string(step);
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.lastUsed = frame_;
    return it->second.sprite.get();
  }
  if (KnownMissing(name)) return nullptr;
  return Make(name, key, std::exp2(step / 4.0f), 0, 0);
}

const Sprite* SpriteCache::GetSized(const std::string& name, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (width > 4096 || height > 4096) {
    // Huge on screen: a scale step stretched is good enough.
    Vec2 size;
    // When the size is unknown, Get takes the failure path, which logs the error once and returns
    // nullptr.
    if (!ArtLibrary::Get().Info(name, &size, nullptr)) return Get(name, 1);
    return Get(name, std::max(width / (size.x * kSvgUnitsPerWorldUnit), height / (size.y * kSvgUnitsPerWorldUnit)));
  }
  std::string key = name;
  key += '#';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.lastUsed = frame_;
    return it->second.sprite.get();
  }
  if (KnownMissing(name)) return nullptr;
  auto byName = sizedByName_.find(name);
  long pixels = static_cast<long>(width) * height;
  // A piece with no exact size yet is made whatever the budget, since there would be nothing to
  // stretch.
  bool haveOther = byName != sizedByName_.end() && !byName->second.empty();
  bool overBudget = haveOther && !preparing_ && (pixels > sizedBudget_ || sizedSecondsLeft_ <= 0);
  bool settled = false;
  if (overBudget) {
    auto [it, fresh] = wanted_.try_emplace(key, Wanted{frame_, frame_});
    Wanted& w = it->second;
    // A streak of frames asking for this size; a gap starts it again.
    if (fresh || w.last + 1 < frame_) w.since = frame_;
    w.last = frame_;
    settled = frame_ - w.since >= kSettleFrames;
  }
  if (overBudget && !settled) {
    // Over budget this frame: the closest size already made, stretched.
    Sprite* best = nullptr;
    long bestDiff = 0;
    for (Sprite* s : byName->second) {
      // Closeness is the sum of both differences: for 100x50, a 90x45 sprite scores 15 and beats
      // 120x60 at 30.
      long diff = std::labs(static_cast<long>(s->pixelWidth) - width) + std::labs(static_cast<long>(s->pixelHeight) - height);
      if (!best || diff < bestDiff) {
        best = s;
        bestDiff = diff;
      }
    }
    return best;
  }
  // May go below zero after a forced raster, which leaves other sizes over budget until NextFrame
  // renews it.
  sizedBudget_ -= pixels;
  wanted_.erase(key);
  return Make(name, key, 0, width, height);
}

// A positive width means an exact size; otherwise the pixel size comes from rasterScale. If the
// renderer does not draw, a texture is requested without pixels and the raster counters stay as
// they are.
const Sprite* SpriteCache::Make(const std::string& name, const std::string& key, float rasterScale, int width,
                                int height) {
  auto& art = ArtLibrary::Get();
  auto s = std::make_unique<Sprite>();
  std::string error;
  if (!art.Info(name, &s->worldSize, &s->pivot, &error)) {
    Log::Error(error);
    missing_[name] = true;
    return nullptr;
  }
  bool sized = width > 0;
  s->name = name;
  float svgW = s->worldSize.x * kSvgUnitsPerWorldUnit, svgH = s->worldSize.y * kSvgUnitsPerWorldUnit;
  if (!sized) {
    width = std::max(1, static_cast<int>(std::ceil(svgW * rasterScale - 1e-3)));
    height = std::max(1, static_cast<int>(std::ceil(svgH * rasterScale - 1e-3)));
  }
  // Takes the larger axis ratio: 100x50 units stretched to 200x150 pixels gives 3.
  s->rasterScale = sized ? std::max(width / svgW, height / svgH) : rasterScale;
  s->pixelWidth = width;
  s->pixelHeight = height;
  if (renderer_.Draws()) {
    auto start = std::chrono::steady_clock::now();
    Image img;
    if (!art.RasteriseSized(name, width, height, img, &error)) {
      Log::Error(error);
      missing_[name] = true;
      return nullptr;
    }
    s->texture = renderer_.CreateTexture(img.width, img.height, img.rgba.data());
    ++rasterCount_;
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rasterSeconds_ += took;
    if (sized) sizedSecondsLeft_ -= took;
  } else {
    s->texture = renderer_.CreateTexture(width, height, nullptr);
  }
  // The Sprite stays at this heap address when the map grows, so this pointer, shared with
  // sizedByName_ and the caller, holds until the entry is erased.
  Sprite* p = s.get();
  Entry e;
  e.sprite = std::move(s);
  e.sized = sized;
  e.lastUsed = frame_;
  sprites_.emplace(key, std::move(e));
  if (sized) sizedByName_[name].push_back(p);
  return p;
}

void SpriteCache::NextFrame() {
  ++frame_;
  sizedBudget_ = kSizedPixelsPerFrame;
  sizedSecondsLeft_ = kSizedSecondsPerFrame;
  // Purges run every 60th frame, so a size last used at frame 10 survives the purge at 180 and
  // goes at 240. Scale-step sprites stay until Clear.
  if (frame_ % 60 != 0) return;
  std::erase_if(wanted_, [&](const auto& kv) { return kv.second.last + 2 < frame_; });
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    Entry& e = it->second;
    if (e.sized && frame_ - e.lastUsed > kSizedKeepFrames) {
      auto& list = sizedByName_[e.sprite->name];
      // The raw pointer must leave the list before the erase below frees the sprite, or GetSized
      // could pick a dangling one.
      std::erase(list, e.sprite.get());
      if (e.sprite->texture) renderer_.DestroyTexture(e.sprite->texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

// Sprite pointers handed out earlier become invalid. Missing names are forgotten as well, so they
// are tried and logged anew.
void SpriteCache::Clear() {
  for (auto& [k, e] : sprites_)
    if (e.sprite->texture) renderer_.DestroyTexture(e.sprite->texture);
  sprites_.clear();
  sizedByName_.clear();
  wanted_.clear();
  missing_.clear();
}

}  // namespace engine
