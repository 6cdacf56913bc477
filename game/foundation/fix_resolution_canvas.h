#pragma once
// Adapts a UI canvas to the display's shape: the camera's aspect, written
// with two decimals, picks the screen type and with it the canvas's
// width-or-height match, so tall phones follow the width and wide tablets
// the height.
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

enum class ScreenType {
  None = 0,
  Doc9x16 = 1,
  Doc10x16 = 2,
  Doc9x18 = 3,
  Doc9x19 = 4,
  Doc2x3 = 5,
  Doc3x4 = 6,
  Ngang16x9 = 7,
  Ngang16x10 = 8,
  Ngang18x9 = 9,
  Ngang19x9 = 10,
  Ngang3x2 = 11,
  Ngang4x3 = 12,
};
PINFOLD_ENUM_NAMES(ScreenType, "None", "Doc9x16", "Doc10x16", "Doc9x18", "Doc9x19", "Doc2x3", "Doc3x4", "Ngang16x9",
                   "Ngang16x10", "Ngang18x9", "Ngang19x9", "Ngang3x2", "Ngang4x3")

class FixResolutionCanvas : public engine::Component {
  PINFOLD_TYPE(FixResolutionCanvas)
 public:
  // scene data
  engine::Ref<engine::Camera> MainCam;  // the main camera when not set
  bool Doc = true;     // portrait layout
  bool Ngang = false;  // landscape layout
  // Match factors per shape: 0 follows the width, 1 the height.
  float WitdhOrHeightFactor34 = 1;
  float WitdhOrHeightFactor23 = 1;
  float WitdhOrHeightFactor1016 = 1;
  float WitdhOrHeightFactor916 = 0.5f;
  float WitdhOrHeightFactor918 = 0;
  float WitdhOrHeightFactor919 = 0;
  float WitdhOrHeightFactor43 = 0;
  float WitdhOrHeightFactor32 = 0;
  float WitdhOrHeightFactor1610 = 0;
  float WitdhOrHeightFactor169 = 0.5f;
  float WitdhOrHeightFactor189 = 1;
  float WitdhOrHeightFactor199 = 1;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("MainCam", &FixResolutionCanvas::MainCam);
    f.Field("Doc", &FixResolutionCanvas::Doc);
    f.Field("Ngang", &FixResolutionCanvas::Ngang);
    f.Field("WitdhOrHeightFactor34", &FixResolutionCanvas::WitdhOrHeightFactor34);
    f.Field("WitdhOrHeightFactor23", &FixResolutionCanvas::WitdhOrHeightFactor23);
    f.Field("WitdhOrHeightFactor1016", &FixResolutionCanvas::WitdhOrHeightFactor1016);
    f.Field("WitdhOrHeightFactor916", &FixResolutionCanvas::WitdhOrHeightFactor916);
    f.Field("WitdhOrHeightFactor918", &FixResolutionCanvas::WitdhOrHeightFactor918);
    f.Field("WitdhOrHeightFactor919", &FixResolutionCanvas::WitdhOrHeightFactor919);
    f.Field("WitdhOrHeightFactor43", &FixResolutionCanvas::WitdhOrHeightFactor43);
    f.Field("WitdhOrHeightFactor32", &FixResolutionCanvas::WitdhOrHeightFactor32);
    f.Field("WitdhOrHeightFactor1610", &FixResolutionCanvas::WitdhOrHeightFactor1610);
    f.Field("WitdhOrHeightFactor169", &FixResolutionCanvas::WitdhOrHeightFactor169);
    f.Field("WitdhOrHeightFactor189", &FixResolutionCanvas::WitdhOrHeightFactor189);
    f.Field("WitdhOrHeightFactor199", &FixResolutionCanvas::WitdhOrHeightFactor199);
  }

  // run-time state
  static FixResolutionCanvas* current;  // the last created
  std::string screenRatio;
  ScreenType screenType = ScreenType::None;

  // The aspect as the ratio text: two decimals, halves rounded away from zero, first four characters.
  static std::string RatioText(float aspect);

  void Awake() override;
  void OnDestroy() override;
  // Recomputes the ratio text; true for a tall display (ratio at most 0.5).
  bool CheckLongDisplay();
  // Recomputes the ratio and sets the screen type and the canvas match.
  void Apply();

 private:
  float Aspect() const;
};

}  // namespace game
