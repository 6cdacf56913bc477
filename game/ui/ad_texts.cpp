// The house ads speak the player's language: the ad adapter asks the language files.
#include "game/services/cc_ads.h"
#include "game/ui/localization_manager.h"

namespace game {
namespace {

const bool adTextsWired = [] {
  CC_Ads::TextSource = [](const std::string& key, const std::string& fallback) {
    LocalizationManager* lm = LocalizationManager::instance;
    if (!lm) return fallback;
    std::string text = lm->GetLocalizedValue(key);
    return text == lm->missingTextString || text.empty() ? fallback : text;
  };
  return true;
}();

}  // namespace
}  // namespace game
