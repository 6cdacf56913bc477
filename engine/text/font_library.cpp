/*
 * Finds font files through fontconfig, opens each once for HarfBuzz and FreeType alike, and hands
 * out integer ids that index faces_. Layout asks Chain for the faces to try in order and
 * FallbackFor for a character they lack; drawing then asks Glyph for a coverage mask. Look-ups,
 * failures included, are remembered for the life of the singleton, while masks are dropped in bulk
 * by TrimGlyphCache, which must run before mask references are collected because it frees what
 * they refer to.
 */
#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"

namespace engine::text {
namespace {

constexpr const char* kLatinFamily = "Noto Sans";
constexpr const char* kArabicFamily = "Noto Sans Arabic";
constexpr const char* kCjkLastResort = "Droid Sans Fallback";
// Dropping rasterised glyphs past this keeps a long session's memory flat.
constexpr size_t kMaxCachedGlyphs = 16384;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The Noto CJK cut whose glyph forms suit the language; Droid covers all three when it is absent.
std::vector<std::string> CjkFamilies(const std::string& language) {
  // SC stays for an empty tag and for any language not named below. A tag such as "ja-JP" gives
  // "Noto Sans CJK JP", then "Noto Sans JP", then the last resort.
  std::string cut = "SC";
  if (StartsWith(language, "ja")) cut = "JP";
  else if (StartsWith(language, "ko")) cut = "KR";
  else if (language == "zh-TW" || language == "zh-HK" || StartsWith(language, "zh-Hant")) cut = "TC";
  return {"Noto Sans CJK " + cut, "Noto Sans " + cut, kCjkLastResort};
}

// fontconfig answers these aliases with a concrete family, whose name would fail MatchFamily's
// comparison with the request.
bool IsGeneric(const std::string& family) {
  return family == "sans-serif" || family == "serif" || family == "monospace" || family == "sans";
}

}  // namespace

// Glyph 0 is the font's missing-glyph box, so a mapping to it counts as not having the character.
bool Face::Has(char32_t c) const {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(hbFont, c, &g) && g != 0;
}

// The parts go to different bit ranges so that sizes and variants of one glyph spread out. A
// collision costs only time, since the map still compares whole keys.
size_t FontLibrary::GlyphKeyHash::operator()(const GlyphKey& k) const {
  auto [face, glyph, size, sub, outline, bold] = k;
  uint64_t h = static_cast<uint64_t>(face) * 0x9E3779B97F4A7C15ull;
  h ^= (static_cast<uint64_t>(glyph) << 20) ^ static_cast<uint64_t>(size) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<uint64_t>(sub) << 56 ^ static_cast<uint64_t>(outline) << 40 ^ (bold ? 1ull << 63 : 0);
  return static_cast<size_t>(h ^ (h >> 29));
}

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

// Failures are logged, not thrown. Without FreeType, Open still makes HarfBuzz fonts for layout
// and Rasterise leaves masks empty; without a stroker, Rasterise draws the plain fill where an
// outline was asked for.
FontLibrary::FontLibrary() {
  if (!FcInit()) Log::Error("text: fontconfig could not be initialised; no face will be found");
  if (FT_Init_FreeType(&ft_) != 0) {
    Log::Error("text: FreeType could not be initialised; no glyph will be drawn");
    ft_ = nullptr;
    return;
  }
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(ft_, &stroker) == 0) stroker_ = stroker;
}

// Each FreeType face is closed before the blob it reads from, and the faces and the stroker go
// before the library that made them.
FontLibrary::~FontLibrary() {
  for (auto& f : faces_) {
    if (f->ftFace) FT_Done_Face(f->ftFace);
    hb_font_destroy(f->hbFont);
    hb_face_destroy(f->hbFace);
    hb_blob_destroy(f->blob);
  }
  if (stroker_) FT_Stroker_Done(static_cast<FT_Stroker>(stroker_));
  if (ft_) FT_Done_FreeType(ft_);
}

