/*
 * Prepares a runtime for the desktop and brings up one scene in it. StartScene first has
 * InstallDesktopServices put its callbacks into static hooks of the engine and game, then loads
 * the scene either alone or together with GamePlay. The paired load is asynchronous, so StartScene
 * drives the runtime until both halves are done or one reports an error.
 */
#include "app/scene_start.h"

#include <filesystem>
#include <regex>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/settings.h"
#include "engine/device/vibration.h"
#include "engine/net/http.h"
#include "engine/scene/runtime.h"
#include "game/core/level_run.h"
#include "game/progress/game_managers.h"
#include "game/services/cc_interface.h"
#include "game/services/firebase_analytics.h"

namespace app {

void InstallDesktopServices(engine::Runtime& rt) {
  game::GameManagers::SetReachabilitySource([] { return engine::Settings::GetBool("net.online", true); });
  if (rt.headless) return;
  engine::net::HttpSystem::Install(rt);
  game::AnalyticsLog::SetFile(engine::Paths::Data() / "analytics.jsonl");
  // where a phone would vibrate, a plugged-in game controller rumbles
  engine::Device::SetVibrator([](int milliseconds) {
    // The pad stays open between calls; one that was unplugged is closed first, so that the search
    // below can pick another.
    static SDL_GameController* pad = nullptr;
    if (pad && !SDL_GameControllerGetAttached(pad)) {
      SDL_GameControllerClose(pad);
      pad = nullptr;
    }
    if (!pad) {
      if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
      for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
        if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    }
    // Both motors run at 0xC000 of 0xFFFF, about 75% of full strength.
    if (pad) SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(milliseconds));
  });
  // SDL hands the address to the desktop's opener directly, never to a shell
  game::CC_Interface::LinkOpener = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warn("cannot open " + url + ": " + SDL_GetError());
    return false;
  };
}

bool StartScene(engine::Runtime& rt, const std::string& scene, std::string* error) {
  InstallDesktopServices(rt);
  static const std::regex story("Story[0-9]{2}");
  int level = game::LevelIndexOf(scene);
  // The pattern must match the whole name: "Story03" passes, "Story3" and "Story031" do not.
  // Without GamePlay.json even a level is loaded alone.
  bool besideGamePlay = (level >= 0 || std::regex_match(scene, story)) &&
                        std::filesystem::exists(engine::Paths::Assets() / "scenes" / "GamePlay.json");
  if (!besideGamePlay) {
    if (rt.LoadScene(scene)) return true;
    if (error) *error = "cannot load scene '" + scene + "' (see the log above)";
    return false;
  }
  // Set before either load is requested, so code that runs during loading finds the new level; a
  // negative index leaves the old value in place.
  if (level >= 0) game::GameManagers::LevelCurrent = level;
  auto gameplay = rt.LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  auto part = rt.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  // An error in either load ends the wait early; the check below, not the way the wait ended,
  // decides the result.
  rt.RunUntil([&] { return (gameplay->isDone && part->isDone) || !gameplay->error.empty() || !part->error.empty(); }, 5);
  // a load that failed is done too, with its error set
  if (gameplay->isDone && part->isDone && gameplay->error.empty() && part->error.empty()) return true;
  if (error)
    *error = !gameplay->error.empty() ? gameplay->error
             : !part->error.empty()   ? part->error
                                      : "the scenes GamePlay and " + scene + " did not finish loading";
  return false;
}

}  // namespace app
