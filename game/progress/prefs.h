#pragma once
// Typed access to the preference store (engine::Store::Prefs()). DPPrefs and
// CustomPrefs are two names for one implementation; each key has one owner.
//   bool        integer 1 / 0; reads true only for exactly 1
//   int, float  store integer, store float
//   double      text, 17 significant digits ("G17"), read without a locale
//   DateTime    text: the decimal of the signed 64-bit binary form (negative for local times)
//   records     text: compact JSON, members in declaration order, nulls left out;
//               a null value is stored as empty text
// Every set is committed when it returns, so the save flags only say that the
// caller wanted it on disk now, which it always is.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/progress/date_time.h"

namespace game {

// Malformed stored data, naming the key. One of three kinds below.
class StoredValueError : public std::runtime_error {
 public:
  StoredValueError(std::string key, const std::string& what);
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};
// A date text that is not a decimal 64-bit binary date.
class StoredDateFormatError : public StoredValueError {
 public:
  StoredDateFormatError(const std::string& key, const std::string& text);
};
// A JSON text that does not have the shape of the requested record or list.
class StoredJsonError : public StoredValueError {
 public:
  StoredJsonError(const std::string& key, const std::string& reason);
};
// A countdown's stored end time or time left that does not parse.
class StoredCountdownFormatError : public StoredValueError {
 public:
  StoredCountdownFormatError(const std::string& key, const std::string& text);
};

// The stored-value codecs, on their own so they can be tested and fuzzed.
namespace PrefsCodec {
std::string EncodeDouble(double value);
// nullopt for text that is not a number (surrounding blanks are allowed).
std::optional<double> DecodeDouble(std::string_view text);
std::string EncodeDateTime(const DateTime& value);
// Empty text gives `fallback`; other text that is not a binary date throws
// StoredDateFormatError naming `key`.
DateTime DecodeDateTime(std::string_view key, std::string_view text, const DateTime& fallback);
// Compact JSON with null members removed, objects in declaration order.
std::string EncodeJson(nlohmann::ordered_json value);
// Throws StoredJsonError naming `key` when the text is not JSON.
nlohmann::ordered_json DecodeJson(std::string_view key, std::string_view text);
}  // namespace PrefsCodec

class PrefsImpl {
 public:
  static constexpr const char* DEFAULT_STRING = "";
  static constexpr DateTime DEFAULT_DATE_TIME = DateTime::MinValue();

  static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
  static bool GetBool(std::string_view key);
  static bool GetBool(std::string_view key, bool defaultValue);

  static void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
  static int GetInt(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue);

  static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
  static float GetFloat(std::string_view key);
  static float GetFloat(std::string_view key, float defaultValue);

  static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
  static double GetDouble(std::string_view key);
  static double GetDouble(std::string_view key, double defaultValue);

  static void SetDateTime(std::string_view key, const DateTime& value, bool isSaveImmediately = false);
  // Throws StoredDateFormatError naming the key for text that is not a date.
  static DateTime GetDateTime(std::string_view key);
  static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue);

  static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
  static std::string GetString(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view defaultValue);

  template <class E>
    requires std::is_enum_v<E>
  static void SetEnumValue(std::string_view key, E value, bool isSaveImmediately = false) {
    SetInt(key, static_cast<int>(value), isSaveImmediately);
  }
  template <class E>
    requires std::is_enum_v<E>
  static E GetEnumValue(std::string_view key, E defaultValue) {
    return static_cast<E>(GetInt(key, static_cast<int>(defaultValue)));
  }

  // T needs to_json / from_json (nlohmann). nullopt is stored as empty text.
  template <class T>
  static void SetObjectValue(std::string_view key, const std::optional<T>& value, bool saveImmediately = false) {
    if (!value) {
      SetString(key, "");
      return;
    }
    nlohmann::ordered_json j = *value;
    SetString(key, PrefsCodec::EncodeJson(std::move(j)));
  }
  template <class T>
  static void SetObjectValue(std::string_view key, const T& value, bool saveImmediately = false) {
    SetObjectValue(key, std::optional<T>(value), saveImmediately);
  }
  // Missing or empty text gives nullopt; text of another shape throws StoredJsonError naming the key.
  template <class T>
  static std::optional<T> GetObjectValue(std::string_view key) {
    std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    nlohmann::ordered_json j = PrefsCodec::DecodeJson(key, text);
    try {
      return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw StoredJsonError(std::string(key), e.what());
    } catch (const std::invalid_argument& e) {
      throw StoredJsonError(std::string(key), e.what());
    }
  }

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

namespace DP::Tools {
class DPPrefs : public PrefsImpl {};
}  // namespace DP::Tools

class CustomPrefs : public PrefsImpl {
 public:
  static constexpr const char* DOUBLE_FORMAT_SPECIFIER = "G17";
  static constexpr int DEFAULT_INT_VALUE = 0;
  static constexpr int BOOL_TRUE_INT_VALUE = 1;
  static constexpr int BOOL_FALSE_INT_VALUE = 0;
  static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
  static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;
};

}  // namespace game
