#pragma once
// The language files: assets/Localize/<Language>.xml, one XML document per
// language; every child element of the root is one entry, its name the key
// and all the text inside it the value.
#include <string>
#include <unordered_map>

namespace game {

using LocalizedTable = std::unordered_map<std::string, std::string>;

struct LanguageFileResult {
  LocalizedTable table;
  std::string error;  // empty when the file was read; names the file and where it broke
  bool ok() const { return error.empty(); }
};

// Parses a language file's text. Duplicate keys keep the first entry and are
// reported in `error` together with the file name and the key.
LanguageFileResult ParseLanguageFile(const std::string& text, const std::string& file);

}  // namespace game
