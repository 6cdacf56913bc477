#include "engine/text/text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fribidi.h>
#include <unicode/uchar.h>
#include <unicode/ubrk.h>
#include <unicode/uscript.h>
#include <unicode/uvernum.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>

#include "engine/base/log.h"
#include "engine/text/font_library.h"

namespace engine::text {
namespace {

// One character of a paragraph, with what itemisation decided for it.
struct Char {
  char32_t c = 0;
  // Offset of the character's first byte in the whole text, not in its paragraph.
  uint32_t byte = 0;
  int face = -1;
  hb_script_t script = HB_SCRIPT_COMMON;
  FriBidiLevel level = 0;
  // A ligature's advance lands on its first character: when "fi" becomes one glyph, f holds the
  // full width and i stays 0.
  float advance = 0;  // pixels, from shaping the whole paragraph
  // Characters such as joiners show nothing, so they neither choose a face nor count as missing.
  bool ignorable = false;
  bool space = false;
};

// A stretch of one face, script and bidi level, shaped in one go.
struct Run {
  int start = 0, end = 0;  // character indices in the paragraph
  int face = -1;
  hb_script_t script = HB_SCRIPT_COMMON;
  FriBidiLevel level = 0;
};

struct ShapedGlyph {
  uint32_t glyphId = 0;
  // Index in the paragraph, not in the run, of the character the glyph belongs to; several glyphs
  // may share it.
  int cluster = 0;
  float advance = 0, dx = 0, dy = 0;  // pixels; dy up
};

bool IsMark(char32_t c) {
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK;
}

// Digits, spaces, punctuation and many combining marks are shared between scripts and cannot tell
// which one to shape with.
bool IsWeakScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// An empty tag takes the process locale; -1 tells HarfBuzz that the string ends at its null.
hb_language_t Language(const std::string& tag) {
  return tag.empty() ? hb_language_get_default() : hb_language_from_string(tag.c_str(), -1);
}

// Decodes UTF-8; a malformed byte reads as U+FFFD so one bad byte never hides a whole label.
std::vector<std::pair<char32_t, uint32_t>> Decode(std::string_view text) {
  std::vector<std::pair<char32_t, uint32_t>> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    int32_t at = i;
    UChar32 c = 0;
    // U8_NEXT moves i past the sequence and makes c negative on malformed input, so the start is
    // saved in at beforehand.
    U8_NEXT(s, i, length, c);
    out.emplace_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c), static_cast<uint32_t>(at));
  }
  return out;
}

