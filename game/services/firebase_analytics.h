#pragma once
// The analytics and messaging service. The desktop build's analytics is a
// log of JSON lines (analytics.jsonl in the data folder, written by windowed
// runs only) holding the service's automatic events: "first_open" once per
// installation, "session_start" each run and "user_engagement" with the time
// played when the run ends. The game logs no events of its own. Messages
// that arrive are written to the developer log and nothing more.
// Setting "analytics.enabled" (default true).
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

// Where the automatic events go; unset (headless runs, tests), nothing is written.
class AnalyticsLog {
 public:
  static void SetFile(std::optional<std::filesystem::path> file);
  static const std::optional<std::filesystem::path>& File();
  static bool Enabled() { return File().has_value(); }
  // One line: {"time":"2027-01-04T21:26:42.494Z","event":NAME,"params":{...}}
  static void Event(const std::string& name, nlohmann::ordered_json params = nlohmann::ordered_json::object());
};

enum class DependencyStatus {
  Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission,
  UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther
};
PINFOLD_ENUM_NAMES(DependencyStatus, "Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing",
                   "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther")

// A cloud message as it arrives.
struct FirebaseMessage {
  std::optional<std::string> title, body;  // the notification part, when there is one
  std::string from;
  std::string link;
  std::map<std::string, std::string> data;
};

class Firebase_Analytics : public engine::Component {
  PINFOLD_TYPE(Firebase_Analytics)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  static inline Firebase_Analytics* current = nullptr;

  // run-time state
  bool isInit_firebase = false;
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool messagingSubscribed = false;

  void Awake() override;
  void Start() override;
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const FirebaseMessage& message);
  void OnDestroy() override;
  void Subscribe() {}
  void UnSubcribe() {}

 private:
  DependencyStatus CheckAndFixDependencies() const;
  void InitializeFirebaseMessaging();
  double startedAt_ = 0;
};

}  // namespace game
