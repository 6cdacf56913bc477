#pragma once
// Web addresses as the game handles them: only http and https are fetched or
// opened, query values are percent-encoded, and secrets in a query are
// masked before an address reaches the log.
#include <string>

namespace engine::net {

// An absolute http or https address with a host.
bool IsWebAddress(const std::string& url);
// The address's host is this machine (localhost, 127.0.0.0/8, ::1).
bool IsLoopback(const std::string& url);
// Same scheme, host and port.
bool SameOrigin(const std::string& a, const std::string& b);
// The address with `port` when it names none ("https://h" -> "https://h:8443/");
// empty when it is not an address.
std::string WithDefaultPort(const std::string& url, int port);
// A query value that cannot add parameters of its own: everything but
// letters, digits and "-._~" is percent-encoded.
std::string EncodeQueryValue(const std::string& value);
// The address with the value of every secret query parameter ("apikey")
// replaced by "***", for the log.
std::string MaskSecrets(const std::string& url);

}  // namespace engine::net
