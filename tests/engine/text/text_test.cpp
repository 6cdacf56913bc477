// Shaping, fallback, bidi order, line breaking and rendering of labels in the game's languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/text.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::text;

namespace {

struct Sample {
  const char* language;  // file name of the language
  const char* tag;       // BCP 47
  const char* text;
  // Alternatives are joined by '|', so a machine with either of the fallback fonts passes.
  const char* script;    // a face family expected for its letters
};

// One phrase per language with the letters that language needs most (diacritics, joined forms, kana).
const Sample kSamples[] = {
    {"English", "en", "Tap the pin to unlock!", "Noto Sans"},
    {"Vietnamese", "vi", "Chạm vào chốt để mở khóa! Được rồi", "Noto Sans"},
    {"Portuguese", "pt", "Parabéns! Toque para começar, você ganhou", "Noto Sans"},
    {"Spanish", "es", "¡Felicidades! Toca para empezar: ¿otra vez?", "Noto Sans"},
    {"French", "fr", "Félicitations ! Ça commence, à bientôt", "Noto Sans"},
    {"German", "de", "Glückwunsch! Größere Schätze für dich", "Noto Sans"},
    {"Italian", "it", "Congratulazioni! Tocca per iniziare, più oro", "Noto Sans"},
    {"Korean", "ko", "핀을 눌러 잠금을 해제하세요!", "Droid Sans Fallback|Noto Sans CJK"},
    {"Russian", "ru", "Нажмите на штырь, чтобы открыть! Ещё уровень", "Noto Sans"},
    {"Arabic", "ar", "اضغط على الدبوس لفتحه! المستوى ١٢", "Noto Sans Arabic"},
    {"Indonesian", "id", "Ketuk pin untuk membuka! Selamat", "Noto Sans"},
    {"Chinese", "zh", "点击销钉解锁！恭喜你，关卡完成。", "Droid Sans Fallback|Noto Sans CJK"},
    {"Turkish", "tr", "Kilidi açmak için pime dokun! Başarılı, ığdır", "Noto Sans"},
    {"Japanese", "ja", "ピンをタップしてロックを解除！おめでとう。", "Droid Sans Fallback|Noto Sans CJK"},
};

// The environment variable chooses the directory when it is set and not blank; otherwise a folder
// under the system's temporary directory is used. It is created if needed, and a failure to do so
// throws.
fs::path OutDir() {
  const char* env = std::getenv("PINFOLD_TEXT_OUT");
  fs::path dir = env && *env ? fs::path(env) : fs::temp_directory_path() / "pinfold-text";
  fs::create_directories(dir);
  return dir;
}

// The outline is on by default, so tests that compare sizes or colours set their own.
TextStyle Style(const char* tag, float size = 40) {
  TextStyle s;
  s.size = size;
  s.language = tag;
  s.color = {1, 0.85f, 0.2f, 1};
  s.outlineWidth = 3;
  s.outlineColor = {0.15f, 0.1f, 0.2f, 1};
  return s;
}

// Tries the names between the bars one after another. For "Droid Sans Fallback|Noto Sans CJK" the
// bar is at 19, so the first name is the 19 characters before it and the second starts at 20.
bool FamilyMatches(int face, const std::string& wanted) {
  std::string name = FaceName(face);
  size_t start = 0;
  while (start <= wanted.size()) {
    size_t bar = wanted.find('|', start);
    std::string one = wanted.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Noto Sans" also accepts a face called "Noto Sans Arabic".
    if (name.rfind(one, 0) == 0) return true;
    // That was the last name; without this, start would wrap round to 0 and the loop would never
    // end.
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return false;
}

// The offsets count UTF-8 bytes, not characters, and byteEnd is exclusive.
std::string LineText(std::string_view text, const TextLine& l) {
  return std::string(text.substr(l.byteStart, l.byteEnd - l.byteStart));
}

}  // namespace

// All labels on one dark sheet, to look at in one go.
void AddToSheet(PixelBuffer& sheet, const PixelBuffer& image, int top) {
  // Draws the image 10 pixels from the left edge and cuts off what runs past the right or bottom
  // of the sheet. The top must not be negative.
  for (int y = 0; y < image.height && top + y < sheet.height; ++y)
    for (int x = 0; x < image.width && 10 + x < sheet.width; ++x) {
      const uint8_t* s = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      uint8_t* d = &sheet.rgba[(static_cast<size_t>(top + y) * sheet.width + 10 + x) * 4];
      // Plain alpha blending over the sheet: a source of 200 with alpha 128 over 60 gives (200 *
      // 128 + 60 * 127) / 255 = 130. The sheet's own alpha is left alone, so it stays opaque.
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * s[3] + d[k] * (255 - s[3])) / 255);
    }
}

