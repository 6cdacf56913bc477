#pragma once
// Helpers on texts. Texts are UTF-8; the character tests are ASCII, so
// multi-byte characters pass through untouched.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game::StringExtensions {

inline constexpr char ASCII_NL = 10;
inline constexpr char ASCII_WS = 32;

// Every run of more than three digits shortened: "Gold 1500" -> "Gold 1.5k",
// "12000" -> "12k", "1000000" -> "1M".
std::string GetShortNumberForm(std::string_view s);

// Without characters below the blank, except newlines.
std::string RemoveCharsControl(std::string_view s);
std::string RemoveChars(std::string_view s, char c);
std::string RemoveCharsNewline(std::string_view s);
std::string RemoveCharsWhiteSpace(std::string_view s);

// Absent forms: an absent text stays absent.
template <class O>
concept OptionalText = std::same_as<std::remove_cvref_t<O>, std::optional<std::string>>;
template <OptionalText O>
std::optional<std::string> RemoveChars(const O& s, char c) {
  if (!s) return std::nullopt;
  return RemoveChars(std::string_view(*s), c);
}
template <OptionalText O>
std::optional<std::string> RemoveCharsNewline(const O& s) {
  return RemoveChars(s, ASCII_NL);
}
template <OptionalText O>
std::optional<std::string> RemoveCharsWhiteSpace(const O& s) {
  return RemoveChars(s, ASCII_WS);
}

// "HelloWorld" -> "hello_world".
std::string PascalToSnakeCase(std::string_view s);

// The last occurrence of `find` (byte-wise comparison) replaced; `source`
// unchanged when there is none or `find` is empty.
std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace);

// The number the whole text spells (blanks around it allowed), else `fallback`.
float ParseFloat(std::string_view text, float fallback = 0);
int ParseInt(std::string_view text, int fallback = 0);
uint16_t ParseUShort(std::string_view text, uint16_t fallback = 0);

}  // namespace game::StringExtensions
