/*
 * Turns deployment settings into checked addresses and keys. Host and Key each read one setting
 * and return either a value that passed the checks or an empty string, so their callers test only
 * for empty. The logger address is joined from both, and the table files it under this game's
 * package id. Settings are read again on each call; only the compiled patterns are kept.
 */
#include "game/services/server_hosts.h"

#include <regex>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/net/url.h"

namespace game::ServerHosts {

namespace {

namespace S = engine::Settings;

std::string Host(const char* key) {
  std::string v = S::GetString(key, "");
  while (!v.empty() && v.back() == '/') v.pop_back();
  // Tested after the slashes are stripped, so a setting of "//" counts as unset and gives no
  // warning.
  if (v.empty()) return {};
  if (v.find("://") == std::string::npos) v = "https://" + v;
  bool secure = v.rfind("https://", 0) == 0;
  bool local = v.rfind("http://", 0) == 0 && engine::net::IsLoopback(v);
  // A query or fragment is refused because LoggerEndpoint appends its own "?apikey=".
  if (!engine::net::IsWebAddress(v) || v.find_first_of("?#") != std::string::npos || !(secure || local)) {
    engine::Log::Warn("setting {}: '{}' is not a host (https, or http to this machine only); not used", key, v);
    return {};
  }
  return v;
}

std::string Key(const char* key, const std::regex& shape, const char* what) {
  std::string v = S::GetString(key, "");
  if (v.empty()) return {};
  if (!std::regex_match(v, shape)) {
    // Unlike the warning in Host, this one leaves out the value, since it is a key.
    engine::Log::Warn("setting {}: expected {}; not used", key, what);
    return {};
  }
  return v;
}

}  // namespace

std::string RemoteApi() { return Host("remote.host"); }

std::string AccessKey() {
  static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  return Key("remote.accessKey", guid, "a GUID of lower-case hexadecimal digits (8-4-4-4-12)");
}

std::string LoggerEndpoint() {
  static const std::regex apiKey("^[A-Za-z0-9]{32}$");
  std::string host = Host("logger.host");
  std::string key = Key("logger.apiKey", apiKey, "32 letters and digits");
  // Both settings are read before this test, so if both are malformed, both warnings are logged.
  if (host.empty() || key.empty()) return {};
  std::string base = engine::net::WithDefaultPort(host, 8443);
  if (base.empty()) return {};
  return base + "?apikey=" + key;
}

std::string MoreGames() { return Host("moregames.host"); }

std::string PackageId() { return S::GetString("app.packageId", "com.pinfold.game"); }

std::string AppVersion() { return S::GetString("app.version", "2.3"); }

std::map<std::string, std::string> LoggerEndpointTable() {
  std::map<std::string, std::string> table;
  std::string own = LoggerEndpoint();
  if (!own.empty()) table[PackageId()] = own;
  return table;
}

}  // namespace game::ServerHosts