// Returns the file and index of the nearest upright, scalable face, or nullopt. With requireFamily
// the answer is dropped unless one of its family names equals the request, ignoring case.
std::optional<FontLibrary::Match> FontLibrary::MatchFamily(const std::string& family, bool bold,
                                                            const std::string& language, bool requireFamily) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  if (!language.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
  // FcFontMatch expects both steps first: one applies the user's configuration, the other fills in
  // properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return std::nullopt;

  // fontconfig always answers with its nearest face; only the asked-for family counts as found.
  bool familyMatches = !requireFamily || IsGeneric(family);
  FcChar8* name = nullptr;
  // A face can list several family names, such as localised ones, so they are compared until one
  // fits.
  for (int i = 0; !familyMatches && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    familyMatches = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
  }
  FcChar8* file = nullptr;
  int index = 0;
  std::optional<Match> m;
  if (familyMatches && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    // The string belongs to found, so it is copied into the Match before found is destroyed.
    m = Match{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(found);
  return m;
}

// Opens a file and index at most once and returns the face's id, or -1 when the file cannot be
// read. A face that only FreeType refuses still gets an id: it can be laid out but draws nothing.
int FontLibrary::Open(const Match& m) {
  if (auto it = byFile_.find({m.file, m.index}); it != byFile_.end()) return it->second;
  auto f = std::make_unique<Face>();
  f->file = m.file;
  f->index = m.index;
  f->blob = hb_blob_create_from_file_or_fail(m.file.c_str());
  if (!f->blob) {
    Log::Warn("text: font file " + m.file + " could not be read");
    // Remembering the failure keeps the file from being tried and warned about again.
    byFile_[{m.file, m.index}] = -1;
    return -1;
  }
  f->hbFace = hb_face_create(f->blob, static_cast<unsigned>(m.index));
  f->hbFont = hb_font_create(f->hbFace);
  f->upem = static_cast<int>(hb_face_get_upem(f->hbFace));
  // A scale equal to upem makes HarfBuzz answer in font units, which Shape turns into pixels.
  hb_font_set_scale(f->hbFont, f->upem, f->upem);
  hb_font_extents_t ext{};
  hb_font_get_h_extents(f->hbFont, &ext);
  f->ascender = static_cast<float>(ext.ascender);
  f->descender = static_cast<float>(-ext.descender);
  f->lineGap = static_cast<float>(ext.line_gap);
  unsigned length = 0;
  const char* data = hb_blob_get_data(f->blob, &length);
  // FreeType keeps reading from this memory instead of copying it, so the Face must hold on to its
  // blob.
  if (!ft_ || FT_New_Memory_Face(ft_, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length),
                                 m.index, &f->ftFace) != 0) {
    Log::Warn("text: font file " + m.file + " could not be opened by FreeType");
    f->ftFace = nullptr;
  }
  if (f->ftFace) {
    f->family = f->ftFace->family_name ? f->ftFace->family_name : "";
    f->style = f->ftFace->style_name ? f->ftFace->style_name : "";
    f->bold = (f->ftFace->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  }
  int id = static_cast<int>(faces_.size());
  // Faces are not removed before the destructor, so ids stay valid, and unique_ptr keeps each Face
  // in place while the vector grows.
  faces_.push_back(std::move(f));
  byFile_[{m.file, m.index}] = id;
  return id;
}

// Builds the list once per family, weight and language: the requested family, Latin, Arabic, then
// one CJK face. A missing family adds an error and the rest goes on, so faces may be short or even
// empty. The reference stays valid because std::map does not move its elements.
const FontChain& FontLibrary::Chain(const std::string& family, bool bold, const std::string& language) {
  auto key = std::make_tuple(family, bold, language);
  if (auto it = chains_.find(key); it != chains_.end()) return it->second;
  FontChain chain;
  chain.wantBold = bold;
  auto add = [&](int id) {
    // Two names can lead to the same face, and trying it twice would gain nothing.
    if (id >= 0 && std::find(chain.faces.begin(), chain.faces.end(), id) == chain.faces.end()) chain.faces.push_back(id);
  };
  auto require = [&](const std::string& name) {
    auto m = MatchFamily(name, bold, "", true);
    int id = m ? Open(*m) : -1;
    if (id < 0) chain.errors.push_back("font family \"" + name + "\" was not found through fontconfig");
    add(id);
  };
  require(family);
  if (family != kLatinFamily) require(kLatinFamily);
  if (family != kArabicFamily) require(kArabicFamily);
  int cjk = -1;
  std::vector<std::string> tried = CjkFamilies(language);
  for (const std::string& name : tried) {
    auto m = MatchFamily(name, bold, language, true);
    // A family counts only once its file opens; otherwise the next name is tried.
    if (m && (cjk = Open(*m)) >= 0) break;
  }
  if (cjk < 0) {
    std::string list;
    for (const std::string& name : tried) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    chain.errors.push_back("no CJK font family was found through fontconfig (tried " + list + ")");
  }
  add(cjk);
  for (const std::string& e : chain.errors) {
    // Chains for other weights or languages can repeat a message, so it is logged once, while each
    // chain keeps its own copy for callers.
    if (!reported_[e]) Log::Warn("text: " + e);
    reported_[e] = true;
  }
  return chains_.emplace(key, std::move(chain)).first->second;
}

// Walks fontconfig's sorted list and takes the first face that has the character. The answer, -1
// included, is remembered, since sorting the installed fonts is slow.
int FontLibrary::FallbackFor(char32_t c, bool bold, const std::string& language) {
  auto key = std::make_tuple(c, bold, language);
  if (auto it = fallbacks_.find(key); it != fallbacks_.end()) return it->second;
  int id = -1;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  if (pattern && wanted) {
    FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    if (!language.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; set && i < set->nfont && id < 0; ++i) {
      FcCharSet* has = nullptr;
      FcChar8* file = nullptr;
      FcBool outline = FcFalse;
      int index = 0;
      if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, c)) continue;
      if (FcPatternGetBool(set->fonts[i], FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
      int candidate = Open({reinterpret_cast<const char*>(file), index});
      // The charset from fontconfig is a first filter; the opened face's own character map
      // decides.
      if (candidate >= 0 && faces_[candidate]->Has(c)) id = candidate;
    }
    if (set) FcFontSetDestroy(set);
  }
  if (wanted) FcCharSetDestroy(wanted);
  if (pattern) FcPatternDestroy(pattern);
  fallbacks_[key] = id;
  return id;
}

// Rounding to 1/64 px gives whole-number keys: sizes 12.0 and 12.004 both become 768. The face
// must be a valid id. A glyph that cannot be drawn is cached as an empty mask, and later
// insertions do not move earlier ones.
const GlyphBitmap& FontLibrary::Glyph(int face, uint32_t glyphId, float size, int subpixel, float outline,
                                      bool embolden) {
  GlyphKey key{face, glyphId, static_cast<int>(std::lround(size * 64)), subpixel,
               static_cast<int>(std::lround(outline * 64)), embolden};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphBitmap& out = glyphs_[key];
  Rasterise(*faces_[face], glyphId, size, subpixel, outline, embolden, out);
  return out;
}

void FontLibrary::TrimGlyphCache() {
  if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
}

namespace {

// Packs the rows top-down without padding. A bitmap that is not grey keeps its size but stays
// fully transparent.
void CopyBitmap(const FT_Bitmap& b, GlyphBitmap& out) {
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
  if (b.pixel_mode != FT_PIXEL_MODE_GRAY || !b.buffer) return;
  for (int y = 0; y < out.height; ++y) {
    // With a negative pitch the top row comes last in memory: of 10 rows, y = 0 reads the one at
    // offset 9.
    const unsigned char* row = b.pitch >= 0 ? b.buffer + y * b.pitch : b.buffer + (out.height - 1 - y) * -b.pitch;
    std::memcpy(&out.alpha[static_cast<size_t>(y) * out.width], row, static_cast<size_t>(out.width));
  }
}

}  // namespace

// Each failing step returns before out is touched, so the mask keeps its zero size and RenderText
// skips it.
void FontLibrary::Rasterise(Face& f, uint32_t glyphId, float size, int subpixel, float outline, bool embolden,
                            GlyphBitmap& out) {
  if (!f.ftFace || size <= 0) return;
  FT_F26Dot6 charSize = static_cast<FT_F26Dot6>(std::lround(size * 64));
  if (f.ftSize != charSize) {
    // At 72 dpi a point is a pixel, so 16 px is 16 * 64 = 1024 units.
    if (FT_Set_Char_Size(f.ftFace, 0, charSize, 72, 72) != 0) return;
    f.ftSize = charSize;
  }
  // Light hinting keeps the unhinted advances HarfBuzz laid out with.
  if (FT_Load_Glyph(f.ftFace, glyphId, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return;
  FT_GlyphSlot slot = f.ftFace->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  if (embolden) {
    // Synthetic bold at 48 px: 3072 / 24 = 128 units, so the glyph grows by 2 px, and moving it
    // back 1 px spreads the growth over both sides.
    FT_Pos strength = charSize / 24;
    FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    FT_Outline_Translate(&slot->outline, -strength / 2, -strength / 2);
  }
  // 16 units are a quarter pixel, so subpixel 2 shifts the outline by half a pixel.
  FT_Outline_Translate(&slot->outline, subpixel * 16, 0);
  if (outline <= 0 || !stroker_) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    CopyBitmap(slot->bitmap, out);
    return;
  }
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) return;
  auto stroker = static_cast<FT_Stroker>(stroker_);
  // The radius reaches to either side of the contour: an outline of 1.5 px is 96 units.
  FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outline * 64)), FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  // The final 1 lets each call replace glyph with its result and free the input. On failure glyph
  // keeps what it held, so one FT_Done_Glyph covers every path.
  if (FT_Glyph_Stroke(&glyph, stroker, 1) == 0 && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    out.left = bitmap->left;
    out.top = bitmap->top;
    CopyBitmap(bitmap->bitmap, out);
  }
  FT_Done_Glyph(glyph);
}

}  // namespace engine::text
