// Tweens of UI pieces: anchored slides, image fades and fills, through the designer component too.
#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

// Covers both routes to a UI target: Bar is driven by tweens made in code, Slide by a component
// that plays by itself once the scene is loaded.
TEST(UiTweens, AnchoredXFadeAndFillReachTheWidgets) {
  Runtime rt;
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("Panel", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [540, 960]}],
     "children": [
       {"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [-600, 10]},
                                      {"type": "Image", "fillAmount": 0}]},
       {"name": "Slide", "components": [{"type": "RectTransform", "anchoredPosition": [-600, 0]},
         {"type": "TweenAnimation", "id": "Open", "animationType": "AnchorPosX", "endValueFloat": 0,
          "duration": 0.5, "easeType": "Linear"}]}]}]})",
                                   LoadSceneMode::Single, &error))
      << error;
  auto* bar = rt.Find("Bar");
  auto* rect = bar->GetComponent<ui::RectTransform>();
  auto* image = bar->GetComponent<ui::Image>();
  // A missing component has to stop the test here, because both pointers are dereferenced below.
  ASSERT_TRUE(rect && image);
  Tweens::AnchorPosX(*rect, 0, 1)->SetEase(Ease::Linear);
  Tweens::FillAmount(*image, 1, 1)->SetEase(Ease::Linear);
  Tweens::Fade(*bar, 0.2f, 1)->SetEase(Ease::Linear);
  // Half of each one-second tween: x from -600 to -300, fill from 0 to 0.5, alpha from 1 to 1 -
  // 0.8 * 0.5 = 0.6. The tolerances are loose as the frame length is left to RunFor. Slide lasts
  // exactly 0.5 s, so it must have arrived.
  rt.RunFor(0.5);
  EXPECT_NEAR(rect->anchoredPosition.x, -300, 1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 10);
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.01f);
  EXPECT_NEAR(image->color.a, 0.6f, 0.01f);
  EXPECT_NEAR(rt.Find("Slide")->GetComponent<ui::RectTransform>()->anchoredPosition.x, 0, 1e-3f);
}

}  // namespace
