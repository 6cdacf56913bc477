#pragma once
// The maker's more-games list, an XML document:
//   <moregames>
//     <app><link>store link</link><icon>icon address</icon><name>Marble Drop</name></app>
//     ...
//   </moregames>
// `name` is optional (the house ads show it); other children are ignored.
// The reader knows nothing else, so it can be fuzzed alone.
#include <string>
#include <vector>

namespace game {

struct MoreGame {
  std::string link;
  std::string icon;
  std::string name;
};

enum class MoreGamesRead {
  Read,     // every app was read
  Ignored,  // empty, or the text "Page not found"
  Nothing,  // no app at /moregames/app
  Broken,   // not well-formed, or an app without link or icon: the apps before it were read
};

// Appends each app whose link does not contain `ownId` (the game does not
// promote itself), in document order; `error` says what stopped a broken one.
MoreGamesRead ReadMoreGames(const std::string& text, const std::string& ownId, std::vector<MoreGame>& out,
                            std::string* error);

}  // namespace game
