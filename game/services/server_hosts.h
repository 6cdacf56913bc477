#pragma once
// Where the maker's servers are and the keys they want: deployment settings,
// never the source. A host is a bare name (reached over https) or a full
// address; plain http is accepted only for this machine (the development
// server). A malformed key or host is refused with a warning naming the
// setting, and the exchanges that need it are not made.
//   remote.host        the remote API: configuration and user notice
//   remote.accessKey   its "access-key" header: a GUID (8-4-4-4-12 lower-case hex)
//   logger.host        the event logger (port 8443 unless the host names one)
//   logger.apiKey      the logger's "apikey": 32 letters and digits
//   moregames.host     the web host of the more-games list
//   app.packageId      this game's package identifier (default "com.pinfold.game")
//   app.version        this game's version text (default "2.3")
#include <map>
#include <string>

namespace game::ServerHosts {

// "https://config.example.test", or empty when unset or refused.
std::string RemoteApi();
std::string AccessKey();
// The logger endpoint: host, port 8443, path "/" and the apikey; empty when either is missing.
std::string LoggerEndpoint();
std::string MoreGames();
std::string PackageId();
std::string AppVersion();
// The logger endpoint of each application of the maker: only this game's own entry.
std::map<std::string, std::string> LoggerEndpointTable();

}  // namespace game::ServerHosts
