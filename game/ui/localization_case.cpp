/*
 * Changes the case of UTF-8 text by converting it to ICU's UTF-16 strings, working there and
 * converting back. The locale matters: under "tr" a small i rises to a dotted capital, under the
 * root rules to a plain I.
 */
#include "game/ui/localization_case.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace game {
namespace {

icu::Locale LocaleOf(const std::string& name) { return name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str()); }

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace

std::string ToUpperCase(const std::string& utf8, const std::string& locale) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  return Utf8(s.toUpper(LocaleOf(locale)));
}

std::string ToLowerCase(const std::string& utf8, const std::string& locale) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  return Utf8(s.toLower(LocaleOf(locale)));
}

std::string ToTitleCase(const std::string& utf8, const std::string& locale) {
  icu::Locale loc = LocaleOf(locale);
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(loc, status));
  // Without word boundaries the whole text goes through ICU's own titling, which keeps no
  // acronyms: "USA" becomes "Usa".
  if (U_FAILURE(status) || !words) return Utf8(s.toTitle(nullptr, loc));
  words->setText(s);
  icu::UnicodeString out;
  int32_t start = words->first();
  // The pieces cover the whole text, spaces and punctuation included, so joining them loses
  // nothing: "USA today" becomes "USA Today".
  for (int32_t end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
    icu::UnicodeString word = s.tempSubStringBetween(start, end);
    icu::UnicodeString upper = word;
    upper.toUpper(loc);
    icu::UnicodeString lower = word;
    lower.toLower(loc);
    // All capitals (and not caseless): an acronym, kept.
    if (word == upper && word != lower) {
      out += word;
    } else {
      out += word.toTitle(nullptr, loc);
    }
  }
  return Utf8(out);
}

std::optional<std::string> FirstLetterToUpperCase(const std::string& utf8, const std::string& locale) {
  if (utf8.empty()) return std::nullopt;
  icu::Locale loc = LocaleOf(locale);
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  s.toLower(loc);
  // Measured after lowering, which can change lengths, and in UTF-16 units: a letter outside the
  // basic plane takes two, and cutting after one would split it.
  int32_t firstLength = U16_LENGTH(s.char32At(0));
  icu::UnicodeString first = s.tempSubString(0, firstLength);
  first.toUpper(loc);
  return Utf8(first + s.tempSubString(firstLength));
}

}  // namespace game
