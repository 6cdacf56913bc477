/*
 * Checks how typed values are put into the preference store and read back, either by writing
 * through DPPrefs or CustomPrefs and looking at the raw entry, or by planting raw text and reading
 * it typed. Both classes work on the one store that Raw() returns, which the fixture opens in a
 * new folder for each test, so keys do not carry over. Failure differs by type: unreadable text
 * for a double gives the caller's default, while an unreadable date or JSON value raises an error
 * that carries the key.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "game/progress/prefs.h"
#include "game/progress/skins.h"
#include "tests/game/progress/progress_fixture.h"

using namespace game;
using DP::Tools::DPPrefs;
using progresstest::ProgressTest;
using progresstest::Utc;

namespace {

TEST_F(ProgressTest, BoolsAreOneOrZeroAndTrueOnlyForOne) {
  DPPrefs::SetBool("on", true);
  DPPrefs::SetBool("off", false);
  EXPECT_EQ(Raw().GetInt("on"), 1);
  EXPECT_EQ(Raw().GetInt("off"), 0);
  Raw().SetInt("two", 2);
  struct Case {
    const char* key;
    bool plain, withTrueDefault;
  };
  // The default counts only for a missing key. A stored 2 is present but not 1, so it reads false
  // even when the default is true.
  for (Case c : {Case{"on", true, true}, Case{"off", false, false}, Case{"two", false, false},
                 Case{"missing", false, true}}) {
    EXPECT_EQ(CustomPrefs::GetBool(c.key), c.plain) << c.key;
    EXPECT_EQ(CustomPrefs::GetBool(c.key, true), c.withTrueDefault) << c.key;
  }
}

TEST_F(ProgressTest, DoublesRoundTripBitExactAsSeventeenDigitText) {
  const double values[] = {0.1, 1.0 / 3.0, -2.5, 1e300, 5e-324, std::numeric_limits<double>::max(), 123456789.125, 0.0};
  for (double v : values) {
    DPPrefs::SetDouble("d", v);
    double back = DPPrefs::GetDouble("d");
    // The bytes are compared because == would let -0.0 pass for 0.0. The list includes the
    // smallest subnormal, 5e-324, and the largest finite double.
    EXPECT_EQ(std::memcmp(&v, &back, sizeof v), 0) << PrefsCodec::EncodeDouble(v);
  }
  DPPrefs::SetDouble("d", 0.1);
  EXPECT_EQ(Raw().GetText("d"), "0.10000000000000001");
  DPPrefs::SetDouble("d", 1e20);
  EXPECT_EQ(Raw().GetText("d"), "1E+20");
  // Text that is not a number gives the default, never a locale's reading of it.
  for (const char* bad : {"1,5", "abc", "", "1.5x", "inf", "--1"}) {
    Raw().SetText("d", bad);
    EXPECT_EQ(DPPrefs::GetDouble("d", 7.0), 7.0) << bad;
  }
  // Spaces around a number are accepted, unlike the trailing letter in "1.5x".
  Raw().SetText("d", " 2.25 ");
  EXPECT_EQ(DPPrefs::GetDouble("d"), 2.25);
}

TEST_F(ProgressTest, DateTimesAreSignedBinaryTextAndLocalIsNegative) {
  DateTime utc = Utc(2026, 12, 23, 3, 4, 5);
  DateTime local = utc.ToLocalTime();
  // 03:04:05 UTC plus the fixture's seven hours is 10:04:05 local.
  EXPECT_EQ(local.Hour(), 10);

  CustomPrefs::SetDateTime("u", utc);
  CustomPrefs::SetDateTime("l", local);
  std::string utcText = *Raw().GetText("u");
  std::string localText = *Raw().GetText("l");
  // UTC: the kind bit 62 over the ticks; local: the top bit over the UTC ticks.
  EXPECT_EQ(std::stoll(utcText), utc.ticks | (int64_t{1} << 62));
  EXPECT_EQ(localText.front(), '-');
  // The top bit is the sign bit of a signed 64-bit number, hence the leading minus. Both sides are
  // cast to unsigned so that the bit patterns are compared.
  EXPECT_EQ(static_cast<uint64_t>(std::stoll(localText)), static_cast<uint64_t>(utc.ticks) | (uint64_t{1} << 63));

  DateTime backLocal = CustomPrefs::GetDateTime("l");
  EXPECT_EQ(backLocal.kind, DateTimeKind::Local);
  EXPECT_EQ(backLocal.ticks, local.ticks);
  EXPECT_EQ(CustomPrefs::GetDateTime("u").ticks, utc.ticks);

  Raw().SetText("empty", "");
  // Empty text is not malformed here: it gives the minimum date and raises nothing.
  EXPECT_EQ(CustomPrefs::GetDateTime("empty"), DateTime::MinValue());
  EXPECT_EQ(CustomPrefs::GetDateTime("missing", utc), utc);
}

TEST_F(ProgressTest, RecordsAreCompactJsonInDeclarationOrder) {
  std::vector<SkinProgress> list{{0}, {3}};
  DPPrefs::SetObjectValue("list", list);
  EXPECT_EQ(Raw().GetText("list"), R"([{"Type":0},{"Type":3}])");
  EXPECT_EQ(DPPrefs::GetObjectValue<std::vector<SkinProgress>>("list"), list);

  // Null members are dropped at both depths, so "a" and "z" vanish, and "b" stays ahead of "c"
  // because insertion order is kept.
  nlohmann::ordered_json rec = {{"b", 1}, {"a", nullptr}, {"c", {{"z", nullptr}, {"y", "t"}}}};
  EXPECT_EQ(PrefsCodec::EncodeJson(rec), R"({"b":1,"c":{"y":"t"}})");

  // Storing no value writes empty text and does not remove the key; reading that text gives an
  // empty optional again.
  DPPrefs::SetObjectValue<std::vector<SkinProgress>>("list", std::nullopt);
  EXPECT_EQ(Raw().GetText("list"), "");
  EXPECT_FALSE(DPPrefs::GetObjectValue<std::vector<SkinProgress>>("list"));
}

TEST_F(ProgressTest, MalformedDatesAndJsonRaiseTypedErrorsNamingTheKey) {
  Raw().SetText("timerX_start_time", "tomorrow");
  try {
    CustomPrefs::GetDateTime("timerX_start_time");
    FAIL();
  } catch (const StoredDateFormatError& e) {
    EXPECT_EQ(e.Key(), "timerX_start_time");
    EXPECT_NE(std::string(e.what()).find("timerX_start_time"), std::string::npos);
  }
  const std::string deep = R"([{"Type": 1, "note": )" + std::string(50000, '[') + std::string(50000, ']') + "}]";
  // The cases are an object where a list belongs, a text Type, plain text, elements that are not
  // objects, a fraction, a number beyond 32 bits, and the deep nesting, which must end in the same
  // error and not exhaust the stack.
  for (const std::string& bad : {std::string("{\"Type\":1}"), std::string("[{\"Type\":\"x\"}]"), std::string("not json"),
                                 std::string("[1,2]"), std::string("[{\"Type\":1.5}]"),
                                 std::string("[{\"Type\":99999999999}]"), deep}) {
    Raw().SetText("SkinsProgress", bad);
    try {
      DPPrefs::GetObjectValue<std::vector<SkinProgress>>("SkinsProgress");
      ADD_FAILURE() << "accepted " << bad;
    } catch (const StoredJsonError& e) {
      EXPECT_EQ(e.Key(), "SkinsProgress") << bad;
    }
  }
}

TEST_F(ProgressTest, IntsAndFloatsUseTheStoresOwnTypes) {
  DPPrefs::SetInt("i", -5);
  DPPrefs::SetFloat("f", 0.25f);
  EXPECT_EQ(Raw().TypeOf("i"), engine::StoreType::Int);
  EXPECT_EQ(Raw().TypeOf("f"), engine::StoreType::Float);
  EXPECT_EQ(DPPrefs::GetInt("i"), -5);
  EXPECT_EQ(DPPrefs::GetFloat("f"), 0.25f);
  EXPECT_EQ(DPPrefs::GetInt("f", 9), 9);  // another type reads as missing
  EXPECT_EQ(DPPrefs::GetString("missing"), "");
  DPPrefs::DeleteKey("i");
  EXPECT_FALSE(DPPrefs::HasKey("i"));
}

}  // namespace
