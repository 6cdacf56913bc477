/*
 * Holds the scene's promotion values until a delayed load overlays the remote ones, and remembers
 * whether the promoted game was already followed. Start begins the load; DownloadGame opens the
 * link and records it through SaveGameDownload. The record is a preferences key cut from the link
 * itself, so it stands only as long as that part of the link stays the same.
 */
#include "game/services/cc_push.h"

#include "engine/base/log.h"
#include "engine/net/web_picture.h"
#include "engine/scene/registry.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "game/services/cc_interface.h"
#include "game/services/remote_config.h"

namespace game {

void CC_Push::Awake() {
  if (!current) current = this;
}

void CC_Push::Start() { LoadData(2); }

void CC_Push::OnDestroy() {
  if (current == this) current = nullptr;
}

void CC_Push::LoadData(float delay) { StartRoutine(IELoadData(delay)); }

engine::Routine CC_Push::IELoadData(float delay) {
  co_await engine::WaitForSeconds{delay};
  TakeData();
}

void CC_Push::TakeData() {
  const DataRemote& d = RemoteConfigManager::Config().data;
  // an empty remote value keeps the scene's own
  if (!d.adr_LinkIconPush.empty()) adr_LinkIconPush = d.adr_LinkIconPush;
  if (!d.adr_LinkPush.empty()) adr_LinkPush = d.adr_LinkPush;
  if (!d.adr_NameGamePush.empty()) adr_NameGamePush = d.adr_NameGamePush;
  // Taken unconditionally, unlike the texts: a remote 0 replaces the scene's amount.
  coinAddPush = d.coinAddPush;
  // Must come after the link is replaced, because the key is cut from adr_LinkPush.
  isGameDownloaded = engine::Store::Prefs().HasKey(GetPackageName());
}

void CC_Push::CreateIconPush(engine::ui::Image* picture) {
  if (adr_LinkIconPush.empty() || !picture) return;
  // The picture may be gone when the reply comes; the Ref then gives null. An empty reply leaves
  // the present sprite.
  engine::net::WebPictures::Request(adr_LinkIconPush, [target = engine::Ref<engine::ui::Image>(picture)](const std::string& art) {
    if (engine::ui::Image* p = target.Get(); p && !art.empty()) p->sprite = art;
  });
}

bool CC_Push::DownloadGame() {
  if (adr_LinkPush.empty()) return false;
  if (CC_Interface::current) CC_Interface::current->OpenLink(adr_LinkPush);
  return SaveGameDownload();
}

bool CC_Push::SaveGameDownload() {
  std::string key = GetPackageName();
  engine::Log::Info("==============> Packake name: " + key);
  engine::Store& store = engine::Store::Prefs();
  if (store.HasKey(key)) {
    engine::Log::Info("===============> game da tai roi!");
    return false;
  }
  engine::Log::Info("===============> tai game thanh cong!");
  store.SetInt(key, 1);
  isGameDownloaded = true;
  return true;
}

std::string CC_Push::GetPackageName() const {
  size_t at = adr_LinkPush.find("?id=");
  // A link ending in "details?id=a.b&x=1" gives "?id=a.b&x=1": the marker and all that follows it
  // are kept.
  return at == std::string::npos ? std::string() : adr_LinkPush.substr(at);
}

PINFOLD_COMPONENT(CC_Push);

}  // namespace game
