/*
 * Connects the house ad network to the game and draws whatever ad is open. Start installs the
 * event handlers, initialises the network and loads the first interstitial; later requests go to
 * the network, and its events come back as log lines, flags, time scale changes or the caller's
 * reward callbacks. Each Update of an unpaused application advances the network first and then
 * copies its state to the overlay, which is built when an ad first needs it. Current marks the one
 * live adapter, and a second copy neither initialises a network nor clears that pointer.
 */
#include "game/services/cc_ads.h"

#include <cmath>
#include <regex>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/net/url.h"
#include "engine/net/web_picture.h"
#include "engine/render/art.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/progress/game_managers.h"
#include "game/services/ads_config.h"
#include "game/services/cc_interface.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// An unset key comes back empty without a warning. A set one must consist of exactly `digits`
// hexadecimal characters: with 8 expected, a value of 7 is logged and treated as unset.
std::string Key(const char* setting, size_t digits) {
  std::string k = engine::Settings::GetString(setting, "");
  static const std::regex hex("^[0-9a-fA-F]+$");
  if (!k.empty() && (k.size() != digits || !std::regex_match(k, hex))) {
    engine::Log::Warn("setting {}: expected {} hexadecimal digits; ignored", setting, digits);
    return {};
  }
  return k;
}

// Where the two anchors are equal, `size` is the real size; where they span the parent, it is
// added to the span. The banner, anchored {0, 0} to {1, 0} with size {0, 90}, is therefore as wide
// as its parent and 90 high.
SceneObject* Node(const char* name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
  SceneObject* o = engine::Runtime::Current()->CreateObject(name, &parent->transform, parent->Scene());
  ui::RectTransform* rt = ui::RectTransform::Of(*o);
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

ui::Image* Picture(SceneObject* o, const std::string& sprite, Color color, bool keepAspect = false) {
  auto* img = o->AddComponent<ui::Image>();
  img->sprite = sprite;
  img->color = color;
  img->preserveAspect = keepAspect;
  return img;
}

ui::Label* Text(SceneObject* o, const std::string& text, float size, Color color, bool bold = true) {
  auto* l = o->AddComponent<ui::Label>();
  l->text = text;
  l->fontSize = size;
  l->color = color;
  l->bold = bold;
  l->outlineWidth = bold ? 2 : 0;
  l->outlineColor = Color{0.1f, 0.1f, 0.2f, 1};
  // one line in every language: long texts shrink rather than wrap out of their strip
  l->wrap = false;
  l->bestFit = true;
  l->minFontSize = 12;
  return l;
}

// The text with its one placeholder X replaced by `value`.
std::string ReplaceX(std::string text, const std::string& value) {
  // Only the first capital X is replaced, so a translation must not have another one before the
  // placeholder. "Reward in X s" with 4 becomes "Reward in 4 s"; a text without X is returned
  // unchanged.
  size_t at = text.find('X');
  if (at != std::string::npos) text.replace(at, 1, value);
  return text;
}

// Without a TextSource the overlay still works and speaks English.
std::string Say(const char* key, const char* english) {
  return CC_Ads::TextSource ? CC_Ads::TextSource(key, english) : std::string(english);
}

}  // namespace

std::string CC_Ads::ironS_appKey_android() { return Key("ads.appKeyAndroid", 8); }
std::string CC_Ads::ironS_appKey_iOS() { return Key("ads.appKeyIOS", 9); }