TEST(Text, EveryLanguageRendersWithoutMissingGlyphs) {
  fs::path dir = OutDir();
  PixelBuffer sheet;
  sheet.width = 520;
  // 14 samples at 130 rows each. Label i starts at row 5 + 130 * i, the last at 1695 of 1820; a
  // further sample needs a larger number here or its label is cut off.
  sheet.height = 14 * 130;
  // Filling with 255 makes the alpha opaque; the loop after it overwrites only the three colour
  // channels.
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 60, sheet.rgba[i + 1] = 70, sheet.rgba[i + 2] = 110;
  int top = 5;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.language);
    TextStyle style = Style(s.tag);
    TextLayout layout = Layout(s.text, style, 480);
    EXPECT_TRUE(layout.Complete()) << DescribeMissing(layout);
    ASSERT_FALSE(layout.glyphs.empty());
    // Glyph 0 is the font's "notdef" box, drawn in place of a character it lacks.
    for (const TextGlyph& g : layout.glyphs) EXPECT_NE(g.glyphId, 0u) << "notdef at byte " << g.byteIndex;
    // The letters of the language come from the face made for its script.
    bool scriptFace = false;
    // For samples that expect another face than "Noto Sans", only glyphs that begin at a non-ASCII
    // byte count, because spaces and "!" may come from a different font. One match is enough. The
    // std::string makes the comparison look at the contents and not at pointers.
    for (const TextGlyph& g : layout.glyphs)
      if (static_cast<unsigned char>(s.text[g.byteIndex]) >= 0x80 || s.script == std::string("Noto Sans"))
        scriptFace |= FamilyMatches(g.face, s.script);
    EXPECT_TRUE(scriptFace) << "no glyph from " << s.script;
    PixelBuffer image = RenderText(layout, style);
    EXPECT_FALSE(image.Empty());
    EXPECT_TRUE(SavePng(image, dir / (std::string("label_") + s.language + ".png")));
    AddToSheet(sheet, image, top);
    top += 130;
  }
  EXPECT_TRUE(SavePng(sheet, dir / "labels_all.png"));
}

// The bytes CD B8 decode to 0x378, and they follow "ab" at index 2. The literal is split before
// "c" because a hex escape would otherwise take that letter in as a further digit.
TEST(Text, ReportsCharactersNoFaceHas) {
  // U+0378 is unassigned: no font can have it, so the check above is not vacuous.
  std::string text = "ab\xCD\xB8" "c";
  TextLayout layout = Layout(text, Style("en"));
  ASSERT_EQ(layout.missing.size(), 1u);
  EXPECT_EQ(layout.missing[0].codepoint, 0x378u);
  EXPECT_EQ(layout.missing[0].byteIndex, 2u);
  EXPECT_EQ(DescribeMissing(layout), "U+0378 at byte 2");
  EXPECT_FALSE(layout.Complete());
}

TEST(Text, MalformedUtf8StillLaysOutTheRest) {
  // The byte FF never occurs in valid UTF-8. The four letters must still be laid out, and at least
  // one more glyph stands for the bad byte, which is not reported as a missing character.
  std::string text = "ok\xFF" "ok";
  TextLayout layout = Layout(text, Style("en"));
  EXPECT_GE(layout.glyphs.size(), 5u);
  EXPECT_TRUE(layout.missing.empty()) << DescribeMissing(layout);
}

TEST(Text, RightToLeftParagraphPutsLatinOnTheLeft) {
  // Logical order: Arabic word, then a Latin word.
  std::string text = "مرحبا ABC";
  TextLayout layout = Layout(text, Style("ar"));
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  // The extremes start far outside any layout, so the first glyph of each kind replaces them.
  float latinMax = -1e9f, arabicMin = 1e9f, firstArabicX = 0, lastArabicX = 0;
  for (const TextGlyph& g : layout.glyphs) {
    // The Arabic word takes bytes 0 to 9, the space byte 10 and "A" byte 11. The space therefore
    // counts on the Arabic side, and the Latin word must lie left of it as well.
    if (g.byteIndex >= text.find('A')) latinMax = std::max(latinMax, g.x);
    else arabicMin = std::min(arabicMin, g.x);
    if (g.byteIndex == 0) firstArabicX = g.x;
    if (g.byteIndex == 8) lastArabicX = g.x;  // the fifth letter, two bytes each
  }
  EXPECT_LT(latinMax, arabicMin);
  // Inside the Arabic word the first letter is the rightmost.
  EXPECT_GT(firstArabicX, lastArabicX);
}

