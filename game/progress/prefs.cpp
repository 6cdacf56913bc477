/*
 * Converts typed values to and from the integer, float and text entries of one preference store.
 * Bools, ints, floats and strings map directly, while doubles, dates and JSON records pass through
 * the PrefsCodec functions as text. Getters without a default forward to the overload that takes
 * one, so the fallback rules live in a single place per type. Damaged text is treated differently
 * by type: a double falls back to the default, whereas a date or JSON text throws an error
 * carrying the key.
 */
#include "game/progress/prefs.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/base/outside_data.h"
#include "engine/store/store.h"

namespace game {
namespace {

engine::Store& S() { return engine::Store::Prefs(); }

// The result is a view into the caller's text, so it must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Works in place at every depth. Nulls inside arrays stay, because removing them would shift the
// later elements: {"a":null,"b":[null,1]} becomes {"b":[null,1]}.
void DropNulls(nlohmann::ordered_json& j) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end();) {
      if (it->is_null()) {
        // erase already returns the next member, so the iterator is advanced only in the other
        // branch; doing both would skip a member.
        it = j.erase(it);
      } else {
        DropNulls(*it);
        ++it;
      }
    }
  } else if (j.is_array()) {
    for (auto& e : j) DropNulls(e);
  }
}

// Keeps error messages short however long the damaged value is: the first 80 bytes, then "..." if
// anything was cut.
std::string Shorten(std::string_view text) {
  constexpr size_t kMax = 80;
  std::string s(text.substr(0, kMax));
  if (text.size() > kMax) s += "...";
  return s;
}

}  // namespace

StoredValueError::StoredValueError(std::string key, const std::string& what)
    : std::runtime_error(what), key_(std::move(key)) {}

StoredDateFormatError::StoredDateFormatError(const std::string& key, const std::string& text)
    : StoredValueError(key, "saved value '" + key + "' is not a date: \"" + Shorten(text) + "\"") {}

StoredJsonError::StoredJsonError(const std::string& key, const std::string& reason)
    : StoredValueError(key, "saved value '" + key + "' is not in the expected form: " + reason) {}

StoredCountdownFormatError::StoredCountdownFormatError(const std::string& key, const std::string& text)
    : StoredValueError(key, "saved countdown '" + key + "' does not parse: \"" + Shorten(text) + "\"") {}

// --- codecs ----------------------------------------------------------------------

namespace PrefsCodec {

// Seventeen significant digits are enough for any finite double to read back as the same value;
// 0.1 is stored as 0.10000000000000001. to_chars ignores the locale, so the decimal separator is
// always a point.
std::string EncodeDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
  std::string s(buf, r.ptr);
  // Only the exponent letter can match here, as NaN and the infinities have already returned:
  // 1e+20 is stored as 1E+20.
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::optional<double> DecodeDouble(std::string_view text) {
  std::string_view s = Trim(text);
  if (s.empty()) return std::nullopt;
  if (s == "NaN") return std::nan("");
  if (s == "Infinity" || s == "+Infinity") return HUGE_VAL;
  if (s == "-Infinity") return -HUGE_VAL;
  // from_chars does not accept a leading plus, so one is removed by hand. The second sign check is
  // needed because "+-5" would otherwise be read as -5.
  if (s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  }
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Requiring the whole text to be consumed rejects "12abc", where parsing would stop after 12. A
  // number too large for a double, such as 1e999, fails through the error code.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan", which the writer never produces.
  if (!std::isfinite(v) && s.find_first_of("iInN") != std::string_view::npos) return std::nullopt;
  return v;
}

std::string EncodeDateTime(const DateTime& value) { return std::to_string(value.ToBinary()); }

DateTime DecodeDateTime(std::string_view key, std::string_view text, const DateTime& fallback) {
  // Tested before trimming, so only truly empty text gives the fallback; text holding nothing but
  // blanks ends in the exception below.
  if (text.empty()) return fallback;
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') throw StoredDateFormatError(std::string(key), std::string(text));
  }
  int64_t binary = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), binary);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
    throw StoredDateFormatError(std::string(key), std::string(text));
  // A valid 64-bit integer can still be refused as a date, and that raises the same error as
  // unreadable digits.
  auto d = DateTime::FromBinary(binary);
  if (!d) throw StoredDateFormatError(std::string(key), std::string(text));
  return *d;
}

