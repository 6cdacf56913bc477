#pragma once
// The cross-promotion of one of the maker's games, named by the remote
// configuration: its icon, name, store link and the gold for following the
// link, and whether the player already followed it (saved under the link's
// "?id=..." tail). Loads its data 2 s after it is first updated.
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine::ui {
class Image;
}

namespace game {

class CC_Push : public engine::Component {
  PINFOLD_TYPE(CC_Push)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("adr_LinkIconPush", &CC_Push::adr_LinkIconPush);
    f.Field("adr_LinkPush", &CC_Push::adr_LinkPush);
    f.Field("adr_NameGamePush", &CC_Push::adr_NameGamePush);
    f.Field("coinAddPush", &CC_Push::coinAddPush);
  }

  static inline CC_Push* current = nullptr;

  // scene data, replaced from the remote configuration when the data loads
  std::string adr_LinkIconPush;
  std::string adr_LinkPush;
  std::string adr_NameGamePush;
  int coinAddPush = 0;

  // run-time state
  bool isGameDownloaded = false;

  bool IsGameDownloaded() const { return isGameDownloaded; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // After `delay` seconds: the remote values, then whether the game was followed.
  virtual void LoadData(float delay);
  // Shows the promoted game's icon (downloaded) in the picture.
  virtual void CreateIconPush(engine::ui::Image* picture);
  // Opens the promoted game's link; true only the first time it is followed.
  virtual bool DownloadGame();
  virtual bool SaveGameDownload();
  // The saved key: the link from "?id=" to its end, or empty.
  virtual std::string GetPackageName() const;

 private:
  engine::Routine IELoadData(float delay);
  void TakeData();
};

}  // namespace game
