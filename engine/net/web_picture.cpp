/*
 * Answers a picture request from the art library when it can, and otherwise fetches, decodes and
 * stores the picture first. Request keeps the callers waiting for an address in pending_, so
 * requests made during a fetch share it. The reply's callback then gives them all the same result,
 * an art name or an empty string.
 */
#include "engine/net/web_picture.h"

#include <cstdio>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/net/url.h"
#include "engine/render/art.h"
#include "engine/render/picture.h"

namespace engine::net {

std::string WebPictures::ArtName(const std::string& url) {
  // FNV-1a, 64 bits: a stable name per address
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : url) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // "web/", 16 hex digits and the terminator take 21 of the 24 bytes.
  char text[24];
  std::snprintf(text, sizeof text, "web/%016llx", static_cast<unsigned long long>(h));
  return text;
}

WebPictures* WebPictures::Of(Runtime& rt) {
  if (auto* s = rt.GetSystem<WebPictures>()) return s;
  return rt.AddSystem(std::make_unique<WebPictures>());
}

void WebPictures::Request(const std::string& url, Done done) {
  auto give = [&](const std::string& art) {
    if (done) Guard("web picture", [&] { done(art); });
  };
  std::string art = ArtName(url);
  if (ArtLibrary::Get().HasPicture(art)) return give(art);
  Runtime* rt = Runtime::Current();
  HttpSystem* http = HttpSystem::Current();
  if (!rt || !http) return give("");
  if (!IsWebAddress(url)) {
    Log::Warn("picture not fetched (only http and https are): '" + MaskSecrets(url) + "'");
    return give("");
  }
  if (ArtLibrary::Get().PictureCount() >= kMaxPictures) {
    Log::Warn("picture not fetched: {} pictures are held already", kMaxPictures);
    return give("");
  }
  WebPictures* self = Of(*rt);
  auto& waiting = self->pending_[url];
  waiting.push_back(std::move(done));
  if (waiting.size() > 1) return;
  HttpRequest r;
  r.url = url;
  r.timeoutSeconds = 10;
  r.maxBodyBytes = kMaxBytes;
  http->Send(r, [self, url, art](const HttpResponse& reply) {
    // The list is taken out and its entry erased before the callers run, so one that asks again
    // after a failure starts a new fetch and does not join the finished one.
    std::vector<Done> callers = std::move(self->pending_[url]);
    self->pending_.erase(url);
    // Stays empty unless the picture ends up in the library; one already held under this name
    // counts too.
    std::string made;
    if (!reply.Succeeded()) {
      Log::Warn("picture {}: {}", MaskSecrets(url), reply.error);
    } else {
      Image pixels;
      std::string error;
      if (!DecodePicture(reply.body, pixels, &error))
        Log::Warn("picture {}: {}", MaskSecrets(url), error);
      else if (ArtLibrary::Get().AddPicture(art, std::move(pixels), {0, 0}) || ArtLibrary::Get().HasPicture(art))
        made = art;
    }
    for (Done& d : callers)
      if (d) Guard("web picture", [&] { d(made); });
  });
}

}  // namespace engine::net