TEST(Text, LeftToRightParagraphKeepsArabicRunReversed) {
  std::string text = "Level مرحبا";
  TextLayout layout = Layout(text, Style("en"));
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_FALSE(layout.lines[0].rightToLeft);
  float latinMax = -1e9f, firstArabicX = 0, lastArabicX = 0;
  for (const TextGlyph& g : layout.glyphs) {
    // "Level" takes bytes 0 to 4 and the space byte 5, so the first Arabic letter is at 6 and the
    // fifth, at two bytes each, at 6 + 8 = 14.
    if (g.byteIndex < 5) latinMax = std::max(latinMax, g.x);
    if (g.byteIndex == 6) firstArabicX = g.x;
    if (g.byteIndex == 14) lastArabicX = g.x;
  }
  // The run as a whole follows the Latin word, and its last letter is its leftmost, so that letter
  // is the one to compare.
  EXPECT_LT(latinMax, lastArabicX);
  EXPECT_GT(firstArabicX, lastArabicX);
}

TEST(Text, FirstStrongDirectionIsNoneForDigitsAndSigns) {
  struct Case {
    const char* text;
    TextDirection expected;
  } cases[] = {{"Pinfold: مستويات", TextDirection::LeftToRight},
               {"١٢ المستوى", TextDirection::RightToLeft},
               {"+50 المستوى", TextDirection::RightToLeft},
               {"+50", TextDirection::Auto},
               {"99.10%", TextDirection::Auto},
               {"", TextDirection::Auto}};
  for (const Case& c : cases) EXPECT_EQ(FirstStrongDirection(c.text), c.expected) << c.text;
}

TEST(Text, ForcedDirectionOverridesTheFirstStrongLetter) {
  TextStyle style = Style("en");
  // The letters alone would give a left-to-right line, as the tests with English text show, so the
  // result can come only from this setting.
  style.direction = TextDirection::RightToLeft;
  TextLayout layout = Layout("abc", style, 300);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  // Natural alignment of a right-to-left paragraph is the right edge.
  EXPECT_NEAR(layout.lines[0].x + layout.lines[0].width, 300, 0.01);
}

TEST(Text, AlignmentPlacesLinesInTheBox) {
  struct Case {
    TextAlign align;
    float expectedSlackShare;  // share of the free width left of the line
  } cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1}, {TextAlign::Natural, 0}};
  for (const Case& c : cases) {
    TextStyle style = Style("en");
    style.align = c.align;
    TextLayout layout = Layout("Hint", style, 400);
    ASSERT_EQ(layout.lines.size(), 1u);
    // The free width is what the line leaves of the 400-pixel box: none of it goes to the left of
    // a left-aligned line, half for a centred one and all for a right-aligned one. Natural acts
    // like left in English text.
    float slack = 400 - layout.lines[0].width;
    EXPECT_NEAR(layout.lines[0].x, slack * c.expectedSlackShare, 0.01) << static_cast<int>(c.align);
  }
}

TEST(Text, WrapsAtWordsWithinTheWidth) {
  std::string text = "Good reviews from you will help us a lot, thank you for playing every day";
  // Larger than any count this text can reach, so the first width always passes. The widths grow
  // from pass to pass, and a wider box must not need more lines.
  size_t previousLines = 1000;
  for (float width : {120.f, 200.f, 320.f, 600.f}) {
    SCOPED_TRACE(width);
    TextLayout layout = Layout(text, Style("en", 32), width);
    ASSERT_FALSE(layout.lines.empty());
    EXPECT_LE(layout.lines.size(), previousLines);
    previousLines = layout.lines.size();
    for (const TextLine& l : layout.lines) {
      // Half a pixel of tolerance allows for rounding in the measured width.
      EXPECT_LE(l.width, width + 0.5f) << LineText(text, l);
      // Lines start at a word: the byte before them is a space (or the text's start).
      EXPECT_TRUE(l.byteStart == 0 || text[l.byteStart - 1] == ' ') << LineText(text, l);
      // The space at which a line breaks belongs to neither line, so it takes no part in the
      // measured range.
      EXPECT_NE(text[l.byteEnd - 1], ' ');
    }
    // Lines stack downwards without overlapping.
    for (size_t i = 1; i < layout.lines.size(); ++i)
      EXPECT_GE(layout.lines[i].baseline - layout.lines[i].ascent,
                layout.lines[i - 1].baseline + layout.lines[i - 1].descent - 0.01f);
  }
}

