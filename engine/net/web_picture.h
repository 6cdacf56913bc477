#pragma once
// Pictures from the web (icons of the maker's other games) as art: fetched
// over http or https (at most 4 MiB), decoded and size-checked, then added
// to the art library under a name of their own ("web/" and a digest of the
// address). Each address is fetched once a run; later requests are answered
// at once. A failed fetch is tried again on the next request.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/http.h"

namespace engine::net {

class WebPictures : public System {
 public:
  static constexpr size_t kMaxBytes = 4 << 20;
  static constexpr size_t kMaxPictures = 64;

  // `done` gets the art name, or empty when no picture came. Without a
  // network in this run it is called at once, empty.
  using Done = std::function<void(const std::string& art)>;
  static void Request(const std::string& url, Done done);
  // The art name a picture from this address gets.
  static std::string ArtName(const std::string& url);

 private:
  static WebPictures* Of(Runtime& rt);
  std::unordered_map<std::string, std::vector<Done>> pending_;
};

}  // namespace engine::net