// The first `bytes` of the text or less, never splitting a character.
std::string_view CutAtCharacter(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<uint8_t>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

// How a cut text is named in the log: its first few characters.
std::string Opening(std::string_view text) {
  std::string_view start = CutAtCharacter(text, 24);
  return "\"" + std::string(start) + (start.size() < text.size() ? "...\"" : "\"");
}

// A cut is logged once per distinct message (the sizes tell texts apart), a bounded number of times.
void ReportCut(const std::string& what) {
  static std::set<std::string> reported;
  if (reported.size() >= 64 || !reported.insert(what).second) return;
  Log::Error("text: " + what);
}

// Shapes one run and scales the result to pixels. HarfBuzz gets the whole paragraph with the run
// marked inside it, so letters at the run's edges can still see their neighbours, as Arabic
// joining needs, and clusters come back as paragraph indices. Glyphs arrive in visual order, left
// to right, for both directions. A run without a face gives no glyphs.
std::vector<ShapedGlyph> Shape(const std::vector<uint32_t>& codepoints, const Run& run, const TextStyle& style) {
  std::vector<ShapedGlyph> out;
  if (run.face < 0 || run.end <= run.start) return out;
  const Face& face = FontLibrary::Get().At(run.face);
  hb_buffer_t* buf = hb_buffer_create();
  hb_buffer_add_codepoints(buf, codepoints.data(), static_cast<int>(codepoints.size()), static_cast<unsigned>(run.start),
                           run.end - run.start);
  hb_buffer_set_direction(buf, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, run.script);
  hb_buffer_set_language(buf, Language(style.language));
  // The begin and end flags are set only at the paragraph's own edges, not where a run or a line
  // happens to start or stop.
  hb_buffer_set_flags(buf, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES |
                                                          (run.start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                          (run.end == static_cast<int>(codepoints.size()) ? HB_BUFFER_FLAG_EOT : 0)));
  hb_shape(face.hbFont, buf, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  // At 16 px and 1000 units per em the scale is 0.016, so an advance of 600 units is 9.6 px.
  float scale = style.size / static_cast<float>(face.upem);
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({info[i].codepoint, static_cast<int>(info[i].cluster), pos[i].x_advance * scale,
                   pos[i].x_offset * scale, pos[i].y_offset * scale});
  }
  hb_buffer_destroy(buf);
  return out;
}

// The paragraph as UTF-16 for ICU, with the character each code unit belongs to (one past the
// last for the end).
struct Utf16 {
  std::vector<UChar> units;
  std::vector<int> toChar;
};

Utf16 ToUtf16(const std::vector<Char>& chars) {
  Utf16 out;
  out.units.reserve(chars.size() + 8);
  for (size_t i = 0; i < chars.size(); ++i) {
    UChar32 c = static_cast<UChar32>(chars[i].c);
    if (U_IS_BMP(c)) {
      out.units.push_back(static_cast<UChar>(c));
      out.toChar.push_back(static_cast<int>(i));
    } else {
      out.units.push_back(U16_LEAD(c));
      out.units.push_back(U16_TRAIL(c));
      out.toChar.push_back(static_cast<int>(i));
      out.toChar.push_back(static_cast<int>(i));
    }
  }
  out.toChar.push_back(static_cast<int>(chars.size()));
  return out;
}

// Character indices where an ICU iterator of `type` for `locale` finds a boundary (after the
// index); empty when ICU cannot make one.
std::vector<int> IcuBoundaries(const Utf16& text, const char* locale, UBreakIteratorType type) {
  std::vector<int> out;
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = ubrk_open(type, locale, text.units.data(), static_cast<int32_t>(text.units.size()), &status);
  if (U_FAILURE(status) || !it) {
    if (it) ubrk_close(it);
    return out;
  }
  for (int32_t b = ubrk_following(it, 0); b != UBRK_DONE; b = ubrk_next(it)) out.push_back(text.toChar[b]);
  ubrk_close(it);
  return out;
}

bool IsJapanese(const std::string& language) {
  return language == "ja" || language.rfind("ja-", 0) == 0 || language.rfind("ja_", 0) == 0;
}

// ICU learnt to keep Japanese phrases (bunsetsu) whole in version 72 ("lw=phrase").
constexpr bool kIcuBreaksJapanesePhrases = U_ICU_VERSION_MAJOR_NUM >= 72;

// Japanese phrases for an ICU without phrase breaking: its line breaks that are also
// dictionary word boundaries, so at least no word is cut.
std::vector<int> JapaneseWordLineBreaks(const Utf16& text, int count) {
  std::vector<int> lines = IcuBoundaries(text, "ja", UBRK_LINE);
  std::vector<int> words = IcuBoundaries(text, "ja", UBRK_WORD);
  std::vector<int> out;
  std::set_intersection(lines.begin(), lines.end(), words.begin(), words.end(), std::back_inserter(out));
  if (out.empty() || out.back() != count) out.push_back(count);
  return out;
}

// Closing punctuation, full stops and small kana stay on the line of the word before them.
bool CannotStartLine(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
      return true;
    default:
      return false;
  }
}

UScriptCode ScriptOf(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  return U_SUCCESS(status) ? script : USCRIPT_UNKNOWN;
}

