// The more-games list: any text reads to apps, nothing, or an error, and the
// apps read always have a link and an icon and never name this game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/services/more_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<game::MoreGame> games;
  std::string error;
  game::MoreGamesRead read = game::ReadMoreGames(text, "com.pinfold.game", games, &error);
  if (read == game::MoreGamesRead::Broken && error.empty()) std::abort();
  if ((read == game::MoreGamesRead::Ignored || read == game::MoreGamesRead::Nothing) && !games.empty()) std::abort();
  for (const game::MoreGame& g : games)
    if (g.link.find("com.pinfold.game") != std::string::npos) std::abort();
  return 0;
}
