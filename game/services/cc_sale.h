#pragma once
// Loads the maker's more-games list once per run, 2 seconds after it is
// first updated, into the services facade (the home's rotating icon and the
// house ads draw from it). A second copy in a later scene removes itself.
// Setting "moregames.host": the web host of "/more_game/files/android.xml".
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class CC_Sale : public engine::Component {
  PINFOLD_TYPE(CC_Sale)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  static inline CC_Sale* current = nullptr;
  static constexpr const char* kPath = "/more_game/files/android.xml";

  // run-time state
  std::string IdGame;  // this game's package identifier
  bool loaded = false;  // the list came and was read (wholly or in part)

  void Start() override;
  void OnDestroy() override;
  // Reads a downloaded document into the facade's lists.
  void TakeDocument(const std::string& text);

 private:
  engine::Routine IELoad();
};

}  // namespace game