// ICU's phrases still split a few words its dictionary cuts ("抜 / こう", "くだ / さい"). An ending
// in hiragana stays with the kanji before it, and a scrap of one or two hiragana (closing
// punctuation aside) joins the word before it; from the end, so "くだ" + "さい" make one phrase.
std::vector<int> MendJapanesePhrases(const std::vector<Char>& chars, const std::vector<int>& breaks) {
  auto word = [](UScriptCode s) { return s == USCRIPT_HAN || s == USCRIPT_HIRAGANA || s == USCRIPT_KATAKANA; };
  std::vector<int> kept;  // from the end
  int next = static_cast<int>(chars.size());
  for (size_t i = breaks.size(); i-- > 0;) {
    int b = breaks[i];
    if (b <= 0 || b >= static_cast<int>(chars.size())) {
      kept.push_back(b);
      continue;
    }
    UScriptCode before = ScriptOf(chars[b - 1].c), after = ScriptOf(chars[b].c);
    int kana = 0;
    bool scrap = true;
    for (int j = b; j < next && scrap; ++j) {
      if (ScriptOf(chars[j].c) == USCRIPT_HIRAGANA) ++kana;
      else scrap = CannotStartLine(chars[j].c);
    }
    scrap = scrap && kana > 0 && kana <= 2;
    if ((before == USCRIPT_HAN && after == USCRIPT_HIRAGANA) || (scrap && word(before))) continue;
    kept.push_back(b);
    next = b;
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

enum class Breaks {
  Lines,      // where a line may end by the language's rules
  Phrases,    // like Lines, but Japanese keeps its phrases whole
  Graphemes,  // between user-perceived characters, for a word wider than the box
};

// Character indices where a line may end (after the index), the last being the end.
std::vector<int> BreakOpportunities(const std::vector<Char>& chars, const std::string& language, Breaks kind) {
  int count = static_cast<int>(chars.size());
  Utf16 text = ToUtf16(chars);
  std::string locale = language.empty() ? "en" : language;
  if (kind == Breaks::Phrases && IsJapanese(language)) {
    std::vector<int> phrases = kIcuBreaksJapanesePhrases ? IcuBoundaries(text, "ja@lw=phrase", UBRK_LINE) : std::vector<int>{};
    if (phrases.empty()) phrases = JapaneseWordLineBreaks(text, count);
    if (phrases.empty() || phrases.back() != count) phrases.push_back(count);
    return MendJapanesePhrases(chars, phrases);
  }
  std::vector<int> out =
      IcuBoundaries(text, locale.c_str(), kind == Breaks::Graphemes ? UBRK_CHARACTER : UBRK_LINE);
  if (out.empty()) {
    // Without ICU's rules every character boundary is a break: text still fits its box.
    for (int i = 1; i <= count; ++i) out.push_back(i);
    return out;
  }
  // Korean keeps its words whole and breaks at spaces, as its readers expect.
  if (kind != Breaks::Graphemes && language.rfind("ko", 0) == 0) {
    auto hangul = [&](int i) {
      char32_t c = chars[i].c;
      return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
    };
    std::erase_if(out, [&](int at) {
      return at > 0 && at < count && hangul(at - 1) && !chars[at].space &&
             (hangul(at) || u_ispunct(static_cast<UChar32>(chars[at].c)));
    });
  }
  if (out.empty() || out.back() != count) out.push_back(count);
  return out;
}


// A paragraph laid out: its characters, runs, and the lines it was cut into.
struct Paragraph {
  std::vector<Char> chars;
  std::vector<uint32_t> codepoints;
  std::vector<Run> runs;
  bool rightToLeft = false;
  uint32_t byteEnd = 0;
};

// Sets level, script and face for each character, cuts runs where one of them changes, then shapes
// the runs to fill in advances. The steps depend on each other in that order. Advances are added
// up, so this runs once per paragraph. A character no face has is noted in layout.missing and
// keeps the primary face.
void Itemise(Paragraph& p, const TextStyle& style, TextLayout& layout, const FontChain& chain) {
  FontLibrary& lib = FontLibrary::Get();
  int primary = chain.faces.empty() ? -1 : chain.faces[0];
  hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
  auto& chars = p.chars;

  // Bidi levels.
  size_t n = chars.size();
  if (n > 0) {
    std::vector<FriBidiChar> fc(n);
    for (size_t i = 0; i < n; ++i) fc[i] = chars[i].c;
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(fc.data(), static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(fc.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    FriBidiParType base = style.direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : style.direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                          : FRIBIDI_PAR_ON;
    // base goes in as the wanted direction and comes out resolved, which sets rightToLeft below. A
    // result of 0 is a failure, and the paragraph then falls back to plain left to right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                            levels.data()) == 0) {
      std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
      base = FRIBIDI_PAR_LTR;
    }
    for (size_t i = 0; i < n; ++i) chars[i].level = levels[i];
    p.rightToLeft = FRIBIDI_IS_RTL(base);
  } else {
    // An empty paragraph has no characters to resolve a direction from, so only an explicit
    // request counts.
    p.rightToLeft = style.direction == TextDirection::RightToLeft;
  }

  // Scripts: weak characters take the script around them.
  hb_script_t last = HB_SCRIPT_COMMON;
  for (auto& ch : chars) {
    hb_script_t s = hb_unicode_script(ufuncs, ch.c);
    ch.script = IsWeakScript(s) ? last : s;
    if (!IsWeakScript(s)) last = s;
  }
  // Only weak characters at the start are still open here. In "12 шаг" the digits and the space
  // get Cyrillic from the letters after them; a paragraph with no strong character at all becomes
  // Latin.
  hb_script_t next = HB_SCRIPT_LATIN;
  for (size_t i = n; i-- > 0;) {
    if (IsWeakScript(chars[i].script)) chars[i].script = next;
    else next = chars[i].script;
  }

  // Faces: the first of the chain that has the character; marks, joiners and weak characters
  // stay with the face before them so clusters and runs hold together.
  int prev = -1;
  for (auto& ch : chars) {
    if (ch.ignorable) {
      ch.face = prev >= 0 ? prev : primary;
      continue;
    }
    // The script is looked up again because ch.script may already hold a neighbour's.
    hb_script_t own = hb_unicode_script(ufuncs, ch.c);
    bool sticky = IsMark(ch.c) || IsWeakScript(own);
    int face = -1;
    // A space between two Arabic words stays in the Arabic face if that face has one, instead of
    // going back to the first face and splitting the run.
    if (sticky && prev >= 0 && lib.At(prev).Has(ch.c)) face = prev;
    for (size_t k = 0; face < 0 && k < chain.faces.size(); ++k)
      if (lib.At(chain.faces[k]).Has(ch.c)) face = chain.faces[k];
    if (face < 0) face = lib.FallbackFor(ch.c, style.bold, style.language);
    if (face < 0) {
      layout.missing.push_back({ch.c, ch.byte});
      face = primary;
    }
    ch.face = face;
    prev = face;
  }
  // Leading ignorables take the face after them.
  int after = primary;
  for (size_t i = n; i-- > 0;) {
    if (!chars[i].ignorable) after = chars[i].face;
    else if (chars[i].face < 0) chars[i].face = after;
  }

  // Runs.
  p.runs.clear();
  for (int i = 0; i < static_cast<int>(n); ++i) {
    const Char& ch = chars[i];
    // HarfBuzz shapes a buffer with one font, script and direction, so a change in any of them
    // starts a new run.
    if (p.runs.empty() || p.runs.back().face != ch.face || p.runs.back().script != ch.script ||
        p.runs.back().level != ch.level) {
      p.runs.push_back({i, i + 1, ch.face, ch.script, ch.level});
    } else {
      p.runs.back().end = i + 1;
    }
  }
  p.codepoints.resize(n);
  for (size_t i = 0; i < n; ++i) p.codepoints[i] = chars[i].c;

  // Advances per character, for line breaking.
  for (const Run& run : p.runs)
    for (const ShapedGlyph& g : Shape(p.codepoints, run, style)) chars[g.cluster].advance += g.advance;
}

// Reorders runs of a line into visual order (rule L2 of the bidi algorithm).
void VisualOrder(std::vector<Run>& runs) {
  if (runs.empty()) return;
  FriBidiLevel highest = 0, lowestOdd = 255;
  for (const Run& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
  }
  // From the highest level down, each stretch at or above the level is reversed. Runs A B C D E
  // with levels 0 1 2 1 0: level 2 turns C alone, level 1 turns B C D into D C B, giving A D C B
  // E. Glyphs inside a run are already in visual order.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level >= level) {
        size_t j = i;
        while (j < runs.size() && runs[j].level >= level) ++j;
        std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
        i = j;
      } else {
        ++i;
      }
    }
  }
}