// Every line fits the width, none starts with closing punctuation, and together they hold the
// text in order.
void ExpectLinesHoldTheText(const std::string& text, const TextLayout& layout, float width) {
  std::string joined;
  for (const TextLine& l : layout.lines) {
    std::string line = LineText(text, l);
    EXPECT_LE(l.width, width + 0.5f) << line;
    for (const char* closing : {"!", "！", "。", "、"}) EXPECT_NE(line.rfind(closing, 0), 0u) << line;
    joined += line;
  }
  EXPECT_EQ(joined, text);
}

TEST(Text, WordWiderThanTheBoxIsCut) {
  // The exclamation mark stays with the letters before it, wherever the word is cut.
  std::string text = "Supercalifragilistic!";
  for (float width : {40.f, 60.f, 80.f, 100.f, 140.f, 200.f, 280.f}) {
    SCOPED_TRACE(width);
    TextLayout layout = Layout(text, Style("en", 32), width);
    if (width <= 100) EXPECT_GT(layout.lines.size(), 2u);
    ExpectLinesHoldTheText(text, layout, width);
  }
}

TEST(Text, ChineseBreaksBetweenCharacters) {
  std::string text = "点击销钉解锁恭喜你关卡完成。请连接互联网以继续游戏。";
  TextLayout layout = Layout(text, Style("zh", 32), 200);
  EXPECT_TRUE(layout.Complete()) << DescribeMissing(layout);
  ASSERT_GT(layout.lines.size(), 2u);
  ExpectLinesHoldTheText(text, layout, 200);
  // Lines end close to the box: a break falls between characters, not at a word boundary.
  for (size_t i = 0; i + 1 < layout.lines.size(); ++i)
    EXPECT_GT(layout.lines[i].width, 200 - 2 * 32.f) << LineText(text, layout.lines[i]);
}

TEST(Text, JapaneseBreaksBetweenPhrases) {
  // The texts of the end screens, cut into the phrases a reader keeps together.
  const std::vector<std::vector<std::string>> texts = {
      {"あなたは", "プレイヤーの", "4.95%", "より", "賢い！"},
      {"まだ", "プレイヤーの", "99.10%", "ほど", "賢く", "ありません"},
      {"ピンを", "タップして", "抜こう"},
      {"星を", "タップして", "評価して", "ください"},
      {"ピンを", "抜いて、", "ピンチを", "救おう！"},
  };
  for (const auto& phrases : texts) {
    std::string text;
    std::vector<uint32_t> phraseStarts;
    for (const std::string& p : phrases) {
      phraseStarts.push_back(static_cast<uint32_t>(text.size()));
      text += p;
    }
    // Every phrase fits each of these boxes, so every line starts a phrase.
    for (float width : {200.f, 260.f, 330.f, 420.f}) {
      SCOPED_TRACE(text + " in " + std::to_string(width));
      TextLayout layout = Layout(text, Style("ja", 32), width);
      EXPECT_TRUE(layout.Complete()) << DescribeMissing(layout);
      ExpectLinesHoldTheText(text, layout, width);
      for (const TextLine& l : layout.lines)
        EXPECT_NE(std::find(phraseStarts.begin(), phraseStarts.end(), l.byteStart), phraseStarts.end())
            << "line starts inside a phrase: " << LineText(text, l);
    }
    // A box narrower than a phrase cuts it between characters.
    SCOPED_TRACE(text + " in 100");
    ExpectLinesHoldTheText(text, Layout(text, Style("ja", 32), 100), 100);
  }
}

TEST(Text, KoreanBreaksOnlyBetweenWords) {
  std::string text = "핀을 눌러 잠금을 해제하세요 레벨을 완료했습니다";
  // The same size and box as for Chinese and Japanese, but here a line may start only after a
  // space, so a word is moved down whole.
  TextLayout layout = Layout(text, Style("ko", 32), 200);
  EXPECT_TRUE(layout.Complete()) << DescribeMissing(layout);
  ASSERT_GT(layout.lines.size(), 1u);
  for (const TextLine& l : layout.lines) {
    EXPECT_LE(l.width, 200.5f);
    EXPECT_TRUE(l.byteStart == 0 || text[l.byteStart - 1] == ' ') << LineText(text, l);
  }
}

