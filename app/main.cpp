#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/command.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/settings.h"

namespace app {

// A static local is built on first use, so registrars in other files can add to it during static
// initialization, whose order across files is not fixed.
std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

void ApplyGlobalOptions(const GlobalOptions& g, bool quietLog) {
  namespace fs = std::filesystem;
  if (!g.assetsDir.empty()) engine::Paths::SetAssets(g.assetsDir);
  if (!g.dataDir.empty()) engine::Paths::SetData(g.dataDir);
  std::error_code ec;
  fs::create_directories(engine::Paths::Data(), ec);
  engine::Log::SetQuiet(quietLog);
  if (!ec) engine::Log::OpenFile((engine::Paths::Data() / "pinfold.log").string());
  // after the log file opens, so a broken settings file is logged there too; the defaults stay
  engine::Settings::Load(g.settingsFile.empty() ? engine::Paths::DefaultSettingsFile() : fs::path(g.settingsFile),
                         !g.settingsFile.empty());
}

}  // namespace app

namespace {

int Main(int argc, char** argv) {
  CLI::App cli{"Pinfold: slide the pins out, save the day."};
  cli.require_subcommand(0, 1);
  app::GlobalOptions global;
  cli.add_option("--data-dir", global.dataDir, "folder of the saved state and the log")->group("Global");
  cli.add_option("--settings", global.settingsFile, "settings file (JSON)")->group("Global");
  cli.add_option("--assets", global.assetsDir, "assets folder")->group("Global");

  auto& commands = app::Commands();
  std::sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::function<int()> toRun;
  std::function<int()> playDefault;
  for (auto& c : commands) {
    CLI::App* sub = cli.add_subcommand(c.name, c.help);
    // the global options may come after the command's name too
    sub->fallthrough();
    auto run = c.setup(*sub, global);
    sub->callback([&toRun, run] { toRun = run; });
    if (c.name == "play") playDefault = run;
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (!toRun) {
    if (!playDefault) {
      std::cout << cli.help();
      return 0;
    }
    toRun = playDefault;
  }
  return toRun();
}

}  // namespace

// The one boundary of the program: whatever a command did not handle ends
// it with a message and exit status 1, never with terminate.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "pinfold: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "pinfold: an unknown error ended the command\n";
  }
  return 1;
}