// Appends one line for the characters from start up to end and moves top down by its pitch. The
// runs are clipped to the line and shaped again, because a ligature or kerning pair may have been
// cut by the break. An empty range still adds a line with the primary face's height, so blank
// lines take up room.
void AddLine(const Paragraph& p, int start, int end, const TextStyle& style, int primary, TextLayout& layout,
             float& top) {
  FontLibrary& lib = FontLibrary::Get();
  // Trailing spaces neither count for the width nor show.
  int trimmed = end;
  while (trimmed > start && p.chars[trimmed - 1].space) --trimmed;

  TextLine line;
  // An empty line at the paragraph's end has no character to take an offset from, so byteEnd
  // serves.
  line.byteStart = start < static_cast<int>(p.chars.size()) ? p.chars[start].byte : p.byteEnd;
  line.byteEnd = trimmed < static_cast<int>(p.chars.size()) ? p.chars[trimmed].byte : p.byteEnd;
  line.rightToLeft = p.rightToLeft;
  line.glyphStart = static_cast<uint32_t>(layout.glyphs.size());

  std::vector<Run> runs;
  for (const Run& r : p.runs) {
    // A run covering 3 to 10 on a line from 5 to 8 becomes 5 to 8; runs outside the line end up
    // with s >= e and are skipped.
    int s = std::max(r.start, start), e = std::min(r.end, trimmed);
    if (s < e) runs.push_back({s, e, r.face, r.script, r.level});
  }
  VisualOrder(runs);

  float ascent = 0, descent = 0, gap = 0;
  auto metrics = [&](int face) {
    if (face < 0) return;
    const Face& f = lib.At(face);
    float scale = style.size / static_cast<float>(f.upem);
    ascent = std::max(ascent, f.ascender * scale);
    descent = std::max(descent, f.descender * scale);
    gap = std::max(gap, f.lineGap * scale);
  };
  // The first face sets the line pitch, so labels in every language keep one rhythm.
  metrics(primary);
  // With no face in the chain, fallback faces set the height, which would otherwise be 0.
  if (primary < 0)
    for (const Run& r : runs) metrics(r.face);

  float x = 0;
  std::vector<ShapedGlyph> shaped;
  for (const Run& r : runs) {
    shaped = Shape(p.codepoints, r, style);
    for (const ShapedGlyph& g : shaped) {
      const Char& ch = p.chars[g.cluster];
      // Glyph 0 draws the missing-glyph box. Itemise may have noted the character already, so the
      // byte index is compared to keep it from being listed twice.
      if (g.glyphId == 0 && !ch.ignorable && !ch.space) {
        bool known = std::any_of(layout.missing.begin(), layout.missing.end(),
                                 [&](const MissingGlyph& m) { return m.byteIndex == ch.byte; });
        if (!known) layout.missing.push_back({ch.c, ch.byte});
      }
      TextGlyph tg;
      tg.glyphId = g.glyphId;
      tg.face = r.face;
      // Since glyphs come in visual order, one running x serves both directions. The offset moves
      // this glyph alone, not the ones after it.
      tg.x = x + g.dx;
      // HarfBuzz offsets point up while layout y grows downwards, hence the sign.
      tg.y = -g.dy;  // relative to the baseline for now
      tg.advance = g.advance;
      tg.byteIndex = ch.byte;
      tg.rightToLeft = (r.level & 1) != 0;
      layout.glyphs.push_back(tg);
      x += g.advance;
    }
  }
  line.width = x;
  line.ascent = ascent;
  line.descent = descent;
  line.baseline = top + ascent;
  line.glyphCount = static_cast<uint32_t>(layout.glyphs.size()) - line.glyphStart;
  for (uint32_t i = line.glyphStart; i < line.glyphStart + line.glyphCount; ++i) layout.glyphs[i].y += line.baseline;
  // An ascent of 15, descent of 4 and gap of 1 at a spacing of 1.5 move the next line down by 30.
  // The spacing does not touch this line's own baseline.
  top += (ascent + descent + gap) * style.lineSpacing;
  layout.lines.push_back(line);
}

