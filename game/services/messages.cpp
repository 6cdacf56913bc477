/*
 * Builds the event messages and passes them to the network manager. A message is stamped when
 * constructed, filled in by its caller, then sent; ToJson writes the stamp and lets the concrete
 * type add its own fields through WriteFields. The ordered JSON keeps the order of the writes, so
 * moving a line moves its key in the output.
 */
#include "game/services/messages.h"

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "game/services/net_manager.h"

namespace game::QLNetWork {

// The time is that of construction, so a message built early and sent late carries the earlier
// time.
CSMessage::CSMessage() : clientTime(engine::Device::LocalMilliseconds()) {}

OrderedJson CSMessage::ToJson() const {
  OrderedJson out = OrderedJson::object();
  out["clientTime"] = clientTime;
  WriteFields(out);
  return out;
}

// The flag has no effect here; true and false send alike.
void CSMessage::Send(bool) { NetManager::Instance().Send(*this); }

void CSMessage::Send(const std::string& address, bool withAccessKey) {
  NetManager::Instance().Send(address, withAccessKey, *this);
}

void CSMessage::Send(const std::string& address, bool withAccessKey, std::function<void(const std::string&)> callback) {
  NetManager::Instance().Send(address, withAccessKey, *this, std::move(callback));
}

// Copies the manager's values at construction, so they must be set by then; a later change does
// not reach an origin already built.
Origin::Origin() {
  const NetManager& net = NetManager::Instance();
  country = net.country;
  version = net.version;
  platform = net.platform;
}

void Origin::Write(OrderedJson& out) const {
  out["country"] = country;
  out["version"] = version;
  out["platform"] = platform;
}

// Writes its own version, platform and country instead of using an Origin, so the caller has to
// fill them.
void CSNotifyUser::WriteFields(OrderedJson& out) const {
  out["request_id"] = request_id;
  out["player_id"] = player_id;
  out["player_name"] = player_name;
  out["version"] = version;
  out["platform"] = platform;
  out["country"] = country;
  out["timezone"] = timezone;
}

std::string CSLevelLog::GetEvent() const { return CoreEvents::CS_LEVEL_LOG; }
void CSLevelLog::WriteFields(OrderedJson& out) const {
  out["level"] = level;
  out["difficulty"] = difficulty;
  out["duration"] = duration;
  out["status"] = status;
  out["where"] = where;
  origin.Write(out);
}

std::string CSAdLog::GetEvent() const { return CoreEvents::CS_AD_LOG; }
// Each key is written even when the caller left the field alone. LogManager::LogAds sets only
// type, adWhere and level, so the others go out with their initial values.
void CSAdLog::WriteFields(OrderedJson& out) const {
  out["sessionId"] = sessionId;
  out["type"] = type;
  out["adId"] = adId;
  out["adSource"] = adSource;
  out["adName"] = adName;
  out["adWhere"] = adWhere;
  out["level"] = level;
  origin.Write(out);
}

std::string CSResourceLog::GetEvent() const { return CoreEvents::CS_RESOURCE_LOG; }
void CSResourceLog::WriteFields(OrderedJson& out) const {
  out["flowType"] = flowType;
  out["itemType"] = itemType;
  out["itemId"] = itemId;
  out["currency"] = currency;
  out["amount"] = amount;
  out["level"] = level;
  origin.Write(out);
}

std::string CSLoadGameLog::GetEvent() const { return CoreEvents::CS_LOAD_GAME_LOG; }
// Carries no origin, unlike the level, ad and resource logs, so country, version and platform are
// absent.
void CSLoadGameLog::WriteFields(OrderedJson& out) const {
  out["timeLoadGame"] = timeLoadGame;
  out["level"] = level;
}

std::string CSUpdateAdLog::GetEvent() const { return CoreEvents::CS_UPDATE_AD_LOG; }
void CSUpdateAdLog::WriteFields(OrderedJson& out) const {
  out["sessionId"] = sessionId;
  out["status"] = status;
}

}  // namespace game::QLNetWork
