#pragma once
// Text for labels: faces found through fontconfig with a per-glyph fallback
// chain, HarfBuzz shaping, FriBidi ordering, ICU line breaking, and RGBA
// rendering with an optional outline. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"

struct SDL_Surface;

namespace engine::text {

// Natural is the paragraph's own start side: left for left-to-right, right for right-to-left.
enum class TextAlign { Left, Center, Right, Natural };
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextStyle {
  // The first face asked for; the fallback chain (Noto Sans, Noto Sans Arabic, a CJK face,
  // then whatever fontconfig finds for a character) follows it.
  std::string family = "Noto Sans";
  float size = 32;  // pixels per em
  bool bold = false;
  Color color = Color::White();
  float outlineWidth = 0;  // pixels around every glyph, drawn beneath the fill
  Color outlineColor = Color::Black();
  TextAlign align = TextAlign::Natural;
  TextDirection direction = TextDirection::Auto;
  float lineSpacing = 1;  // times the natural distance between lines
  // BCP 47 tag ("ja", "zh", "ar"): line-breaking rules, the CJK face, language forms.
  std::string language;

  bool operator==(const TextStyle&) const = default;
};

// One shaped glyph, in visual order along its line.
struct TextGlyph {
  uint32_t glyphId = 0;
  int face = 0;        // see FaceName
  float x = 0, y = 0;  // glyph origin on the baseline, from the layout's top-left
  float advance = 0;
  uint32_t byteIndex = 0;  // first byte of the glyph's cluster in the text
  bool rightToLeft = false;
};

struct TextLine {
  uint32_t byteStart = 0, byteEnd = 0;  // the line's text, without the break and trailing spaces
  float x = 0, width = 0;               // left edge after alignment, advance width
  float baseline = 0, ascent = 0, descent = 0;  // baseline from the top; ascent and descent positive
  uint32_t glyphStart = 0, glyphCount = 0;
  bool rightToLeft = false;  // the paragraph's direction
};

struct MissingGlyph {
  char32_t codepoint = 0;
  uint32_t byteIndex = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<TextGlyph> glyphs;
  float width = 0, height = 0;  // the box lines are aligned in: maxWidth when wrapping, else the widest line
  std::vector<MissingGlyph> missing;  // characters no face could draw (drawn as the primary face's box)
  std::vector<std::string> errors;    // faces fontconfig could not find, by family

  bool Complete() const { return missing.empty() && errors.empty(); }
};

// Straight (not premultiplied) RGBA, 4 bytes a pixel, rows top to bottom. The image covers the
// ink of every glyph; its pixel (0, 0) sits at (left, top) in layout coordinates.
struct PixelBuffer {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width == 0 || height == 0; }
};

struct RenderedText {
  TextLayout layout;
  PixelBuffer image;
};

// What one text may cost. A longer text is laid out up to its first
// kMaxTextBytes (at a character boundary); a picture is cut to at most
// kMaxTextSide pixels a side and kMaxTextPixels in all (64 MB while
// compositing). Either cut is logged, naming the text's start, and the cut
// text stays in the layout's errors. The game's longest text is a few hundred bytes.
inline constexpr size_t kMaxTextBytes = 16 * 1024;
inline constexpr int kMaxTextSide = 8192;
inline constexpr int64_t kMaxTextPixels = int64_t{4} << 20;

// Lays the UTF-8 text out; maxWidth > 0 wraps lines into that many pixels.
TextLayout Layout(std::string_view text, const TextStyle& style, float maxWidth = 0);
PixelBuffer RenderText(const TextLayout& layout, const TextStyle& style);
PixelBuffer RenderText(std::string_view text, const TextStyle& style, float maxWidth = 0);

// The direction of the text's first strong letter; Auto when it has none (digits and signs alone).
TextDirection FirstStrongDirection(std::string_view text);

// "U+0E01 at byte 3, ..." and the font errors, for logs and test messages; empty when complete.
std::string DescribeMissing(const TextLayout& layout);
// Family, style and file of a face index found in TextGlyph::face.
std::string FaceName(int face);

// A copy as an SDL surface (SDL_PIXELFORMAT_RGBA32) the caller frees; null for an empty image.
SDL_Surface* ToSurface(const PixelBuffer& image);
// Writes a PNG; false (and a log line naming the file) when it cannot be written.
bool SavePng(const PixelBuffer& image, const std::filesystem::path& file);

// Rendered labels by (text, style, maxWidth), least recently used dropped past a byte budget.
class TextCache {
 public:
  explicit TextCache(size_t maxBytes = 32u << 20) : maxBytes_(maxBytes) {}

  std::shared_ptr<const RenderedText> Get(std::string_view text, const TextStyle& style, float maxWidth = 0);
  void Clear();

  size_t Hits() const { return hits_; }
  size_t Misses() const { return misses_; }
  size_t Bytes() const { return bytes_; }
  size_t Size() const { return entries_.size(); }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    float maxWidth = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  using Entry = std::pair<Key, std::shared_ptr<const RenderedText>>;

  size_t maxBytes_;
  size_t bytes_ = 0, hits_ = 0, misses_ = 0;
  std::list<Entry> order_;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> entries_;
};

}  // namespace engine::text