// Greedy breaking at the language's opportunities. A stretch wider than the box is cut at a finer
// one: a Japanese phrase at its line breaks, a word between graphemes (never before closing
// punctuation).
void BreakLines(const Paragraph& p, const TextStyle& style, float maxWidth, int primary, TextLayout& layout,
                float& top) {
  int n = static_cast<int>(p.chars.size());
  if (maxWidth <= 0 || n == 0) {
    AddLine(p, 0, n, style, primary, layout, top);
    return;
  }
  std::vector<float> prefix(n + 1, 0);
  for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + p.chars[i].advance;
  auto width = [&](int s, int e) {
    while (e > s && p.chars[e - 1].space) --e;
    return prefix[e] - prefix[s];
  };
  // Half a pixel of slack keeps rounding of the advances from pushing a word down.
  const float limit = maxWidth + 0.5f;
  const bool phrases = IsJapanese(style.language);
  std::vector<int> breaks = BreakOpportunities(p.chars, style.language, phrases ? Breaks::Phrases : Breaks::Lines);
  std::vector<int> lines, graphemes;  // the finer opportunities, made when first needed
  // The furthest opportunity inside (from, to) whose line fits; -1 when none does.
  auto furthestFit = [&](const std::vector<int>& at, int from, int to, bool keepPunctuation) {
    int best = -1;
    for (int o : at) {
      if (o <= from) continue;
      if (o >= to || width(from, o) > limit) break;
      if (keepPunctuation && o < n && CannotStartLine(p.chars[o].c)) continue;
      best = o;
    }
    return best;
  };
  int start = 0, lastFit = -1;
  size_t k = 0;
  while (k < breaks.size()) {
    int b = breaks[k];
    if (width(start, b) <= limit) {
      lastFit = b;
      ++k;
      continue;
    }
    if (lastFit > start) {
      AddLine(p, start, lastFit, style, primary, layout, top);
      start = lastFit;
      lastFit = -1;
      continue;
    }
    int cut = -1;
    if (phrases) {
      if (lines.empty()) lines = BreakOpportunities(p.chars, style.language, Breaks::Lines);
      cut = furthestFit(lines, start, b, false);
    }
    if (cut < 0) {
      if (graphemes.empty()) graphemes = BreakOpportunities(p.chars, style.language, Breaks::Graphemes);
      cut = furthestFit(graphemes, start, b, true);
      // Not one character fits: the first that may end a line takes a line of its own.
      for (size_t g = 0; cut < 0 && g < graphemes.size(); ++g)
        if (graphemes[g] > start && (graphemes[g] >= n || !CannotStartLine(p.chars[graphemes[g]].c))) cut = graphemes[g];
    }
    if (cut < 0 || cut >= b) cut = b;
    AddLine(p, start, cut, style, primary, layout, top);
    start = cut;
    lastFit = -1;
  }
  if (start < n || layout.lines.empty()) AddLine(p, start, n, style, primary, layout, top);
}

}  // namespace

