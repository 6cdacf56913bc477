#pragma once
// The records the game sends to the maker's servers. Each is a JSON object
// of its fields in declaration order, "clientTime" first, with no envelope:
//   {"clientTime":1767225600000,"level":5,"difficulty":"normal","duration":37,
//    "status":"fail","where":"","country":"DE","version":"2.3","platform":"android"}
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/fields.h"

namespace game::QLNetWork {

using OrderedJson = nlohmann::ordered_json;

class IMessage {
 public:
  virtual ~IMessage() = default;
  // The protocol's event name; empty for a record that has none.
  virtual std::string GetEvent() const = 0;
};

class CSMessage : public IMessage {
 public:
  // Local wall-clock milliseconds when the record was made.
  int64_t clientTime;

  CSMessage();
  // The record's type name, as the developer log shows it.
  virtual const char* TypeName() const = 0;
  OrderedJson ToJson() const;
  // UTF-8; a byte that is not UTF-8 becomes U+FFFD rather than failing the record.
  std::string ToJsonText() const { return ToJson().dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

  // To the logger endpoint; the importance flag has no effect.
  void Send(bool important);
  void Send(const std::string& address, bool withAccessKey);
  void Send(const std::string& address, bool withAccessKey, std::function<void(const std::string& reply)> callback);

 protected:
  virtual void WriteFields(OrderedJson& out) const = 0;
};

// Fields copied from the connection manager when a record is made.
struct Origin {
  std::string country, version, platform;
  Origin();
  void Write(OrderedJson& out) const;
};

// Sent once per start to the remote API; it has no event name.
class CSNotifyUser : public CSMessage {
 public:
  std::string request_id;
  std::string player_id;
  std::string player_name;
  std::string version;
  std::string platform;
  std::string country;
  std::string timezone;
  std::string GetEvent() const override { return {}; }
  const char* TypeName() const override { return "CSNotifyUser"; }

 protected:
  void WriteFields(OrderedJson& out) const override;
};

class CSLevelLog : public CSMessage {
 public:
  int level = 0;
  std::string difficulty;
  int duration = 0;
  std::string status;
  std::string where;
  Origin origin;
  std::string GetEvent() const override;
  const char* TypeName() const override { return "CSLevelLog"; }

 protected:
  void WriteFields(OrderedJson& out) const override;
};

class CSAdLog : public CSMessage {
 public:
  std::string sessionId;
  std::string type;
  std::string adId, adSource, adName;
  std::string adWhere;
  int level = 0;
  Origin origin;
  std::string GetEvent() const override;
  const char* TypeName() const override { return "CSAdLog"; }

 protected:
  void WriteFields(OrderedJson& out) const override;
};

enum class FlowType { source = 0, sink = 1 };
PINFOLD_ENUM_NAMES(FlowType, "source", "sink")
enum class TypeGiftCode { Coupon = 0, Promotion = 1 };
PINFOLD_ENUM_NAMES(TypeGiftCode, "Coupon", "Promotion")

class CSResourceLog : public CSMessage {
 public:
  std::string flowType;
  std::string itemType;
  std::string itemId;
  std::string currency;
  int amount = 0;
  int level = 0;
  Origin origin;
  std::string GetEvent() const override;
  const char* TypeName() const override { return "CSResourceLog"; }

 protected:
  void WriteFields(OrderedJson& out) const override;
};

class CSLoadGameLog : public CSMessage {
 public:
  int64_t timeLoadGame = 0;
  int level = 0;
  std::string GetEvent() const override;
  const char* TypeName() const override { return "CSLoadGameLog"; }

 protected:
  void WriteFields(OrderedJson& out) const override;
};

class CSUpdateAdLog : public CSMessage {
 public:
  std::string sessionId;
  std::string status;
  std::string GetEvent() const override;
  const char* TypeName() const override { return "CSUpdateAdLog"; }

 protected:
  void WriteFields(OrderedJson& out) const override;
};

// The protocol's event names: cs_ from the client, sc_ from the server.
namespace CoreEvents {
inline constexpr const char* CS_INIT_SESSION = "cs_init_session";
inline constexpr const char* SC_INIT_SESSION = "sc_init_session";
inline constexpr const char* CS_UPDATE_ACCOUNT = "cs_update_account";
inline constexpr const char* SC_UPDATE_ACCOUNT_RSP = "sc_update_account_rsp";
inline constexpr const char* SC_CLIENT_CONFIG = "sc_client_config";
inline constexpr const char* CS_LEVEL_LOG = "cs_level_log";
inline constexpr const char* CS_RESOURCE_LOG = "cs_resource_log";
inline constexpr const char* CS_AD_LOG = "cs_ad_log";
inline constexpr const char* SC_AD_LOG = "sc_ad_log";
inline constexpr const char* CS_UPDATE_AD_LOG = "cs_update_ad_log";
inline constexpr const char* SC_UPDATE_AD_LOG = "sc_update_ad_log";
inline constexpr const char* CS_LOAD_GAME_LOG = "cs_load_game_log";
inline constexpr const char* SC_LOAD_GAME_LOG = "sc_load_game_log";
inline constexpr const char* CS_FORCE_UPDATE_VERSION = "cs_force_update_version";
inline constexpr const char* SC_FORCE_UPDATE_VERSION = "sc_force_update_version";
inline constexpr const char* CS_FORCE_CLOSE = "cs_force_close";
inline constexpr const char* SC_FORCE_CLOSE = "sc_force_close";
}  // namespace CoreEvents

}  // namespace game::QLNetWork
