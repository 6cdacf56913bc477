/*
 * Passes ad requests from the game to the live ad adapter and opens web pages outside the game.
 * Awake claims `current` and subscribes to the NetManager callback; Start copies the remote
 * values, picks a first game to promote and publishes the scene's list. Games that arrive later
 * are appended to the same lists, from which both the rotating icon and the house ads draw. Ad
 * calls do nothing on screen while no adapter is alive, and addresses leave the game through
 * OpenLink.
 */
#include "game/services/cc_interface.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/net/url.h"
#include "engine/net/web_picture.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/progress/game_managers.h"
#include "game/services/cc_ads.h"
#include "game/services/log_manager.h"
#include "game/services/more_games.h"
#include "game/services/net_manager.h"

namespace game {

namespace {
using engine::net::IsWebAddress;
}  // namespace

// The facade lives the whole run: the copy in the next scene removes itself.
void CC_Interface::Awake() {
  if (current && current != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  current = this;
  engine::Runtime::Current()->DontDestroyOnLoad(&gameObject());
  NetManager::OnCallback.Add(this, [this] { DoneRemoteSettings(); });
}

void CC_Interface::Start() {
  if (current != this) return;
  DoneRemoteSettings();
  // With no picture this only chooses the link and icon address, so HasMoreGame can answer before
  // a picture is registered.
  GeneralIcon(nullptr);
  if (!linkApp.empty()) PublishHouseGames();
}

void CC_Interface::OnDestroy() {
  // A copy removed in Awake must not clear the live facade's pointer.
  if (current == this) current = nullptr;
}

void CC_Interface::ShowInterAds(const std::string& where, int level) {
  // While this flag is false the request is dropped completely and not reported to the logger
  // either.
  if (!GameManagers::IsShowAdsHack) return;
  engine::Log::Info("===========> Show inter ads!");
  if (CC_Ads::Current) CC_Ads::Current->ShowInterstitialIron();
  // Reports the request, not a shown ad: it is logged even if no adapter exists or no interstitial
  // is ready.
  LogManager::LogAds(AdsType::Interstitial, where, level + 1);
}

void CC_Interface::ShowRewardAds(std::function<void()> callback, const std::string& where, int level,
                                 std::function<void()> failCallBack) {
  engine::Log::Info("===========> Show reward video!");
  if (CC_Ads::Current) CC_Ads::Current->ShowRewardedVideoIron(std::move(callback), std::move(failCallBack));
  LogManager::LogAds(AdsType::RewardedVideo, where, level + 1);
}

void CC_Interface::LoadBanner() {
  if (CC_Ads::Current) CC_Ads::Current->LoadBanner(BannerPosition::Bottom);
}

void CC_Interface::ShowBanner(const std::string&, int) {
  if (CC_Ads::Current) CC_Ads::Current->ShowBanner();
}

void CC_Interface::DestroyBanner() {
  if (CC_Ads::Current) CC_Ads::Current->DestroyBanner();
}

void CC_Interface::RequestBanner() {
  if (CC_Ads::Current) CC_Ads::Current->RequestBanner();
}

// Slashes at the end of the setting are cut off, however many there are, so the path that follows
// does not start with a double one.
std::string CC_Interface::StorePageUrl() {
  std::string store = engine::Settings::GetString("store.url", "https://play.google.com");
  while (!store.empty() && store.back() == '/') store.pop_back();
  return store + "/store/apps/details?id=" + engine::Settings::GetString("app.packageId", "com.pinfold.game");
}

bool CC_Interface::OpenLink(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Warn("link not opened (only http and https are): '" + url + "'");
    return false;
  }
  // Recorded before the opener is tested, so the list also holds addresses that no browser
  // received.
  openedLinks.push_back(url);
  if (!LinkOpener) {
    engine::Log::Info("link (no browser in this run): " + url);
    return false;
  }
  return LinkOpener(url);
}

void CC_Interface::RateInApp() {
  engine::Log::Info("RATE IN GOOGLE PLAY");
  engine::Log::Info("package" + engine::Settings::GetString("app.packageId", "com.pinfold.game"));
  OpenUpdate();
}

void CC_Interface::OpenUpdate() { OpenLink(StorePageUrl()); }

void CC_Interface::JoinGroup() {
  // the social application's own link is not http(s) on the desktop, so the group's web page is what opens
  std::string app = engine::Settings::GetString("community.appLink", "");
  // Testing the address first avoids OpenLink's warning for an application link that is not a web
  // address. If opening fails, the group's web page is tried next.
  if (!app.empty() && IsWebAddress(app) && OpenLink(app)) return;
  std::string web = engine::Settings::GetString("community.webUrl", "");
  if (!web.empty()) OpenLink(web);
}

void CC_Interface::OnOpenGamePush() {
  if (!linkPush.empty()) OpenLink(linkPush);
}

void CC_Interface::RandomIconMoregame(engine::ui::Image* picture) {
  // Stops the running rotation, so that two routines never change icons side by side.
  if (rotation_) StopRoutine(rotation_);
  rotationPicture_ = engine::Ref<engine::ui::Image>(picture);
  rotation_ = StartRoutine(IERotateIcon(rotationPicture_));
}

// Picks the first game after 1 second and another every 5 seconds, without end until
// RandomIconMoregame stops it. The Ref lets the picture disappear in the meantime.
engine::Routine CC_Interface::IERotateIcon(engine::Ref<engine::ui::Image> picture) {
  co_await engine::WaitForSeconds{1};
  count = 0;
  while (true) {
    GeneralIcon(picture.Get());
    ++count;
    co_await engine::WaitForSeconds{5};
  }
}

void CC_Interface::GeneralIcon(engine::ui::Image* picture) {
  _numb = 0;
  if (!linkApp.empty()) {
    // The result is used directly as an index, so the upper bound has to be exclusive: three links
    // give 0, 1 or 2.
    _numb = engine::Random::Range(0, static_cast<int>(linkApp.size()));
    if (!linkApp[static_cast<size_t>(_numb)].empty()) UrlMoreGame = linkApp[static_cast<size_t>(_numb)];
  }
  if (static_cast<size_t>(_numb) < linkIcon.size() && !linkIcon[static_cast<size_t>(_numb)].empty())
    UrlIconMoreGame = linkIcon[static_cast<size_t>(_numb)];
  if (!picture || UrlIconMoreGame.empty()) return;
  // a failed download keeps the picture it had
  engine::net::WebPictures::Request(UrlIconMoreGame, [target = engine::Ref<engine::ui::Image>(picture)](const std::string& art) {
    if (engine::ui::Image* p = target.Get(); p && !art.empty()) p->sprite = art;
  });
}

// The three lists grow together, one entry each per game, because an index into one is used for
// the others. An empty delivery changes nothing and publishes nothing.
void CC_Interface::AddMoreGames(const std::vector<MoreGame>& games) {
  for (const MoreGame& g : games) {
    linkApp.push_back(g.link);
    linkIcon.push_back(g.icon);
    nameApp.push_back(g.name);
  }
  if (games.empty()) return;
  PublishHouseGames();
  // the home's button shows a game as soon as there is one
  if (rotation_) GeneralIcon(rotationPicture_.Get());
}

void CC_Interface::PublishHouseGames() {
  if (!CC_Ads::Current) return;
  std::vector<HouseGame> house;
  // The links decide which games are published. Scene lists may be shorter, so a missing name or
  // icon becomes an empty string instead of a read past the end.
  for (size_t i = 0; i < linkApp.size(); ++i)
    if (IsWebAddress(linkApp[i])) house.push_back({i < nameApp.size() ? nameApp[i] : "", linkApp[i], i < linkIcon.size() ? linkIcon[i] : ""});
  CC_Ads::Current->SetHouseGames(std::move(house));
}

void CC_Interface::OpenMoreGame() {
  if (!UrlMoreGame.empty()) OpenLink(UrlMoreGame);
}

void CC_Interface::DoneRemoteSettings() { dataRemote = RemoteConfigManager::Config().data; }

PINFOLD_COMPONENT(CC_Interface);

namespace {
// The game manager asks for the banner when it starts; the facade passes it on.
const bool bannerWired = [] {
  // Installed during static initialisation, before a facade can exist, so `current` is looked up
  // when the banner is asked for.
  GameManagers::AskBanner = [] {
    if (CC_Interface::current) CC_Interface::current->RequestBanner();
  };
  return true;
}();
}  // namespace

}  // namespace game
