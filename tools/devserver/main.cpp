// pinfold-devserver --port N --data DIR [--store FILE] [--access-key K] [--api-key K]
// pinfold-devserver --list [--store FILE | --data DIR]
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include <nlohmann/json.hpp>

#include "tools/devserver/devserver.h"

namespace {
// The handler does nothing but set this flag, since little else is permitted inside a signal
// handler; main polls it and does the real shutdown.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

// Exit status is 0 on success, 1 when the store can't be read or the server can't start, and 2
// when a needed folder or file option is absent.
int main(int argc, char** argv) {
  CLI::App cli{"The development server of Pinfold's remote configuration, records and more-games list."};
  devserver::Options options;
  // Replaces the struct's default of 0, so a free port is picked only on an explicit --port 0.
  options.port = 8765;
  bool list = false;
  cli.add_option("--port", options.port, "port to listen on (0: any free port)");
  cli.add_option("--data", options.data, "folder served: remote_config.json, more_game/");
  cli.add_option("--store", options.store, "SQLite file of the received requests (default: records.sqlite beside DATA)");
  cli.add_option("--host", options.host, "address to listen on");
  cli.add_option("--access-key", options.accessKey, "refuse remote API requests without this access-key header");
  cli.add_option("--api-key", options.apiKey, "refuse logger records without this apikey");
  cli.add_flag("--list", list, "print the stored requests as JSON lines and exit");
  CLI11_PARSE(cli, argc, argv);

  if (options.store.empty()) {
    if (options.data.empty()) {
      std::cerr << "pinfold-devserver: give --data or --store\n";
      return 2;
    }
    // For example, --data srv/data gives srv/records.sqlite, outside the served folder.
    options.store = options.data.parent_path() / "records.sqlite";
  }
  // Handled before the --data check below, so listing works with --store alone.
  if (list) {
    std::string error;
    auto requests = devserver::DevServer::ReadStore(options.store, &error);
    if (!error.empty()) {
      std::cerr << "pinfold-devserver: " << error << "\n";
      return 1;
    }
    for (const auto& r : requests) {
      nlohmann::ordered_json line;
      line["id"] = r.id;
      line["time"] = r.time;
      line["method"] = r.method;
      line["path"] = r.path;
      line["query"] = r.query;
      // Parsed so headers nest as an object instead of an escaped string; the false turns off
      // exceptions, so one malformed row can't abort the listing.
      line["headers"] = nlohmann::ordered_json::parse(r.headers, nullptr, false);
      line["body"] = r.body;
      line["status"] = r.status;
      // Bodies may hold bytes that aren't UTF-8, on which a default dump would throw; replace
      // substitutes U+FFFD. Indent -1 keeps each request on one line.
      std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    return 0;
  }
  if (options.data.empty()) {
    std::cerr << "pinfold-devserver: --data is required\n";
    return 2;
  }
  devserver::DevServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    std::cerr << "pinfold-devserver: " << error << "\n";
    return 1;
  }
  // Printed after Start, when the port is known; endl flushes it before the wait loop.
  std::cout << "pinfold-devserver: serving " << options.data.string() << " at " << server.Address()
            << ", storing requests in " << options.store.string() << std::endl;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