TextLayout Layout(std::string_view text, const TextStyle& style, float maxWidth) {
  TextLayout layout;
  FontLibrary& lib = FontLibrary::Get();
  const FontChain& chain = lib.Chain(style.family, style.bold, style.language);
  layout.errors = chain.errors;
  if (text.size() > kMaxTextBytes) {
    std::string cut = "a text of " + std::to_string(text.size()) + " bytes (" + Opening(text) +
                      ") is laid out up to its first " + std::to_string(kMaxTextBytes) + " bytes";
    ReportCut(cut);
    layout.errors.push_back(std::move(cut));
    text = CutAtCharacter(text, kMaxTextBytes);
  }
  int primary = chain.faces.empty() ? -1 : chain.faces[0];
  if (style.size <= 0) return layout;

  auto decoded = Decode(text);
  float top = 0;
  size_t i = 0;
  while (true) {
    Paragraph p;
    for (; i < decoded.size(); ++i) {
      char32_t c = decoded[i].first;
      if (c == U'\n' || c == U'\u2028' || c == U'\u2029') break;
      if (c == U'\r') {
        if (i + 1 < decoded.size() && decoded[i + 1].first == U'\n') continue;
        break;
      }
      Char ch;
      ch.byte = decoded[i].second;
      if (c == U'\t') c = U' ';
      if (u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR) c = U'\u200B';
      ch.c = c;
      ch.ignorable = u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
      ch.space = u_isUWhiteSpace(static_cast<UChar32>(c));
      p.chars.push_back(ch);
    }
    p.byteEnd = i < decoded.size() ? decoded[i].second : static_cast<uint32_t>(text.size());
    Itemise(p, style, layout, chain);
    BreakLines(p, style, maxWidth, primary, layout, top);
    if (i >= decoded.size()) break;
    ++i;  // the paragraph separator
  }

  float widest = 0;
  for (const TextLine& l : layout.lines) widest = std::max(widest, l.width);
  layout.width = maxWidth > 0 ? maxWidth : widest;
  if (!layout.lines.empty()) {
    const TextLine& last = layout.lines.back();
    layout.height = last.baseline + last.descent;
  }
  for (TextLine& l : layout.lines) {
    TextAlign align = style.align;
    if (align == TextAlign::Natural) align = l.rightToLeft ? TextAlign::Right : TextAlign::Left;
    float slack = layout.width - l.width;
    l.x = align == TextAlign::Center ? slack * 0.5f : align == TextAlign::Right ? slack : 0;
    for (uint32_t g = l.glyphStart; g < l.glyphStart + l.glyphCount; ++g) layout.glyphs[g].x += l.x;
  }
  return layout;
}

