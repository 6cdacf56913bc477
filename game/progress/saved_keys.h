#pragma once
// Every preference key the game uses, with its kind, so tools that read and
// write the saved state (`pinfold prefs`) keep each key's type and form.
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class SavedKind {
  Int,    // store integer
  Bool,   // store integer 1 / 0
  Float,  // store float
  Text,   // store text
  Json,   // text: the owned-skin list [{"Type":N},...]
  Date,   // text: decimal of the 64-bit binary date
};

struct SavedKey {
  std::string key;
  SavedKind kind;
  std::string meaning;
};

// The kind of a known key (fixed names and the name patterns such as
// "PlayerSkin" + index or a timer's "_finish_time"); nullopt for unknown keys.
std::optional<SavedKey> FindSavedKey(const std::string& key);
// The fixed names, in table order.
const std::vector<SavedKey>& SavedKeys();
const char* SavedKindName(SavedKind kind);

}  // namespace game
