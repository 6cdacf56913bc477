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
// the setting "net.online" (default true) and, with a window, links opened in
// the browser.
void InstallDesktopServices(bool withBrowser);

// False (with `error`) when a scene cannot be loaded.
bool StartScene(engine::Runtime& rt, const std::string& scene, std::string* error);

}  // namespace app
