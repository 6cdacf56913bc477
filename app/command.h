#pragma once
// The `pinfold` subcommands. Each command lives in its own file of app/ and
// registers itself with PINFOLD_COMMAND; main() builds the command line from
// the registry.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace app {

// Options every command takes.
struct GlobalOptions {
  std::string dataDir;
  std::string settingsFile;
  std::string assetsDir;
};

struct Command {
  std::string name;
  std::string help;
  // Adds the command's own options to `sub`; the returned function runs it and
  // gives the exit status.
  std::function<std::function<int()>(CLI::App& sub, const GlobalOptions& global)> setup;
};

std::vector<Command>& Commands();

struct CommandRegistrar {
  explicit CommandRegistrar(Command c) { Commands().push_back(std::move(c)); }
};

// Applies the global options: data and assets folders, the log file.
void ApplyGlobalOptions(const GlobalOptions& g, bool quietLog);

}  // namespace app

#define PINFOLD_CONCAT_(a, b) a##b
#define PINFOLD_CONCAT(a, b) PINFOLD_CONCAT_(a, b)
#define PINFOLD_COMMAND(...) \
  static ::app::CommandRegistrar PINFOLD_CONCAT(pinfoldCommand_, __LINE__){::app::Command{__VA_ARGS__}}
