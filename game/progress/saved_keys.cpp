/*
 * Tells which kind of value belongs to a preference key. A lookup scans the fixed table first and
 * then tries the name patterns, so a fixed name wins over a pattern. The table is built once, at
 * first use, and shared by reference, while a lookup hands back its own copy of the entry.
 */
#include "game/progress/saved_keys.h"

#include <cctype>

namespace game {
namespace {

// Empty input is refused, so a bare prefix such as "PlayerSkin" without an index does not count as
// a known key.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  // isdigit has undefined behaviour for negative values, which a plain char can hold, hence the
  // cast.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The size test is strict: the tail alone is no match, so a timer key needs a name before
// "_start_time". It also keeps the subtraction from wrapping below zero.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

const std::vector<SavedKey>& SavedKeys() {
  static const std::vector<SavedKey> keys = [] {
    std::vector<SavedKey> k = {
        {"Gold", SavedKind::Int, "the player's gold"},
        {"LevelMax", SavedKind::Int, "highest level unlocked, 0-based, 0..222"},
        {"SkinSelected", SavedKind::Int, "equipped hero skin"},
        {"SkinsProgress", SavedKind::Json, "owned hero skins"},
        {"SkinProgress", SavedKind::Int, "gift-skin bar, 0..100"},
        {"GameSound", SavedKind::Bool, "sound effects on"},
        {"GameMusic", SavedKind::Bool, "music on"},
        {"GameVibrate", SavedKind::Bool, "vibration on"},
        {"GameIntro", SavedKind::Bool, "the intro was played to its end"},
        {"IsShowRated", SavedKind::Bool, "the player rated the game"},
        {"RateCount", SavedKind::Int, "wins since the last rating prompt"},
        {"FirstRateGame", SavedKind::Bool, "the first rating prompt was shown"},
        {"PushCount", SavedKind::Int, "events since the last cross-promotion dialog"},
        {"FirstPushGame", SavedKind::Bool, "the first cross-promotion dialog was shown"},
        {"MatchPlayNumber", SavedKind::Int, "games since the last end-of-game advertisement"},
        {"UseCheatTime", SavedKind::Bool, "undo moves of the device clock"},
        {"LoseNumber", SavedKind::Int, "losses"},
        {"WinNumber", SavedKind::Int, "wins"},
        {"ReplayNumber", SavedKind::Int, "replays"},
        {"FirstWin", SavedKind::Bool, "first win flag"},
        {"FirstLose", SavedKind::Bool, "first loss flag"},
        {"GameLanguage", SavedKind::Int, "chosen language, 0..13"},
        {"sc_remote_config", SavedKind::Text, "last remote configuration (JSON)"},
        {"keyIsOpenPushLog", SavedKind::Int, "event-log switch, 1/0"},
        {"idSkinsGiftInGame", SavedKind::Int, "first skin still to offer as a gift"},
    };
    for (int i = 0; i < 40; ++i) {
      // "Story39" takes seven characters plus the terminator, which fills the buffer exactly; a
      // three-digit index would be cut short.
      char name[8];
      std::snprintf(name, sizeof name, "Story%02d", i);
      k.push_back({name, SavedKind::Bool, "story scene shown"});
    }
    return k;
  }();
  return keys;
}

std::optional<SavedKey> FindSavedKey(const std::string& key) {
  for (const SavedKey& k : SavedKeys())
    if (k.key == key) return k;
  // rfind from position 0 tests only the start of the key. The prefix has 10 characters, so
  // "PlayerSkin12" leaves "12" for the digit check.
  if (key.rfind("PlayerSkin", 0) == 0 && AllDigits(key.substr(10))) return SavedKey{key, SavedKind::Int, "skin activated"};
  // Here the prefix is 19 characters long, underscore included.
  if (key.rfind("IsSkinShowedInGame_", 0) == 0 && AllDigits(key.substr(19)))
    return SavedKey{key, SavedKind::Bool, "skin offered as a gift"};
  if (EndsWith(key, "_start_time")) return SavedKey{key, SavedKind::Date, "timer start"};
  if (EndsWith(key, "_finish_time")) return SavedKey{key, SavedKind::Date, "timer finish"};
  return std::nullopt;
}

const char* SavedKindName(SavedKind kind) {
  switch (kind) {
    case SavedKind::Int: return "int";
    case SavedKind::Bool: return "bool";
    case SavedKind::Float: return "float";
    case SavedKind::Text: return "text";
    case SavedKind::Json: return "json";
    case SavedKind::Date: return "date";
  }
  return "?";
}

}  // namespace game
