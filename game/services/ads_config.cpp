#include "game/services/ads_config.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(AdsConfig);

}  // namespace game