PixelBuffer RenderText(const TextLayout& layout, const TextStyle& style) {
  PixelBuffer out;
  FontLibrary& lib = FontLibrary::Get();
  lib.TrimGlyphCache();
  struct Piece {
    const GlyphBitmap* bitmap;
    int x, y;  // top-left in layout pixels
    bool outline;
  };
  std::vector<Piece> pieces;
  pieces.reserve(layout.glyphs.size() * (style.outlineWidth > 0 ? 2 : 1));
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (const TextGlyph& g : layout.glyphs) {
    if (g.face < 0) continue;
    // Whole-pixel origins keep every stem equally sharp; the advances stay fractional.
    int sub = 0;
    int ix = static_cast<int>(std::lround(g.x)), iy = static_cast<int>(std::lround(g.y));
    bool embolden = style.bold && !lib.At(g.face).bold;
    for (int pass = style.outlineWidth > 0 ? 0 : 1; pass < 2; ++pass) {
      const GlyphBitmap& b = lib.Glyph(g.face, g.glyphId, style.size, sub, pass == 0 ? style.outlineWidth : 0, embolden);
      if (b.width <= 0 || b.height <= 0) continue;
      Piece piece{&b, ix + b.left, iy - b.top, pass == 0};
      x0 = std::min(x0, piece.x);
      y0 = std::min(y0, piece.y);
      x1 = std::max(x1, piece.x + b.width);
      y1 = std::max(y1, piece.y + b.height);
      pieces.push_back(piece);
    }
  }
  if (pieces.empty()) return out;
  out.left = x0;
  out.top = y0;
  out.width = std::min(x1 - x0, kMaxTextSide);
  out.height = static_cast<int>(std::min<int64_t>({y1 - y0, kMaxTextSide, kMaxTextPixels / out.width}));
  if (out.width < x1 - x0 || out.height < y1 - y0)
    ReportCut("the picture of a text of " + std::to_string(layout.glyphs.size()) + " glyphs, " + std::to_string(x1 - x0) + " x " +
              std::to_string(y1 - y0) + " pixels is cut to " + std::to_string(out.width) + " x " +
              std::to_string(out.height));
  // Premultiplied while compositing, straight at the end.
  std::vector<float> acc(static_cast<size_t>(out.width) * out.height * 4, 0.f);
  auto blend = [&](bool outline) {
    const Color& c = outline ? style.outlineColor : style.color;
    for (const Piece& piece : pieces) {
      if (piece.outline != outline) continue;
      const GlyphBitmap& b = *piece.bitmap;
      // a cut picture keeps the glyphs, or the parts of them, inside it
      const int rows = std::min(b.height, out.height - (piece.y - y0));
      const int columns = std::min(b.width, out.width - (piece.x - x0));
      for (int y = 0; y < rows; ++y) {
        float* row = &acc[(static_cast<size_t>(piece.y - y0 + y) * out.width + (piece.x - x0)) * 4];
        const uint8_t* src = &b.alpha[static_cast<size_t>(y) * b.width];
        for (int x = 0; x < columns; ++x) {
          if (!src[x]) continue;
          float a = src[x] / 255.f * c.a;
          float* d = row + x * 4;
          d[0] = c.r * a + d[0] * (1 - a);
          d[1] = c.g * a + d[1] * (1 - a);
          d[2] = c.b * a + d[2] * (1 - a);
          d[3] = a + d[3] * (1 - a);
        }
      }
    }
  };
  if (style.outlineWidth > 0) blend(true);
  blend(false);
  out.rgba.resize(acc.size());
  for (size_t i = 0; i < acc.size(); i += 4) {
    float a = acc[i + 3];
    if (a <= 0) continue;
    for (int k = 0; k < 3; ++k) out.rgba[i + k] = static_cast<uint8_t>(std::lround(std::clamp(acc[i + k] / a, 0.f, 1.f) * 255));
    out.rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
  }
  return out;
}

PixelBuffer RenderText(std::string_view text, const TextStyle& style, float maxWidth) {
  return RenderText(Layout(text, style, maxWidth), style);
}

TextDirection FirstStrongDirection(std::string_view text) {
  for (const auto& [c, byte] : Decode(CutAtCharacter(text, kMaxTextBytes))) {
    FriBidiCharType type = fribidi_get_bidi_type(c);
    if (type == FRIBIDI_TYPE_LTR) return TextDirection::LeftToRight;
    if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) return TextDirection::RightToLeft;
  }
  return TextDirection::Auto;
}

// Lists the missing characters, separated by commas, and then the font errors after semicolons;
// the result is empty when nothing is wrong.
std::string DescribeMissing(const TextLayout& layout) {
  std::string out;
  // The longest entry, "U+FFFFFFFF at byte 4294967295", needs 30 bytes with its terminator.
  char buf[48];
  for (const MissingGlyph& m : layout.missing) {
    std::snprintf(buf, sizeof buf, "U+%04X at byte %u", static_cast<unsigned>(m.codepoint), m.byteIndex);
    out += (out.empty() ? "" : ", ") + std::string(buf);
  }
  for (const std::string& e : layout.errors) out += (out.empty() ? "" : "; ") + e;
  return out;
}