TEST(Text, NewlinesStartParagraphs) {
  TextLayout layout = Layout("Sound\n\nMusic", Style("en"));
  ASSERT_EQ(layout.lines.size(), 3u);
  // The blank line between the two newlines has no glyphs but still takes up height, so the third
  // baseline lies below the second.
  EXPECT_EQ(layout.lines[1].glyphCount, 0u);
  EXPECT_GT(layout.lines[2].baseline, layout.lines[1].baseline);
  // The height reaches down to the bottom of the last line, with nothing added after it.
  EXPECT_NEAR(layout.height, layout.lines[2].baseline + layout.lines[2].descent, 0.01);
}

TEST(Text, OutlineSurroundsTheFill) {
  TextStyle plain = Style("en", 48);
  plain.outlineWidth = 0;
  TextStyle outlined = plain;
  outlined.outlineWidth = 4;
  outlined.outlineColor = Color::Black();
  outlined.color = Color::White();
  PixelBuffer a = RenderText("I", plain);
  PixelBuffer b = RenderText("I", outlined);
  ASSERT_FALSE(a.Empty());
  ASSERT_FALSE(b.Empty());
  // An outline of 4 pixels adds 4 on each side, so 8 in each direction; the tolerance of 2 allows
  // for rounding at the edges.
  EXPECT_NEAR(b.width - a.width, 8, 2);
  EXPECT_NEAR(b.height - a.height, 8, 2);
  // The middle row: dark outline at its edges, white fill in its centre.
  int y = b.height / 2;
  // Gives the four RGBA bytes of a pixel in the middle row; x must lie within the image.
  auto px = [&](int x) { return &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4]; };
  // Skips the transparent margin and the soft edge, whose alpha is below 200, because a partly
  // covered pixel says little about the colour.
  int firstInk = 0;
  while (firstInk < b.width && px(firstInk)[3] < 200) ++firstInk;
  // If no pixel is solid, the index equals the width, and reading there would leave the row.
  ASSERT_LT(firstInk, b.width);
  EXPECT_LT(px(firstInk)[0], 60);
  // The letter is a single upright stem, so the centre column falls inside the fill and not on the
  // outline.
  EXPECT_GT(px(b.width / 2)[0], 240);
  EXPECT_EQ(px(b.width / 2)[3], 255);
}

TEST(Text, CacheReusesAndDropsLeastRecent) {
  TextCache cache(1);  // every entry is over budget: only the newest stays
  TextStyle style = Style("en", 20);
  auto first = cache.Get("One", style);
  // Nothing was added in between, so the newest entry is still there although it is over budget.
  auto again = cache.Get("One", style);
  EXPECT_EQ(first, again);
  EXPECT_EQ(cache.Hits(), 1u);
  // Adding "Two" pushes "One" out, which leaves one entry and makes the next request for "One" the
  // third miss after the first "One" and "Two".
  cache.Get("Two", style);
  EXPECT_EQ(cache.Size(), 1u);
  cache.Get("One", style);
  EXPECT_EQ(cache.Misses(), 3u);
  // The style is part of the key: the same text at size 21 is not found, which brings the misses
  // to 4.
  style.size = 21;
  cache.Get("One", style);
  EXPECT_EQ(cache.Misses(), 4u);
}

namespace {

// A hostile text costs at most what one text may: its layout stops at the
// byte cap, on a character, and its picture at the pixel cap; both are named.
TEST(Text, AnOverlongTextIsCutToWhatATextMayCost) {
  std::string text;
  while (text.size() < kMaxTextBytes + 4000) text += "Größe wörd ";
  TextStyle style = Style("de", 32);
  TextLayout layout = Layout(text, style, 200);
  ASSERT_FALSE(layout.lines.empty());
  EXPECT_LE(layout.lines.back().byteEnd, kMaxTextBytes);
  EXPECT_GT(layout.lines.back().byteEnd, kMaxTextBytes - 100);
  ASSERT_FALSE(layout.errors.empty());
  EXPECT_NE(layout.errors.back().find("laid out up to its first 16384 bytes"), std::string::npos) << layout.errors.back();
  EXPECT_EQ(layout.missing.size(), 0u) << "a character split by the cut: " << DescribeMissing(layout);

  // about 700 lines of 40 pixels: far taller than a picture may be
  PixelBuffer image = RenderText(layout, style);
  ASSERT_FALSE(image.Empty());
  EXPECT_LE(static_cast<int64_t>(image.width) * image.height, kMaxTextPixels);
  EXPECT_LE(image.height, kMaxTextSide);
  EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
  EXPECT_GT(image.height, 4000) << "the cut keeps as many rows as the budget allows";
}

}  // namespace
