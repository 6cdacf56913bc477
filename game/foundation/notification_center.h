#pragma once
// An in-process publish-subscribe hub by notification name. Posting calls the
// method named like the notification on every component of each observer's
// object that registers such a method ("ChangeLanguage" on every label).
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

struct Notification {
  engine::Ref<engine::Component> sender;
  std::string name;
  engine::Json data;  // an object of key -> value, or null

  // The form a notification travels in when it is passed to a method by name.
  engine::Json ToJson() const;
};

class NotificationCenter : public engine::Component {
  PINFOLD_TYPE(NotificationCenter)

 public:
  // The one centre; made on first use as "Default Notification Center".
  static NotificationCenter* DefaultCenter();
  // The centre if one exists; never creates one (for observers that leave).
  static NotificationCenter* Existing();

  void AddObserver(engine::Component* observer, const std::string& name);
  void RemoveObserver(engine::Component* observer, const std::string& name);
  void PostNotification(engine::Component* sender, const std::string& name, engine::Json data = {});
  void PostNotification(const Notification& notification);

  size_t ObserverCount(const std::string& name) const;
  void OnDestroy() override;

 private:
  std::map<std::string, std::vector<engine::Ref<engine::Component>>> notifications;
};

}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::Notification> {
  static void Read(const Json& v, game::Notification& out, LoadContext& ctx);
};
}  // namespace engine
