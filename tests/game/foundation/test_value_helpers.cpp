// The pure helpers: numbers, texts, colours, vectors, angles, random picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/base/random.h"
#include "game/foundation/extensions/color_extensions.h"
#include "game/foundation/extensions/ext.h"
#include "game/foundation/extensions/numberic_extensions.h"
#include "game/foundation/extensions/prob_calculate.h"
#include "game/foundation/extensions/shuffle_list_extensions.h"
#include "game/foundation/extensions/string_extensions.h"
#include "game/foundation/extensions/value_extensions.h"
#include "game/foundation/extensions/vector_extension_methods.h"

using namespace game;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

template <class In, class Out>
struct Case {
  In in;
  Out out;
};

// Digit runs inside the text are shortened one by one. The value is cut, not rounded: 1999 gives
// 1.9k, and 1050 gives 1k because a zero decimal is dropped. From 100 units up the decimal goes
// too, so 123456 is 123k. There is no unit above M, hence 1234M.
TEST(StringExtensions, GetShortNumberForm) {
  const Case<const char*, const char*> cases[] = {
      {"Gold 1000000", "Gold 1M"}, {"1500", "1.5k"},         {"12000", "12k"},       {"999", "999"},
      {"Gold 100", "Gold 100"},    {"12345", "12.3k"},       {"123456", "123k"},     {"1234567", "1.2M"},
      {"1050", "1k"},              {"1999", "1.9k"},         {"12500000", "12.5M"},  {"123456789", "123M"},
      {"1234567890", "1234M"},     {"a1000b20000c", "a1kb20kc"}, {"", ""},           {"x 42 y", "x 42 y"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::GetShortNumberForm(c.in), c.out) << c.in;
}

TEST(StringExtensions, RemoveChars) {
  using namespace StringExtensions;
  // Newline is kept though it is a control character, and the two bytes of the UTF-8 letter stay
  // whole. The literal is split because the hex escape would otherwise swallow the d.
  EXPECT_EQ(RemoveCharsControl("a\tb\nc\x01\x1f" "d\xc3\xa9"), "ab\ncd\xc3\xa9");
  EXPECT_EQ(RemoveChars("banana", 'a'), "bnn");
  EXPECT_EQ(RemoveCharsNewline("a\nb\n"), "ab");
  EXPECT_EQ(RemoveCharsWhiteSpace(" a b "), "ab");
  const std::optional<std::string> absent;
  EXPECT_EQ(RemoveChars(absent, 'a'), std::nullopt);
  EXPECT_EQ(RemoveCharsNewline(absent), std::nullopt);
  EXPECT_EQ(RemoveCharsWhiteSpace(std::optional<std::string>("x y")), std::optional<std::string>("xy"));
}

// An underscore goes before a capital unless it starts the text, so a run of capitals is split
// letter by letter.
TEST(StringExtensions, PascalToSnakeCase) {
  const Case<const char*, const char*> cases[] = {
      {"HelloWorld", "hello_world"}, {"already", "already"}, {"A", "a"},
      {"HTTPServer", "h_t_t_p_server"}, {"levelCount", "level_count"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::PascalToSnakeCase(c.in), c.out) << c.in;
}

TEST(StringExtensions, ReplaceLastOccurrence) {
  struct R {
    const char *source, *find, *replace, *out;
  };
  // The search runs from the end: in aaa the last aa starts at index 1, which leaves one a before
  // the b. An empty search text changes nothing.
  const R cases[] = {
      {"a-b-c", "-", "+", "a-b+c"}, {"abc", "x", "y", "abc"}, {"aaa", "aa", "b", "ab"},
      {"abc", "", "z", "abc"},      {"abcabc", "abc", "", "abc"}, {"Level 1 of 1", "1", "2", "Level 1 of 2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringExtensions::ReplaceLastOccurrence(c.source, c.find, c.replace), c.out) << c.source;
}

TEST(StringExtensions, ParseFallsBackToTheDefault) {
  using namespace StringExtensions;
  // The whole text must be a number, apart from spaces around it. 2147483648 is one above the
  // largest 32-bit int, so it gives the default instead of wrapping.
  const Case<const char*, int> ints[] = {{"12", 12}, {" 7 ", 7}, {"-3", -3}, {"+4", 4}, {"abc", 5},
                                         {"", 5},    {"12x", 5}, {"2147483648", 5}, {"1.5", 5}, {"+-1", 5}};
  for (const auto& c : ints) EXPECT_EQ(ParseInt(c.in, 5), c.out) << c.in;
  // The words nan and inf give the default, although the standard float parsers accept them.
  const Case<const char*, float> floats[] = {{"1.5", 1.5f}, {"-0.25", -0.25f}, {"1e3", 1000.f}, {" 2 ", 2.f},
                                             {"abc", 9.f},  {"nan", 9.f},      {"inf", 9.f},    {"1.5.2", 9.f}};
  for (const auto& c : floats) EXPECT_EQ(ParseFloat(c.in, 9.f), c.out) << c.in;
  const Case<const char*, int> shorts[] = {{"65535", 65535}, {"0", 0}, {"65536", 7}, {"-1", 7}, {"x", 7}};
  for (const auto& c : shorts) EXPECT_EQ(ParseUShort(c.in, 7), c.out) << c.in;
}

TEST(ValueExtensions, BetweenIgnoresTheInclusiveFlag) {
  using ValueExtensions::Between;
  // The upper bound is left out and the lower one included whatever the flag says, so 5 in 0 to 5
  // fails even with true.
  EXPECT_FALSE(Between(5, 0, 5, true));
  EXPECT_FALSE(Between(5, 0, 5, false));
  EXPECT_TRUE(Between(0, 0, 5, true));
  EXPECT_TRUE(Between(4.9f, 0, 5));
  EXPECT_FALSE(Between(-1, 0, 5));
}

TEST(ValueExtensions, Comparisons) {
  using namespace ValueExtensions;
  EXPECT_TRUE(AlmostEquals(1.f, 1.f));
  EXPECT_TRUE(AlmostEquals(0.f, std::numeric_limits<float>::denorm_min()));
  EXPECT_FALSE(AlmostEquals(1.f, std::nextafter(1.f, 2.f)));
  // The gap is exactly 0.5, which floats hold without rounding. IsSimiliar counts the limit as
  // inside, IsDifferanceLessThan doesn't.
  EXPECT_TRUE(IsSimiliar(1.f, 1.5f, 0.5f));
  EXPECT_FALSE(IsDifferanceLessThan(1.f, 1.5f, 0.5f));
  EXPECT_TRUE(IsDifferanceLessThan(1.f, 1.25f, 0.5f));
  EXPECT_EQ(AddMoreValue(2, 3), 5);
}

TEST(ValueExtensions, TimerParts) {
  using namespace ValueExtensions;
  struct T {
    double seconds;
    int h, m, s;
  };
  // Hours wrap at a day: 90000 s is 25 hours and gives 1. Fractions are dropped, so 59.9 s is 59.
  const T cases[] = {{3725, 1, 2, 5}, {90000, 1, 0, 0}, {59.9, 0, 0, 59}, {0, 0, 0, 0}, {86399, 23, 59, 59}};
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertTimerHour(c.seconds), c.h) << c.seconds;
    EXPECT_EQ(ConvertTimerMinutes(c.seconds), c.m) << c.seconds;
    EXPECT_EQ(ConvertTimerSecond(c.seconds), c.s) << c.seconds;
  }
}

TEST(ValueExtensions, ConvertFormatTimer) {
  struct T {
    int h, m, s;
    const char* out;
  };
  // Fields are padded to two digits but not limited, so 100 hours keep three. The minus sign comes
  // on top of the padding: -1 gives -01.
  const T cases[] = {{1, 2, 3, "01:02:03"}, {0, 0, 0, "00:00:00"}, {100, 5, 9, "100:05:09"},
                     {23, 59, 59, "23:59:59"}, {-1, 0, 0, "-01:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(ValueExtensions::ConvertFormatTimer(c.h, c.m, c.s), c.out);
}

TEST(ValueExtensions, RoundingToMultiples) {
  using namespace ValueExtensions;
  struct T {
    float x, m, round, floor, ceil;
  };
  // Halves round away from zero: -7.5 / 5 = -1.5 becomes -2, giving -10. A multiple of 0 returns
  // the value itself, since there is nothing to divide by.
  const T cases[] = {
      {-2.5f, 1, -3, -3, -2}, {2.5f, 1, 3, 2, 3},     {7, 5, 5, 5, 10},       {8, 5, 10, 5, 10},
      {-7.5f, 5, -10, -10, -5}, {1.2f, 0.5f, 1, 1, 1.5f}, {3, 0, 3, 3, 3},   {-2.4f, 1, -2, -3, -2},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(RoundToMultiple(c.x, c.m), c.round) << c.x << " " << c.m;
    EXPECT_FLOAT_EQ(FloorToMultiple(c.x, c.m), c.floor) << c.x << " " << c.m;
    EXPECT_FLOAT_EQ(CeilToMultiple(c.x, c.m), c.ceil) << c.x << " " << c.m;
  }
  EXPECT_DOUBLE_EQ(RoundToMultiple(-2.5, 1.0), -3.0);
  // int forms truncate the result toward zero
  EXPECT_EQ(RoundToMultiple(7, 2.5f), 7);
  // -7 / 2.5 = -2.8 rounds to -3, and -3 * 2.5 = -7.5 is cut to -7. The same cut turns the ceiling
  // 7.5 into 7, so an int result need not be a multiple.
  EXPECT_EQ(RoundToMultiple(-7, 2.5f), -7);
  EXPECT_EQ(FloorToMultiple(7, 2.5f), 5);
  EXPECT_EQ(CeilToMultiple(7, 2.5f), 7);
  EXPECT_EQ(RoundToMultiple(8, 5.0f), 10);
}

TEST(NumbericExtensions, ClampCutParity) {
  using namespace NumbericExtensions;
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp(-1, 0, 3), 0);
  EXPECT_EQ(Clamp(2, 0, 3), 2);
  EXPECT_EQ(Clamp(std::string("b"), std::string("a"), std::string("c")), "b");
  // Digits past the given count are cut towards zero, so -1.239 gives -1.23. A negative count
  // returns the value unchanged; 2 cut to tens would have been 0.
  const Case<std::pair<float, int>, float> cuts[] = {
      {{1.2345f, 2}, 1.23f}, {{0.29f, 2}, 0.29f}, {{-1.239f, 2}, -1.23f}, {{5.9f, 0}, 5.f}, {{1.5f, 3}, 1.5f},
      {{123456.7f, 0}, 123456.f}, {{2.f, -1}, 2.f}};
  for (const auto& c : cuts) EXPECT_FLOAT_EQ(Cut(c.in.first, c.in.second), c.out) << c.in.first;
  // In double, 0.29 * 100 comes out just under 29, so a bare multiply and truncate would give
  // 0.28.
  EXPECT_DOUBLE_EQ(Cut(0.29, 2), 0.29);
  EXPECT_TRUE(IsEven(0));
  EXPECT_TRUE(IsEven(-4));
  // In C++ -3 % 2 is -1, so a test for a remainder of 1 would miss negative odd numbers.
  EXPECT_TRUE(IsOdd(-3));
  EXPECT_FALSE(IsOdd(10));
}

TEST(ColorExtensions, ToHexAndWithAlpha) {
  // Channels are limited to 0..1 and then rounded: 0.5 * 255 = 127.5 becomes 80 in hex, and 0.0392
  // * 255 = 9.996 becomes 0A. Alpha is left out.
  const Case<Color, const char*> cases[] = {{Color::White(), "#FFFFFF"},
                                            {Color::Black(), "#000000"},
                                            {Color{1, 0.5f, 0, 0.2f}, "#FF8000"},
                                            {Color{0.2f, 0.4f, 0.6f, 1}, "#336699"},
                                            {Color{2, -1, 0.0392f, 1}, "#FF000A"}};
  for (const auto& c : cases) EXPECT_EQ(ColorExtensions::ToHex(c.in), c.out);
  EXPECT_EQ(ColorExtensions::WithAlpha(Color{0.1f, 0.2f, 0.3f, 1}, 0.5f), (Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST(Ext, Geometry) {
  EXPECT_FLOAT_EQ(Ext::HypotenuseLength(3, 4), 5);
  EXPECT_FLOAT_EQ(Ext::Unsigned(-2), 2);
  struct A {
    float angle, min, max, out;
  };
  // One turn is added or taken off before the limits apply, and just one: 720 becomes 360, not 0.
  const A angles[] = {{-370, -360, 360, -10}, {370, -360, 360, 10}, {45, 0, 30, 30},
                      {-45, 0, 30, 0},        {720, 0, 400, 360},   {15, 0, 30, 15}};
  for (const auto& c : angles) EXPECT_FLOAT_EQ(Ext::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
  EXPECT_FALSE(Ext::CheckInRange(Vec2{0, 0}, Vec2{3, 4}, 5));
  EXPECT_TRUE(Ext::CheckInRange(Vec2{0, 0}, Vec2{3, 4}, 5.01f));
  EXPECT_TRUE(Ext::CheckInRange(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 1.5f));
  EXPECT_TRUE(Ext::CheckInRangeX(Vec3{1, 9, 0}, 1, 2));
  EXPECT_TRUE(Ext::CheckInRangeX(Vec3{2, 9, 0}, 1, 2));
  EXPECT_FALSE(Ext::CheckInRangeX(Vec3{0.5f, 1.5f, 0}, 1, 2));
  EXPECT_TRUE(Ext::CheckInRangeY(Vec3{0.5f, 1.5f, 0}, 1, 2));
}

TEST(VectorExtensionMethods, AxesCentresAndProjections) {
  using namespace VectorExtensionMethods;
  EXPECT_EQ(xy(Vec3{1, 2, 3}), (Vec2{1, 2}));
  EXPECT_EQ(WithAddX(Vec3{1, 2, 3}, 1), (Vec3{2, 2, 3}));
  EXPECT_EQ(WithAddZ(Vec3{1, 2, 3}, -3), (Vec3{1, 2, 0}));
  EXPECT_EQ(WithAddY(Vec2{1, 2}, 2), (Vec2{1, 4}));
  EXPECT_EQ(ChangeY(Vec3{1, 2, 3}, 9), (Vec3{1, 9, 3}));
  EXPECT_EQ(ChangeX(Vec2{1, 2}, 9), (Vec2{9, 2}));
  EXPECT_EQ(ComponentwiseMultiply(Vec2{2, 3}, Vec2{4, -1}), (Vec2{8, -3}));
  EXPECT_EQ(CenterOfVectors(std::span<const Vec3>{}), Vec3{});
  const Vec3 pts[] = {{0, 0, 0}, {2, 4, 6}};
  EXPECT_EQ(CenterOfVectors(pts), (Vec3{1, 2, 3}));
  // The axis is normalised to 1, 0, 0, so the dot product 3 gives 3, 0, 0. Taken as it is, 2, 0, 0
  // gives a dot product of 6 and a point at 12.
  EXPECT_EQ(NearestPointOnAxis(Vec3{2, 0, 0}, Vec3{3, 5, 0}), (Vec3{3, 0, 0}));
  // a direction said to be normalised is taken as it is
  EXPECT_EQ(NearestPointOnAxis(Vec3{2, 0, 0}, Vec3{3, 5, 0}, true), (Vec3{12, 0, 0}));
  EXPECT_EQ(NearestPointOnLine(Vec3{0, 3, 0}, Vec3{3, 5, 0}, Vec3{1, 0, 0}), (Vec3{1, 5, 0}));
}

TEST(ProbCalculate, ZeroWeightIsNeverChosenAndOthersFollowTheirWeights) {
  engine::Random::Seed(7);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) ++seen[DP::Tools::ProbCalculate::Choose({1, 0, 3})];
  EXPECT_EQ(seen.count(1), 0u);
  // Weights 1 and 3 out of 4 make about 5000 and 15000 picks, a ratio of 3. The fixed seed keeps
  // the result the same from run to run.
  EXPECT_NEAR(seen[2] / static_cast<double>(seen[0]), 3.0, 0.25);
  // With no weight to go by the last index is the answer, and an empty list gives -1.
  EXPECT_EQ(DP::Tools::ProbCalculate::Choose({0, 0, 0}), 2);
  EXPECT_EQ(DP::Tools::ProbCalculate::Choose(std::span<const float>{}), -1);
}

TEST(ShuffleListExtensions, ShuffleKeepsTheElementsAndRepeatsForASeed) {
  std::vector<int> base{1, 2, 3, 4, 5, 6, 7, 8};
  engine::Random::Seed(11);
  std::vector<int> a = base;
  ShuffleListExtensions::Shuffle(a);
  engine::Random::Seed(11);
  std::vector<int> b = base;
  ShuffleListExtensions::Shuffle(b);
  EXPECT_EQ(a, b);
  // Holds for this seed; another seed could by chance give back the original order.
  EXPECT_NE(a, base);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, base);
  std::vector<int> empty;
  ShuffleListExtensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(ShuffleListExtensions, PicksAndRemovals) {
  engine::Random::Seed(3);
  std::vector<int> list{10, 20, 30};
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) ++seen[ShuffleListExtensions::RandomItem(list)];
  EXPECT_EQ(seen.size(), 3u);
  int removed = ShuffleListExtensions::RemoveRandom(list);
  EXPECT_EQ(list.size(), 2u);
  // The three values differ, so a count of 0 shows that the returned item is the one taken out.
  EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);
  EXPECT_EQ(std::count(list.begin(), list.end(), RandomList::RandomElement(list)), 1);
}

TEST(ShuffleListExtensions, EmptyListsRaiseIndexErrors) {
  std::vector<int> empty;
  try {
    // Reaching ADD_FAILURE means that nothing was thrown. The two helpers use different texts, so
    // the message tells which call failed.
    ShuffleListExtensions::RandomItem(empty);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
  }
  try {
    ShuffleListExtensions::RemoveRandom(empty);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
  }
  EXPECT_THROW(RandomList::RandomElement(empty), std::out_of_range);
}

}  // namespace
