#pragma once
// The connection manager of the event logger: the values every record
// carries, the user notice sent at start, the sending of records, and the
// remote configuration's request and reply. There is no queue and no retry:
// a record whose post fails is dropped with a warning.
#include <functional>
#include <string>

#include "engine/scene/hook.h"

namespace game {

namespace QLNetWork {
class CSMessage;
}

class NetManager {
 public:
  static NetManager& Instance();
  // Forgets the instance; the next use makes a new one with the defaults.
  static void Destroy();

  std::string uri;  // the logger endpoint chosen at start
  std::string platform = "PC";
  std::string version = "1.0";
  std::string country = "EN";

  // Raised when a fresh remote configuration arrived and was taken.
  static inline engine::Hook<> OnCallback{"OnCallback"};

  // Keeps the logger endpoint, takes the device's values, sends the user
  // notice and asks for the remote configuration.
  void Start(const std::string& loggerUri);
  void SendNotifyUser();
  // To the logger endpoint, without the access key.
  void Send(const QLNetWork::CSMessage& message);
  void Send(const std::string& address, bool withAccessKey, const QLNetWork::CSMessage& message,
            std::function<void(const std::string& reply)> success = nullptr);

  void LoadRemoteConfig(const std::string& keyValue);
  static void CallbackSuccess(const std::string& reply);
  static void CallbackFail(const std::string& reply);
};

}  // namespace game
