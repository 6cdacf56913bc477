/*
 * Text helpers that build a new string and leave their input alone, plus number parsers that
 * return a fallback instead of failing. GetShortNumberForm cuts the text into digit runs and lets
 * ShortenRun rewrite each one, while everything between them is copied through. The three parsers
 * share ParseWhole, which accepts a text only when the number fills it completely.
 */
#include "game/foundation/extensions/string_extensions.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace game::StringExtensions {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Drops three digits for k or six for M, cutting rather than rounding: "1999" gives "1.9k". One
// decimal is added only when at most two digits stay in front and it is not zero, so "123456"
// gives "123k" and "1050" gives "1k".
std::string ShortenRun(std::string_view run) {
  size_t len = run.size();
  if (len <= 3) return std::string(run);
  size_t drop = len >= 7 ? 6 : 3;
  const char* suffix = len >= 7 ? "M" : "k";
  std::string out(run.substr(0, len - drop));
  char firstDropped = run[len - drop];
  if (out.size() <= 2 && firstDropped != '0') {
    out += '.';
    out += firstDropped;
  }
  return out + suffix;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole trimmed text as a number of type T; an optional leading '+' is allowed.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  text = Trim(text);
  // from_chars takes no leading plus, so it is stripped here; the test of the next character keeps
  // "+-5" from being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  T value{};
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // A range error and leftover characters both reject the text, so "12abc" and, for uint16_t,
  // "70000" leave `out` untouched.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}
}  // namespace

std::string GetShortNumberForm(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (!IsDigit(s[i])) {
      out += s[i++];
      continue;
    }
    size_t j = i;
    while (j < s.size() && IsDigit(s[j])) ++j;
    out += ShortenRun(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string RemoveCharsControl(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // Compared as unsigned because plain char may be signed, and UTF-8 bytes from 0x80 up would then
  // be negative and get dropped.
  for (char c : s)
    if (static_cast<unsigned char>(c) >= static_cast<unsigned char>(ASCII_WS) || c == ASCII_NL) out += c;
  return out;
}

std::string RemoveChars(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s)
    if (ch != c) out += ch;
  return out;
}

std::string RemoveCharsNewline(std::string_view s) { return RemoveChars(s, ASCII_NL); }
std::string RemoveCharsWhiteSpace(std::string_view s) { return RemoveChars(s, ASCII_WS); }

std::string PascalToSnakeCase(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (IsUpper(c)) {
      // Every capital after the first character gets its own underscore, so "HTTPServer" becomes
      // "h_t_t_p_server".
      if (i > 0) out += '_';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace) {
  if (find.empty()) return std::string(source);
  size_t at = source.rfind(find);
  if (at == std::string_view::npos) return std::string(source);
  std::string out(source.substr(0, at));
  out += replace;
  out += source.substr(at + find.size());
  return out;
}

float ParseFloat(std::string_view text, float fallback) {
  float v = 0;
  // "nan" and "inf" are not numbers a game value can use
  return ParseWhole(text, v) && std::isfinite(v) ? v : fallback;
}

int ParseInt(std::string_view text, int fallback) {
  int v = 0;
  return ParseWhole(text, v) ? v : fallback;
}

uint16_t ParseUShort(std::string_view text, uint16_t fallback) {
  uint16_t v = 0;
  return ParseWhole(text, v) ? v : fallback;
}

}  // namespace game::StringExtensions
