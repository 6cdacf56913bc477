#pragma once
// Test doubles for the hero and the services facade, used by the lifecycle
// scenes under tests/fixtures.
#include <string>
#include <vector>

#include "game/actors/player.h"
#include "game/services/cc_interface.h"

namespace gametest {

class TestPlayer : public game::Player {
  PINFOLD_TYPE(TestPlayer)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    game::Player::Describe(f);
  }
  std::vector<std::string> calls;
  void StartMove(float speed, game::DIRECTION dir) override {
    calls.push_back(std::string("StartMove ") + engine::EnumName(dir));
    game::Player::StartMove(speed, dir);
  }
  void WinAction() override {
    calls.push_back("WinAction");
    game::Player::WinAction();
  }
  void Dead() override {
    calls.push_back("Dead");
    game::Player::Dead();
  }
};

// Records every advertisement request; a rewarded one pays at once when
// `rewardReady` is set.
class TestServices : public game::CC_Interface {
  PINFOLD_TYPE(TestServices)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    game::CC_Interface::Describe(f);
  }
  std::vector<std::string> requests;
  bool rewardReady = true;
  void ShowInterAds(const std::string& where, int level) override {
    requests.push_back("inter " + where + " " + std::to_string(level));
  }
  void ShowRewardAds(std::function<void()> callback, const std::string& where, int level,
                     std::function<void()> fail) override {
    requests.push_back("reward " + where + " " + std::to_string(level));
    if (rewardReady && callback) callback();
  }
};

}  // namespace gametest
