/*
 * Turns the text of a more-games list into records. The text is parsed as XML, each app element is
 * checked for its two required children, and the trimmed values are appended to the caller's list.
 */
#include "game/services/more_games.h"

#include <pugixml.hpp>

#include "engine/base/outside_data.h"

namespace game {

namespace {
std::string Trimmed(const char* text) {
  std::string s = text;
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

MoreGamesRead ReadMoreGames(const std::string& text, const std::string& ownId, std::vector<MoreGame>& out,
                            std::string* error) {
  if (text.empty() || text == "Page not found") return MoreGamesRead::Ignored;
  pugi::xml_document doc;
  if (!engine::ParseXml(text, doc, error)) return MoreGamesRead::Broken;
  pugi::xpath_node_set apps = doc.select_nodes("/moregames/app");
  if (apps.empty()) return MoreGamesRead::Nothing;
  // Counts from 1 and includes skipped apps, so "app 3" in an error is the third app element of
  // the document.
  int index = 0;
  for (const pugi::xpath_node& node : apps) {
    ++index;
    pugi::xml_node app = node.node();
    pugi::xml_node link = app.child("link"), icon = app.child("icon");
    if (!link || !icon) {
      if (error) *error = "app " + std::to_string(index) + " has no " + (link ? "icon" : "link");
      return MoreGamesRead::Broken;
    }
    MoreGame game{Trimmed(link.text().get()), Trimmed(icon.text().get()), Trimmed(app.child("name").text().get())};
    // An empty id is found in every string, so without the first test no game would be listed.
    if (!ownId.empty() && game.link.find(ownId) != std::string::npos) continue;
    out.push_back(std::move(game));
  }
  return MoreGamesRead::Read;
}

}  // namespace game
