#pragma once
// The process's faces: fontconfig look-ups, HarfBuzz fonts and FreeType faces
// sharing one mapped file, fallback chains, and rasterised glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine::text {

struct Face {
  std::string file;
  int index = 0;
  std::string family, style;
  bool bold = false;
  // Font units: HarfBuzz works unscaled, so layout is independent of pixel size.
  int upem = 1000;
  float ascender = 0, descender = 0, lineGap = 0;  // descender positive
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  FT_Face ftFace = nullptr;
  FT_F26Dot6 ftSize = 0;  // the char size FreeType is set to

  bool Has(char32_t c) const;
};

// The faces tried for a style, in order, and the families that could not be found.
struct FontChain {
  std::vector<int> faces;
  std::vector<std::string> errors;
  bool wantBold = false;
};

// A rasterised coverage mask; left and top as FreeType gives them (top is up from the baseline).
struct GlyphBitmap {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

class FontLibrary {
 public:
  static FontLibrary& Get();
  ~FontLibrary();

  const Face& At(int face) const { return *faces_[face]; }
  int FaceCount() const { return static_cast<int>(faces_.size()); }

  const FontChain& Chain(const std::string& family, bool bold, const std::string& language);
  // A face fontconfig finds for a character the chain lacks; -1 when none has it.
  int FallbackFor(char32_t c, bool bold, const std::string& language);

  // Fill (outline == 0) or outline mask of a glyph at a pixel size, shifted right by subpixel / 4 px.
  // References stay valid until the next TrimGlyphCache, which a render calls before it starts.
  const GlyphBitmap& Glyph(int face, uint32_t glyphId, float size, int subpixel, float outline, bool embolden);
  void TrimGlyphCache();

 private:
  FontLibrary();
  struct Match {
    std::string file;
    int index = 0;
  };
  std::optional<Match> MatchFamily(const std::string& family, bool bold, const std::string& language,
                                   bool requireFamily);
  int Open(const Match& m);
  void Rasterise(Face& f, uint32_t glyphId, float size, int subpixel, float outline, bool embolden,
                 GlyphBitmap& out);

  FT_Library ft_ = nullptr;
  void* stroker_ = nullptr;  // FT_Stroker
  std::vector<std::unique_ptr<Face>> faces_;
  std::map<std::pair<std::string, int>, int> byFile_;
  std::map<std::tuple<std::string, bool, std::string>, FontChain> chains_;
  std::map<std::tuple<char32_t, bool, std::string>, int> fallbacks_;
  std::map<std::string, bool> reported_;
  using GlyphKey = std::tuple<int, uint32_t, int, int, int, bool>;
  struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const;
  };
  std::unordered_map<GlyphKey, GlyphBitmap, GlyphKeyHash> glyphs_;
};

}  // namespace engine::text