// The adapter lives the whole run: the copy in the next scene removes itself.
void CC_Ads::Awake() {
  if (Current && Current != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  Current = this;
  engine::Runtime::Current()->DontDestroyOnLoad(&gameObject());
}

void CC_Ads::Start() {
  // Guards the copy that gave way in Awake: it must not set up a network of its own.
  if (Current != this) return;
  InitAndConfigIronSource();
}

// The handlers are installed before Init and the first load, so an event raised inside those calls
// already finds its receiver. Several of them capture this adapter, whose own member the network
// is.
void CC_Ads::InitAndConfigIronSource() {
  engine::Log::Info("ads: integration checked, client-side rewards on");
  network.onInterstitialReady = [] { engine::Log::Info("ads: interstitial ready"); };
  network.onInterstitialLoadFailed = [](int code, const std::string& why) {
    engine::Log::Info("ads: interstitial load failed, code {}: {}", code, why);
  };
  network.onInterstitialShowSucceeded = [] { engine::Log::Info("ads: interstitial show succeeded"); };
  network.onInterstitialShowFailed = [](int code, const std::string& why) {
    engine::Log::Info("ads: interstitial show failed, code {}: {}", code, why);
  };
  // A time scale of 0 freezes everything that runs on scaled time. The closed handler is the
  // counterpart that sets it back to 1, so neither can be changed alone.
  network.onInterstitialOpened = [] {
    engine::Log::Info("ads: interstitial opened");
    if (auto* rt = engine::Runtime::Current()) rt->clock.timeScale = 0;
  };
  network.onInterstitialClosed = [this] {
    engine::Log::Info("ads: interstitial closed");
    if (auto* rt = engine::Runtime::Current()) rt->clock.timeScale = 1;
    // Loads the next interstitial at once, because ShowInterstitialIron shows only one that is
    // ready and does not wait for a load.
    LoadInterstitialIron();
  };
  network.onRewardedAvailabilityChanged = [this](bool ready) { isRewardAdsIsReady = ready; };
  network.onRewardedOpened = [] { engine::Log::Info("ads: rewarded video opened"); };
  network.onRewardedStarted = [] { engine::Log::Info("ads: rewarded video started"); };
  network.onRewardedEnded = [] { engine::Log::Info("ads: rewarded video ended"); };
  network.onRewardedShowFailed = [](int code, const std::string& why) {
    engine::Log::Info("ads: rewarded video show failed, code {}: {}", code, why);
  };
  // The payout is only noted here and the timed interstitial suspended; the caller's success
  // callback runs later, in RewardedClosed, when the video is off the screen.
  network.onRewarded = [this] {
    engine::Log::Info("ads: rewarded video paid out");
    isWatchedVideo = true;
    if (AdsConfig* cfg = AdsConfig::Instance()) cfg->OnHandlerWhenRewardAds(true);
  };
  network.onRewardedClosed = [this] { RewardedClosed(); };
  network.onBannerLoaded = [this] {
    engine::Log::Info("ads: banner loaded");
    isLoadedBanner = true;
  };
  network.onBannerLoadFailed = [](int code, const std::string& why) {
    engine::Log::Info("ads: banner load failed, code {}: {}", code, why);
  };
  network.Init(ironS_uniqueUserId, ironS_appKey_android());
  LoadInterstitialIron();
}

void CC_Ads::LoadInterstitialIron() {
  engine::Log::Info("ads: load interstitial");
  network.LoadInterstitial();
}

void CC_Ads::ShowInterstitialIron() {
  if (network.IsInterstitialReady()) {
    network.ShowInterstitial();
    engine::Log::Info("------------------SHOW ADS INTERSTITIAL---------------------");
  } else {
    engine::Log::Info("ads: no interstitial ready");
  }
}

// Callbacks are stored here and run from RewardedClosed. If no video is available, the method
// returns before storing them, so neither runs for that request.
void CC_Ads::ShowRewardedVideoIron(std::function<void()> success, std::function<void()> failure) {
  engine::Log::Info("ads: rewarded video requested");
  if (!network.IsRewardedVideoAvailable()) {
    LoadInterstitialIron();
    engine::Log::Info("ads: no rewarded video available");
    return;
  }
  if (!GameManagers::IsHackInGame) network.ShowRewardedVideo();
  // Drops the failure callback of an earlier request, which would otherwise run for a request that
  // brings none.
  RewardFailedCallback = nullptr;
  // Cleared for each accepted request; left set by an earlier paid video, it would make an early
  // close count as watched.
  isWatchedVideo = false;
  if (success) RewardedCompleteCallback = std::move(success);
  if (failure) RewardFailedCallback = std::move(failure);
}

// Ends every rewarded video, paid or not. The timed interstitial resumes first, then
// isWatchedVideo picks the callback: true after a payout runs the success one, false after an
// early close runs the failure one. Either may be empty.
void CC_Ads::RewardedClosed() {
  engine::Log::Info("---------CLOSED ADS-> IsWatchedVideo: {}", isWatchedVideo ? "True" : "False");
  if (AdsConfig* cfg = AdsConfig::Instance()) cfg->OnHandlerWhenRewardAds(false);
  // Taken out first: a callback may ask for the next video.
  std::function<void()> cb = isWatchedVideo ? RewardedCompleteCallback : RewardFailedCallback;
  if (cb) cb();
}

void CC_Ads::LoadBanner(BannerPosition position) {
  // Only the bottom banner exists; a request for the top is ignored without a log line.
  if (position != BannerPosition::Bottom) return;
  engine::Log::Info("ads: load bottom banner");
  network.LoadBanner();
}

// A banner that is not loaded yet is only loaded by this call. The loaded handler sets a flag and
// displays nothing, so showing it takes another call or a pending bannerWanted in Update.
void CC_Ads::ShowBanner() {
  if (isLoadedBanner)
    network.DisplayBanner();
  else
    LoadBanner(BannerPosition::Bottom);
}

// isLoadedBanner stays set, so a later ShowBanner displays the banner again without a new load.
void CC_Ads::DestroyBanner() { network.HideBanner(); }

void CC_Ads::OnApplicationPause(bool paused) {
  engine::Log::Info("ads: application {}", paused ? "paused" : "resumed");
  paused_ = paused;
}

void CC_Ads::Update() {
  engine::Runtime* rt = engine::Runtime::Current();
  // The wish waits here until the network is initialised. The flag is tested again after the load,
  // so a load that reports back within the call is displayed in the same frame.
  if (bannerWanted && network.initialised) {
    if (!isLoadedBanner) LoadBanner(BannerPosition::Bottom);
    if (isLoadedBanner) network.DisplayBanner();
    bannerWanted = false;
  }
  // Unscaled time is essential: an open interstitial sets the time scale to 0, and with scaled
  // time its countdown would never reach the end. While the application is paused the ad's clock
  // stands still, though the overlay is still synchronised.
  if (!paused_) network.Tick(rt->clock.unscaledDeltaTime, rt->headless);
  SyncOverlay();
}

void CC_Ads::CloseAd() { network.Close(); }

void CC_Ads::SetHouseGames(std::vector<HouseGame> games) {
  // Must come before the list is moved into the network, since `games` is not to be read
  // afterwards. No callback is given because the request only fetches the icon early.
  for (const HouseGame& g : games)
    if (engine::net::IsWebAddress(g.icon)) engine::net::WebPictures::Request(g.icon, nullptr);
  network.SetGames(std::move(games));
  // Before initialisation there is nothing more to do: InitAndConfigIronSource loads the
  // interstitial itself.
  if (!network.initialised) return;
  if (!network.IsInterstitialReady()) LoadInterstitialIron();
  // bannerRequested outlives bannerWanted, which Update clears after one attempt, so a new list
  // can bring up a banner asked for long before.
  if (bannerRequested && !network.bannerShown) bannerWanted = true;
}

// Resets the icon to a faint empty placeholder first, so the previous game's picture never stands
// beside the new name. The placeholder remains if there is no game, no icon or no usable art.
void CC_Ads::ShowGame(const HouseGame* game, ui::Label* name, ui::Image* icon) {
  name->text = game ? game->name : "";
  icon->sprite.clear();
  icon->color = Color{1, 1, 1, 0.15f};
  if (!game || game->icon.empty()) return;
  // an icon of our own art needs no download
  if (!engine::net::IsWebAddress(game->icon)) {
    if (engine::ArtLibrary::Get().Has(game->icon)) {
      icon->sprite = game->icon;
      icon->color = Color::White();
    }
    return;
  }
  // The download may finish after the image is destroyed, so the callback holds a Ref and tests it
  // instead of keeping the raw pointer.
  engine::net::WebPictures::Request(game->icon, [target = engine::Ref<ui::Image>(icon)](const std::string& art) {
    if (ui::Image* i = target.Get(); i && !art.empty()) {
      i->sprite = art;
      i->color = Color::White();
    }
  });
}

void CC_Ads::OpenInterstitialGame() {
  engine::Log::Info("ads: interstitial clicked");
  if (const HouseGame* g = network.InterstitialGame(); g && CC_Interface::current) CC_Interface::current->OpenLink(g->link);
}

void CC_Ads::OpenBannerGame() {
  engine::Log::Info("ads: banner clicked");
  if (const HouseGame* g = network.BannerGame(); g && CC_Interface::current) CC_Interface::current->OpenLink(g->link);
}

void CC_Ads::OnDestroy() {
  // An adapter that goes while its interstitial is open must not leave the game frozen.
  if (network.panel == HouseAds::Panel::Interstitial)
    if (auto* rt = engine::Runtime::Current()) rt->clock.timeScale = 1;
  // A copy that removes itself also comes through here and must leave the live adapter's pointer
  // alone.
  if (Current == this) Current = nullptr;
}

// Creates the three parts once and keeps pointers to what SyncOverlay changes later. The overlay
// hangs under the adapter's own object and so stays with it across scenes. Labels passed to Words
// start empty and get their text from the RefreshWords call at the end.
void CC_Ads::BuildOverlay() {
  const Color ink{1, 1, 1, 1};
  overlay_ = engine::Runtime::Current()->CreateObject("AdsOverlay", &gameObject().transform, gameObject().Scene());
  ui::RectTransform::Of(*overlay_);
  auto* canvas = overlay_->AddComponent<ui::Canvas>();
  canvas->sortingOrder = 1000;

  // Interstitial: a full-screen promotion of another game, with a close button after the countdown.
  interPanel_ = Node("Interstitial", overlay_, {0, 0}, {1, 1}, {}, {});
  Picture(interPanel_, "", Color{0.06f, 0.07f, 0.16f, 0.96f});
  Words(Text(Node("Title", interPanel_, {0, 1}, {1, 1}, {0, -60}, {-40, 70}), "", 44, ink), "AdTitle", "Advertisement");
  SceneObject* art = Node("Promotion", interPanel_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {460, 600});
  Picture(art, "ui/panel_card", Color::White());
  Words(Text(Node("Caption", art, {0, 1}, {1, 1}, {0, -60}, {-40, 60}), "", 34, ink), "MoreGame", "More games");
  interIcon_ = Picture(Node("Icon", art, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {280, 280}), "", Color{1, 1, 1, 0.15f}, true);
  interName_ = Text(Node("Name", art, {0, 0}, {1, 0}, {0, 105}, {-60, 80}), "", 56, Color{1, 0.85f, 0.2f, 1});
  SceneObject* play = Node("PlayNow", interPanel_, {0.5f, 0}, {0.5f, 0}, {0, 130}, {320, 90});
  Picture(play, "ui/button_green", Color::White());
  Words(Text(Node("Label", play, {0, 0}, {1, 1}, {}, {}), "", 38, ink), "DownloadNow", "Download now");
  play->AddComponent<ui::Button>()->onClick.AddListener(this, [this] { OpenInterstitialGame(); });
  // The countdown and the close button have the same anchors, position and size. They share one
  // corner, and SyncOverlay keeps exactly one of them active.
  interCountdown_ = Text(Node("Countdown", interPanel_, {1, 1}, {1, 1}, {-60, -60}, {70, 70}), "3", 40, ink);
  interClose_ = Node("Close", interPanel_, {1, 1}, {1, 1}, {-60, -60}, {70, 70});
  Picture(interClose_, "ui/button_round", Color::White());
  Text(Node("X", interClose_, {0, 0}, {1, 1}, {}, {}), "X", 36, ink);
  interClose_->AddComponent<ui::Button>()->onClick.AddListener(this, [this] { CloseAd(); });

  // Rewarded: a panel with a bar that pays when it runs to the end; closing early pays nothing.
  rewardPanel_ = Node("Rewarded", overlay_, {0, 0}, {1, 1}, {}, {});
  Picture(rewardPanel_, "", Color{0, 0, 0, 0.75f});
  SceneObject* box = Node("Panel", rewardPanel_, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {480, 620});
  Picture(box, "ui/panel_dialog", Color::White());
  Words(Text(Node("Title", box, {0, 1}, {1, 1}, {0, -60}, {-40, 70}), "", 40, ink), "AdTitle", "Advertisement");
  SceneObject* promo = Node("Promotion", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {400, 300});
  Picture(promo, "backgrounds/forest", Color::White());
  Picture(Node("Hero", promo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {180, 200}), "hero/face_happy", Color::White(), true);
  SceneObject* track = Node("Track", box, {0.5f, 0}, {0.5f, 0}, {0, 150}, {400, 34});
  Picture(track, "", Color{0.15f, 0.15f, 0.2f, 1});
  SceneObject* bar = Node("Bar", track, {0, 0}, {1, 1}, {}, {});
  rewardBar_ = Picture(bar, "", Color{0.3f, 0.85f, 0.35f, 1});
  // As a filled image the bar grows through fillAmount alone, from 0 for empty to 1 for full; its
  // rectangle always covers the track.
  rewardBar_->type = ui::ImageType::Filled;
  rewardBar_->fillMethod = ui::FillMethod::Horizontal;
  rewardBar_->fillAmount = 0;
  rewardText_ = Text(Node("Text", box, {0.5f, 0}, {0.5f, 0}, {0, 95}, {420, 50}), "", 28, ink);
  SceneObject* skip = Node("Close", box, {1, 1}, {1, 1}, {-30, -30}, {64, 64});
  Picture(skip, "ui/button_round", Color::White());
  Text(Node("X", skip, {0, 0}, {1, 1}, {}, {}), "X", 32, ink);
  skip->AddComponent<ui::Button>()->onClick.AddListener(this, [this] { CloseAd(); });

  // Banner: a strip along the bottom edge with another game's icon, name and download button.
  banner_ = Node("Banner", overlay_, {0, 0}, {1, 0}, {0, 45}, {0, 90});
  Picture(banner_, "", Color{0.1f, 0.3f, 0.6f, 0.95f});
  bannerIcon_ = Picture(Node("Icon", banner_, {0, 0.5f}, {0, 0.5f}, {50, 0}, {72, 72}), "", Color{1, 1, 1, 0.15f}, true);
  bannerName_ = Text(Node("Name", banner_, {0, 0}, {1, 1}, {-40, 0}, {-260, -10}), "", 32, ink);
  SceneObject* get = Node("Download", banner_, {1, 0.5f}, {1, 0.5f}, {-100, 0}, {180, 64});
  Picture(get, "ui/button_green", Color::White());
  Words(Text(Node("Label", get, {0, 0}, {1, 1}, {}, {}), "", 24, ink), "DownloadNow", "Download now");
  get->AddComponent<ui::Button>()->onClick.AddListener(this, [this] { OpenBannerGame(); });
  RefreshWords();
}

// Registers the label for RefreshWords without setting its text. The two strings are kept as bare
// pointers, so they must outlive the adapter, as string literals do.
void CC_Ads::Words(ui::Label* label, const char* key, const char* english) { words_.push_back({label, key, english}); }

void CC_Ads::RefreshWords() {
  for (const Word& w : words_) w.label->text = Say(w.key, w.english);
}

// Runs every frame and derives the whole overlay from the network's state, so the network's
// methods need not know about any widget.
void CC_Ads::SyncOverlay() {
  bool inter = network.panel == HouseAds::Panel::Interstitial;
  bool reward = network.panel == HouseAds::Panel::Rewarded;
  // Creates nothing until the first ad or banner is up. Once built, the overlay is kept and its
  // parts are only switched on and off.
  if (!overlay_ && !inter && !reward && !network.bannerShown) return;
  if (!overlay_) BuildOverlay();
  // a panel that comes up speaks the language chosen since the last one
  if (network.panel != shownPanel_) {
    shownPanel_ = network.panel;
    if (shownPanel_ != HouseAds::Panel::None) RefreshWords();
    if (shownPanel_ == HouseAds::Panel::Interstitial) ShowGame(network.InterstitialGame(), interName_, interIcon_);
  }
  // Comparing the index limits the name change and icon request to a change of game instead of
  // repeating them every frame.
  if (network.bannerGame != shownBannerGame_) {
    shownBannerGame_ = network.bannerGame;
    ShowGame(network.BannerGame(), bannerName_, bannerIcon_);
  }
  interPanel_->SetActive(inter);
  rewardPanel_->SetActive(reward);
  // The banner gives way to an interstitial but stays active during a rewarded video.
  banner_->SetActive(network.bannerShown && !inter);
  if (inter) {
    bool canClose = network.CanCloseInterstitial();
    interClose_->SetActive(canClose);
    interCountdown_->gameObject().SetActive(!canClose);
    // Rounding up keeps the number above 0 until the time is over: with a countdown of 3 and 1.2
    // seconds elapsed, 1.8 are left and the label reads 2.
    interCountdown_->text = std::to_string(static_cast<int>(std::ceil(network.countdown - network.elapsed)));
  }
  if (reward) {
    rewardBar_->fillAmount = network.RewardedProgress();
    int left = static_cast<int>(std::ceil(network.rewardedLength - network.elapsed));
    // The text is rebuilt only when the whole second changes. With a length of 5, 0.4 seconds
    // elapsed leaves 4.6 and shows 5; at 5 seconds nothing is left and the earned text appears.
    if (left != rewardShownLeft_) {
      rewardShownLeft_ = left;
      rewardText_->text = left > 0 ? ReplaceX(Say("AdRewardIn", "Reward in X s"), std::to_string(left))
                                   : Say("AdRewardEarned", "Reward earned!");
    }
  }
}

PINFOLD_COMPONENT(CC_Ads);

}  // namespace game