// Glyphs laid out without a face carry -1, so the id is checked before At, which does not check
// it.
std::string FaceName(int face) {
  FontLibrary& lib = FontLibrary::Get();
  if (face < 0 || face >= lib.FaceCount()) return "(no face)";
  const Face& f = lib.At(face);
  return f.family + " " + f.style + " (" + f.file + ")";
}

// The caller owns the surface and frees it with SDL_FreeSurface. Null means an empty picture or an
// SDL failure.
SDL_Surface* ToSurface(const PixelBuffer& image) {
  if (image.Empty()) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  // Copied row by row because SDL may pad its rows, making pitch larger than width * 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                &image.rgba[static_cast<size_t>(y) * image.width * 4], static_cast<size_t>(image.width) * 4);
  SDL_UnlockSurface(s);
  return s;
}

bool SavePng(const PixelBuffer& image, const std::filesystem::path& file) {
  PixelBuffer blank;
  const PixelBuffer* source = &image;
  if (image.Empty()) {
    // An empty text still gives a valid picture: one transparent pixel.
    blank.width = blank.height = 1;
    blank.rgba.assign(4, 0);
    source = &blank;
  }
  // The source is not empty by now, so null can only mean that SDL failed, and SDL_GetError has
  // the reason.
  SDL_Surface* s = ToSurface(*source);
  if (!s) {
    Log::Error("text: cannot make a picture for " + file.string() + ": " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("text: cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// Equal keys must hash alike, so each part goes in the same way every time. mix depends on the
// order, which keeps equal values in different fields, such as size and maxWidth, from cancelling
// out.
size_t TextCache::KeyHash::operator()(const Key& k) const {
  std::hash<std::string> hs;
  std::hash<float> hf;
  size_t h = hs(k.text);
  auto mix = [&](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  const TextStyle& s = k.style;
  mix(hs(s.family));
  mix(hs(s.language));
  mix(hf(s.size));
  mix(hf(k.maxWidth));
  mix(hf(s.outlineWidth));
  // The shifts keep swapped channels apart: red 1 with blue 0 hashes differently from red 0 with
  // blue 1.
  mix(hf(s.color.r) ^ hf(s.color.g) << 1 ^ hf(s.color.b) << 2 ^ hf(s.color.a) << 3);
  mix(hf(s.outlineColor.r) ^ hf(s.outlineColor.g) << 1 ^ hf(s.outlineColor.b) << 2 ^ hf(s.outlineColor.a) << 3);
  mix(static_cast<size_t>(s.align) | static_cast<size_t>(s.direction) << 4 | static_cast<size_t>(s.bold) << 8);
  mix(hf(s.lineSpacing));
  return h;
}

// Returns the stored layout and picture or makes them now. entries_ finds an item by key, and
// order_ holds the items with the most recently used in front. The shared pointer keeps a result
// alive for its holder even after it is evicted.
std::shared_ptr<const RenderedText> TextCache::Get(std::string_view text, const TextStyle& style, float maxWidth) {
  Key key{std::string(text), style, maxWidth};
  if (auto it = entries_.find(key); it != entries_.end()) {
    ++hits_;
    // Splicing moves the item to the front without copying it, and the iterators stored in
    // entries_ stay valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
  }
  ++misses_;
  auto rendered = std::make_shared<RenderedText>();
  rendered->layout = Layout(text, style, maxWidth);
  rendered->image = RenderText(rendered->layout, style);
  // Eviction subtracts the same sum, so a change here must be made there too or bytes_ drifts.
  size_t bytes = rendered->image.rgba.size() + rendered->layout.glyphs.size() * sizeof(TextGlyph) + key.text.size();
  // The key is copied into the list first and only then moved into the map; the other order would
  // store an emptied key.
  order_.emplace_front(key, rendered);
  entries_.emplace(std::move(key), order_.begin());
  bytes_ += bytes;
  // The newest entry always stays, however large.
  while (bytes_ > maxBytes_ && order_.size() > 1) {
    const Entry& victim = order_.back();
    bytes_ -= victim.second->image.rgba.size() + victim.second->layout.glyphs.size() * sizeof(TextGlyph) +
              victim.first.text.size();
    // The map entry goes first because victim still refers to the list item that pop_back
    // destroys.
    entries_.erase(victim.first);
    order_.pop_back();
  }
  return rendered;
}

// Hit and miss counts carry on, and results that callers still hold stay alive.
void TextCache::Clear() {
  entries_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace engine::text