// Taken by value, so dropping nulls never touches the caller's document.
std::string EncodeJson(nlohmann::ordered_json value) {
  DropNulls(value);
  // Indent -1 gives the single-line form. The replace handler substitutes invalid UTF-8 bytes,
  // where the default handler would throw in the middle of a save.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json DecodeJson(std::string_view key, std::string_view text) {
  std::string why;
  auto doc = engine::ParseJson<nlohmann::ordered_json>(text, &why);
  if (!doc) throw StoredJsonError(std::string(key), why);
  return std::move(*doc);
}

}  // namespace PrefsCodec

// --- typed access ------------------------------------------------------------------

void PrefsImpl::SetBool(std::string_view key, bool value, bool) { S().SetInt(key, value ? 1 : 0); }
bool PrefsImpl::GetBool(std::string_view key) { return GetBool(key, false); }
// The default applies only to a missing key. A stored 2 reads as false even when the default is
// true.
bool PrefsImpl::GetBool(std::string_view key, bool defaultValue) {
  if (!S().HasKey(key)) return defaultValue;
  auto v = S().GetInt(key);
  return v && *v == 1;
}

void PrefsImpl::SetInt(std::string_view key, int value, bool) { S().SetInt(key, value); }
int PrefsImpl::GetInt(std::string_view key) { return GetInt(key, 0); }
int PrefsImpl::GetInt(std::string_view key, int defaultValue) {
  auto v = S().GetInt(key);
  if (!v) return defaultValue;
  // Written as 32-bit; a wider value (from outside the game) is clamped, not wrapped.
  if (*v > INT32_MAX) return INT32_MAX;
  if (*v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(*v);
}

void PrefsImpl::SetFloat(std::string_view key, float value, bool) { S().SetFloat(key, value); }
float PrefsImpl::GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }
float PrefsImpl::GetFloat(std::string_view key, float defaultValue) {
  auto v = S().GetFloat(key);
  return v ? static_cast<float>(*v) : defaultValue;
}

void PrefsImpl::SetDouble(std::string_view key, double value, bool) { S().SetText(key, PrefsCodec::EncodeDouble(value)); }
double PrefsImpl::GetDouble(std::string_view key) { return GetDouble(key, 0.0); }
// Missing, empty and unreadable text all give the default, so this getter does not report damaged
// data the way GetDateTime does.
double PrefsImpl::GetDouble(std::string_view key, double defaultValue) {
  auto t = S().GetText(key);
  if (!t || t->empty()) return defaultValue;
  return PrefsCodec::DecodeDouble(*t).value_or(defaultValue);
}

void PrefsImpl::SetDateTime(std::string_view key, const DateTime& value, bool) {
  S().SetText(key, PrefsCodec::EncodeDateTime(value));
}
DateTime PrefsImpl::GetDateTime(std::string_view key) { return GetDateTime(key, DEFAULT_DATE_TIME); }
DateTime PrefsImpl::GetDateTime(std::string_view key, const DateTime& defaultValue) {
  auto t = S().GetText(key);
  if (!t) return defaultValue;
  return PrefsCodec::DecodeDateTime(key, *t, defaultValue);
}

void PrefsImpl::SetString(std::string_view key, std::string_view value, bool) { S().SetText(key, value); }
std::string PrefsImpl::GetString(std::string_view key) { return GetString(key, DEFAULT_STRING); }
// A stored empty string is returned as it is; the default stands in only when the store has no
// text to give.
std::string PrefsImpl::GetString(std::string_view key, std::string_view defaultValue) {
  auto t = S().GetText(key);
  return t ? *t : std::string(defaultValue);
}

bool PrefsImpl::HasKey(std::string_view key) { return S().HasKey(key); }
void PrefsImpl::DeleteKey(std::string_view key) { S().Delete(key); }
void PrefsImpl::DeleteAll() { S().DeleteAll(); }
// Every set is already committed; nothing is waiting to be written.
void PrefsImpl::Save() {}

}  // namespace game
