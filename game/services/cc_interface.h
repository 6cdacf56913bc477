#pragma once
// The services facade: every advertisement request of screens and levels
// goes through the one live instance, which callers test for null. It
// forwards to the ad adapter, reports each request to the logger, opens the
// store and community pages and keeps the remote values last published.
// Links go through LinkOpener (the app installs the desktop browser); only
// http and https addresses are opened. The more-games lists are filled by
// the more-games loader (CC_Sale). Settings: "store.url" and
// "app.packageId" (the store page), "community.appLink" and
// "community.webUrl" (the maker's group).
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/services/more_games.h"
#include "game/services/remote_config.h"

namespace engine::ui {
class Image;
}

namespace game {

class CC_Interface : public engine::Component {
  PINFOLD_TYPE(CC_Interface)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("linkPush", &CC_Interface::linkPush);
    f.Field("linkApp", &CC_Interface::linkApp);
    f.Field("linkIcon", &CC_Interface::linkIcon);
    f.Field("nameApp", &CC_Interface::nameApp);
    f.Method("LoadBanner", &CC_Interface::LoadBanner);
    f.Method("DestroyBanner", &CC_Interface::DestroyBanner);
    f.Method("OpenMoreGame", &CC_Interface::OpenMoreGame);
  }

  static inline CC_Interface* current = nullptr;
  // Opens an address outside the game; false when it could not. Unset: nothing opens.
  static inline std::function<bool(const std::string& url)> LinkOpener;

  // scene data
  std::string linkPush;
  // the maker's other games: store links, icon addresses and names, in step
  std::vector<std::string> linkApp;
  std::vector<std::string> linkIcon;
  std::vector<std::string> nameApp;

  // run-time state
  DataRemote dataRemote;
  std::string UrlMoreGame;
  std::string UrlIconMoreGame;
  int count = 0;
  int _numb = 0;
  std::vector<std::string> openedLinks;  // every address handed to the opener, oldest first

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // `level` is zero-based; the logger gets it one-based.
  virtual void ShowInterAds(const std::string& where, int level);
  virtual void ShowRewardAds(std::function<void()> callback, const std::string& where, int level,
                             std::function<void()> failCallBack);
  virtual void LoadBanner();
  virtual void ShowBanner(const std::string& where, int level);
  virtual void DestroyBanner();
  // The standing banner of the game: loaded, then shown.
  void RequestBanner();

  void RateInApp();
  void ShowReviewInApp() { RateInApp(); }
  void OpenUpdate();
  void JoinGroup();
  void OnOpenGamePush();
  // Whether there is a more-games entry to show.
  bool HasMoreGame() const { return !UrlMoreGame.empty(); }
  void RandomIconMoregame(engine::ui::Image* picture);
  // Chooses a more-games entry at random and shows its icon (downloaded) in the picture.
  void GeneralIcon(engine::ui::Image* picture);
  // The more-games list arrived: its games join the lists, the rotation and the house ads.
  void AddMoreGames(const std::vector<MoreGame>& games);
  // Hands the games with a web link to the house ads.
  void PublishHouseGames();
  void OpenMoreGame();
  void DoneRemoteSettings();

  // The store page of this game ("store.url" + "/store/apps/details?id=" + "app.packageId").
  static std::string StorePageUrl();
  // Opens an http or https address; false (and a log line) for anything else.
  bool OpenLink(const std::string& url);

 private:
  engine::Routine IERotateIcon(engine::Ref<engine::ui::Image> picture);
  engine::RoutineId rotation_{};
  engine::Ref<engine::ui::Image> rotationPicture_;
};

}  // namespace game
