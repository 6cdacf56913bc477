#pragma once
// How the window and `pinfold shot` start a scene: a level ("Level07") or
// story scene ("Story03") the way the game loads it, beside "GamePlay";
// any other scene alone.
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The desktop's stand-ins for the phone's services: network reachability from
// the setting "net.online" (default true) and, with a window, the HTTP client,
// the analytics log and links opened in the browser. Headless runs (verify, run, shot) talk to
// no server, so they never send records of their own plays.
void InstallDesktopServices(engine::Runtime& rt);

// False (with `error`) when a scene cannot be loaded.
bool StartScene(engine::Runtime& rt, const std::string& scene, std::string* error);

}  // namespace app
