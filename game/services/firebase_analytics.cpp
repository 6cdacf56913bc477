/*
 * Appends analytics events as JSON lines to one file shared by the whole process, and holds the
 * component that writes them over a session. Awake decides which copy is current, Start checks the
 * settings and the folder before it logs, and OnDestroy logs the time played only if Start ran to
 * its end. With no file set, Event returns at once and Start stops early.
 */
#include "game/services/firebase_analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

namespace {

std::optional<std::filesystem::path>& Sink() {
  static std::optional<std::filesystem::path> file;
  return file;
}

std::string NowUtc() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[48];
  // The fraction comes from the same reading as the seconds, so the two agree: 1500 ms since the
  // epoch gives second 1 and ".500".
  std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000));
  return out;
}

// The installation's first run is marked in the data folder beside the log.
constexpr const char* kFirstOpenMark = "analytics-first-open";

}  // namespace

void AnalyticsLog::SetFile(std::optional<std::filesystem::path> file) { Sink() = std::move(file); }
const std::optional<std::filesystem::path>& AnalyticsLog::File() { return Sink(); }

void AnalyticsLog::Event(const std::string& name, nlohmann::ordered_json params) {
  if (!Sink()) return;
  nlohmann::ordered_json line;
  line["time"] = NowUtc();
  line["event"] = name;
  line["params"] = std::move(params);
  std::ofstream out(*Sink(), std::ios::app);
  // An indent of -1 keeps the object on one line, as the log format needs. The replace handler
  // substitutes invalid UTF-8, where the default one would throw.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  if (!out) engine::Log::Warn("analytics: cannot write " + Sink()->string());
}

void Firebase_Analytics::Awake() {
  if (current && current != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  current = this;
}

DependencyStatus Firebase_Analytics::CheckAndFixDependencies() const {
  if (!engine::Settings::GetBool("analytics.enabled", true)) return DependencyStatus::UnavailableDisabled;
  std::error_code ec;
  // Dereferences File(), so the caller must have checked Enabled() first. The error code overload
  // makes a failed lookup count as a missing folder instead of throwing.
  if (!std::filesystem::is_directory(AnalyticsLog::File()->parent_path(), ec)) return DependencyStatus::UnavailableMissing;
  return DependencyStatus::Available;
}

void Firebase_Analytics::Start() {
  // Keeps a copy rejected in Awake from logging a second session.
  if (current != this) return;
  if (!AnalyticsLog::Enabled()) {
    engine::Log::Info("analytics: none in this run");
    return;
  }
  dependencyStatus = CheckAndFixDependencies();
  if (dependencyStatus != DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all Firebase dependencies: {}", engine::EnumName(dependencyStatus));
    return;
  }
  startedAt_ = engine::Runtime::Current()->clock.unscaledTime;
  std::filesystem::path mark = AnalyticsLog::File()->parent_path() / kFirstOpenMark;
  if (!std::filesystem::exists(mark)) {
    AnalyticsLog::Event("first_open");
    // Only the mark's existence is tested later; the time inside is not read back here. Without
    // the mark each run would log "first_open" again.
    std::ofstream(mark) << NowUtc() << "\n";
  }
  AnalyticsLog::Event("session_start");
  InitializeFirebaseMessaging();
  // Set last, so that OnDestroy writes "user_engagement" only for a session that logged its start.
  isInit_firebase = true;
}

void Firebase_Analytics::InitializeFirebaseMessaging() {
  messagingSubscribed = true;
  engine::Log::Info("Firebase Messaging Initialized");
}

void Firebase_Analytics::OnTokenReceived(const std::string& token) { engine::Log::Info("Received Registration Token: " + token); }

void Firebase_Analytics::OnMessageReceived(const FirebaseMessage& message) {
  engine::Log::Info("Received a new message");
  if (message.title || message.body) {
    engine::Log::Info("title: " + message.title.value_or(""));
    engine::Log::Info("body: " + message.body.value_or(""));
  }
  if (!message.from.empty()) engine::Log::Info("from: " + message.from);
  if (!message.link.empty()) engine::Log::Info("link: " + message.link);
  if (!message.data.empty()) {
    engine::Log::Info("data:");
    for (const auto& [key, value] : message.data) engine::Log::Info("  " + key + ": " + value);
  }
}

void Firebase_Analytics::OnDestroy() {
  if (isInit_firebase) {
    messagingSubscribed = false;
    if (engine::Runtime* rt = engine::Runtime::Current()) {
      // Unscaled time, so slowing or pausing the game clock does not shorten the figure: 12.5 s
      // becomes 12500.
      auto ms = static_cast<int64_t>((rt->clock.unscaledTime - startedAt_) * 1000);
      AnalyticsLog::Event("user_engagement", {{"engagement_time_msec", ms}});
    }
  }
  if (current == this) current = nullptr;
}

PINFOLD_COMPONENT(Firebase_Analytics);

}  // namespace game
