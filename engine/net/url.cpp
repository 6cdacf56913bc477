/*
 * Reads addresses with curl's own URL parser, so the checks here see an address as the transfer
 * will. Split breaks it into lower-case scheme, host and port, and the yes-or-no checks compare
 * those parts; an address that does not parse fails each of them. MaskSecrets works on the raw
 * text instead, so it also handles strings that are no address.
 */
#include "engine/net/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::net {

namespace {

struct Parts {
  std::string scheme, host, port;
};

// The scheme, host and port of an absolute address; false when it is not one.
bool Split(const std::string& url, Parts& out) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
  // The flag lets schemes that curl cannot fetch parse too; IsWebAddress does the rejecting.
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return false;
  auto part = [&](CURLUPart which, unsigned flags, std::string& into) {
    char* text = nullptr;
    if (curl_url_get(u.get(), which, &text, flags) != CURLUE_OK) return false;
    into = text;
    curl_free(text);
    return true;
  };
  if (!part(CURLUPART_SCHEME, 0, out.scheme) || !part(CURLUPART_HOST, 0, out.host)) return false;
  // An https address without a port gives 443 here, so SameOrigin finds it equal to one that names
  // 443. A scheme with no known port leaves this empty, which is not a failure.
  part(CURLUPART_PORT, CURLU_DEFAULT_PORT, out.port);
  std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(out.host.begin(), out.host.end(), out.host.begin(), [](unsigned char c) { return std::tolower(c); });
  return !out.host.empty();
}

bool EqualsNoCase(const std::string& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  Parts p;
  return Split(url, p) && (p.scheme == "http" || p.scheme == "https");
}

bool IsLoopback(const std::string& url) {
  Parts p;
  if (!Split(url, p)) return false;
  if (p.host == "localhost" || p.host == "[::1]") return true;
  return p.host.rfind("127.", 0) == 0 && std::all_of(p.host.begin(), p.host.end(), [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); });
}

bool SameOrigin(const std::string& a, const std::string& b) {
  Parts x, y;
  return Split(a, x) && Split(b, y) && x.scheme == y.scheme && x.host == y.host && x.port == y.port;
}

std::string WithDefaultPort(const std::string& url, int port) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  char* text = nullptr;
  // With no flags this succeeds only when the address names a port itself, and that port then
  // stays. A new port that curl rejects, such as 70000, gives an empty result.
  if (curl_url_get(u.get(), CURLUPART_PORT, &text, 0) == CURLUE_OK) {
    curl_free(text);
  } else if (curl_url_set(u.get(), CURLUPART_PORT, std::to_string(port).c_str(), 0) != CURLUE_OK) {
    return {};
  }
  if (curl_url_get(u.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
  std::string out = text;
  curl_free(text);
  return out;
}

std::string EncodeQueryValue(const std::string& value) {
  // "a&b=c" becomes "a%26b%3Dc". For length 0 curl measures the text itself, which for an empty
  // string still gives an empty result.
  char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
  if (!escaped) return {};
  std::string out = escaped;
  curl_free(escaped);
  return out;
}

std::string MaskSecrets(const std::string& url) {
  size_t query = url.find('?');
  if (query == std::string::npos) return url;
  size_t end = url.find('#', query);
  if (end == std::string::npos) end = url.size();
  std::string out = url.substr(0, query + 1);
  size_t at = query + 1;
  // Copies the query pair by pair, keeping order and empty pieces: "?a=1&ApiKey=K#f" comes out as
  // "?a=1&ApiKey=***#f". The last piece sets at to end + 1, which ends the loop.
  while (at <= end) {
    size_t next = url.find('&', at);
    if (next == std::string::npos || next > end) next = end;
    std::string pair = url.substr(at, next - at);
    size_t eq = pair.find('=');
    if (eq != std::string::npos && EqualsNoCase(pair.substr(0, eq), "apikey")) pair = pair.substr(0, eq + 1) + "***";
    out += pair;
    if (next < end) out += '&';
    at = next + 1;
  }
  out += url.substr(end);
  return out;
}

}  // namespace engine::net
