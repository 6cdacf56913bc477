#pragma once
// Case changes of displayed texts through ICU, in the rules of the text's
// language (Turkish dotted and dotless i, German sharp s, Vietnamese and
// Cyrillic letters with their marks).
#include <optional>
#include <string>

namespace game {

// `locale` is an ICU locale name ("tr", "de", "vi"); "" means the root rules.
std::string ToUpperCase(const std::string& utf8, const std::string& locale);
std::string ToLowerCase(const std::string& utf8, const std::string& locale);
// The first letter of every word upper case and the rest lower case; words
// written all in capitals (acronyms) are kept as they are.
std::string ToTitleCase(const std::string& utf8, const std::string& locale);
// The text in lower case with its first character raised; nullopt for an empty text.
std::optional<std::string> FirstLetterToUpperCase(const std::string& utf8, const std::string& locale);

}  // namespace game
