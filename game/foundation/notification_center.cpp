/*
 * Routes named notifications to registered observers and turns each one into a method call by
 * name. AddObserver and RemoveObserver edit a map from name to a list of component handles;
 * PostNotification looks up one list and hands the notification, as JSON, to the observers'
 * objects. One centre is shared through a static pointer, which DefaultCenter fills on first use
 * and OnDestroy clears. The codec at the end reads the form that ToJson writes, so both must keep
 * the same three keys.
 */
#include "game/foundation/notification_center.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

PINFOLD_COMPONENT(NotificationCenter);

namespace {
// Returned by reference, so callers can replace the shared pointer as well as read it.
NotificationCenter*& Default() {
  static NotificationCenter* c = nullptr;
  return c;
}
}  // namespace

engine::Json Notification::ToJson() const {
  engine::Json j = engine::Json::object();
  engine::SlotId id = sender.Id();
  // The sender travels as a two-number array, for example [7, 2] for index 7, generation 2; the
  // codec's Read accepts only an array of that length.
  j["sender"] = {id.index, id.generation};
  j["name"] = name;
  j["data"] = data;
  return j;
}

NotificationCenter* NotificationCenter::Existing() { return Default(); }

NotificationCenter* NotificationCenter::DefaultCenter() {
  NotificationCenter*& c = Default();
  if (c) return c;
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  c = rt->CreateObject("Default Notification Center")->AddComponent<NotificationCenter>();
  return c;
}

void NotificationCenter::OnDestroy() {
  // Destroying a centre that is not the shared one must leave the pointer alone.
  if (Default() == this) Default() = nullptr;
}

void NotificationCenter::AddObserver(engine::Component* observer, const std::string& name) {
  if (name.empty()) {
    engine::DebugLog("Null name specified for notification in AddObserver.");
    return;
  }
  if (!observer) return;
  auto& list = notifications[name];
  engine::Ref<engine::Component> ref(observer);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void NotificationCenter::RemoveObserver(engine::Component* observer, const std::string& name) {
  auto it = notifications.find(name);
  if (it == notifications.end() || !observer) return;
  std::erase(it->second, engine::Ref<engine::Component>(observer));
  // An emptied list takes its name out of the map, so a later post of that name ends at the "not
  // found" log.
  if (it->second.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(engine::Component* sender, const std::string& name, engine::Json data) {
  PostNotification(Notification{engine::Ref<engine::Component>(sender), name, std::move(data)});
}

void NotificationCenter::PostNotification(const Notification& n) {
  if (n.name.empty()) {
    engine::DebugLog("Null name sent to PostNotification.");
    return;
  }
  auto it = notifications.find(n.name);
  if (it == notifications.end()) {
    engine::DebugLog("Notify list not found in PostNotification: " + n.name);
    return;
  }
  engine::Json arg = n.ToJson();
  // A snapshot: an observer may register or leave while it is told.
  auto observers = it->second;
  bool anyDead = false;
  for (auto& ref : observers) {
    engine::Component* c = ref.Get();
    if (!c) {
      anyDead = true;
      continue;
    }
    // The observer only selects the object; its own component need not have the method.
    for (auto& other : c->gameObject().Components())
      if (engine::HasMethod(*other, n.name))
        engine::Guard("notification " + n.name, [&] { engine::CallMethodByName(*other, n.name, arg); });
  }
  if (anyDead) {
    // Looked up afresh because a called method may have removed the last observer, which erases
    // the entry and invalidates the earlier iterator.
    auto again = notifications.find(n.name);
    if (again != notifications.end()) {
      std::erase_if(again->second, [](const engine::Ref<engine::Component>& r) { return !r; });
      if (again->second.empty()) notifications.erase(again);
    }
  }
}

size_t NotificationCenter::ObserverCount(const std::string& name) const {
  auto it = notifications.find(name);
  return it == notifications.end() ? 0 : it->second.size();
}

}  // namespace game

namespace engine {
void FieldCodec<game::Notification>::Read(const Json& v, game::Notification& out, LoadContext& ctx) {
  if (!v.is_object()) ctx.Fail("expected a notification");
  out.name = v.value("name", std::string());
  out.data = v.contains("data") ? v["data"] : Json();
  // Stays an empty reference unless a well-formed sender follows.
  out.sender = Ref<Component>();
  if (v.contains("sender") && v["sender"].is_array() && v["sender"].size() == 2) {
    SlotId id{v["sender"][0].get<uint32_t>(), v["sender"][1].get<uint32_t>()};
    out.sender = Ref<Component>(ResolveComponent(id));
  }
}
}  // namespace engine
