/*
 * Watches the preferences store and, at its first reported problem, shows a warning strip that
 * holds, fades and switches itself off. One instance, kept across scene loads, does the work.
 * Update polls the store until Show has run, then only advances the fade. The strip's objects are
 * built in code on first use, as children of this object, so they survive scene loads with it.
 */
#include "game/ui/ui_save_notice.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/localization_manager.h"

namespace game {

namespace ui = engine::ui;

namespace {
constexpr const char* kEnglish = "Your progress cannot be saved on this device";
}

void UISaveNotice::Awake() {
  if (instance && instance != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::Runtime::Current()->DontDestroyOnLoad(&gameObject());
}

void UISaveNotice::Update() {
  // A copy that is not the registered instance must neither open the notice nor advance its time.
  if (instance != this) return;
  if (!isShown) {
    if (!engine::Store::PrefsProblem().empty()) Show();
    return;
  }
  if (!IsShowing()) return;
  // real seconds: the notice keeps its pace while an advertisement freezes the game
  shownFor += static_cast<float>(engine::Runtime::Current()->clock.unscaledDeltaTime);
  // Negative during the full-strength period. With 5 and 0.5 seconds, shownFor = 5.2 gives 0.2 and
  // an alpha of 0.6, and at 5.5 the strip goes off. Testing the end first also means a timeFade of
  // 0 is never divided by.
  float fading = shownFor - timeShow;
  if (fading >= timeFade) {
    strip_->SetActive(false);
  } else if (fading > 0) {
    group_->alpha = 1 - fading / timeFade;
  }
}

void UISaveNotice::Show() {
  isShown = true;
  shownFor = 0;
  engine::Log::Warn("the player is told that progress cannot be saved: " + engine::Store::PrefsProblem());
  if (!strip_) {
    engine::Runtime& rt = *engine::Runtime::Current();
    engine::SceneObject* overlay = rt.CreateObject("SaveNoticeCanvas", &gameObject().transform, gameObject().Scene());
    ui::RectTransform::Of(*overlay);
    overlay->AddComponent<ui::Canvas>()->sortingOrder = 1100;  // above the house ads

    strip_ = rt.CreateObject("Strip", &overlay->transform, overlay->Scene());
    ui::RectTransform* rect = ui::RectTransform::Of(*strip_);
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->anchoredPosition = {0, -70};
    rect->sizeDelta = {-40, 84};
    group_ = strip_->AddComponent<ui::CanvasGroup>();
    // Together with raycastTarget below, this lets touches reach whatever lies under the strip.
    group_->blocksRaycasts = false;
    auto* back = strip_->AddComponent<ui::Image>();
    back->color = engine::Color{0.55f, 0.1f, 0.12f, 0.92f};
    back->raycastTarget = false;

    engine::SceneObject* text = rt.CreateObject("Text", &strip_->transform, strip_->Scene());
    ui::RectTransform* textRect = ui::RectTransform::Of(*text);
    textRect->anchorMin = {0, 0};
    textRect->anchorMax = {1, 1};
    textRect->sizeDelta = {-32, -12};
    label_ = text->AddComponent<ui::Label>();
    label_->fontSize = 28;
    label_->color = engine::Color::White();
    label_->bold = true;
    label_->wrap = true;
    label_->bestFit = true;
    label_->minFontSize = 14;
  }
  LocalizationManager* lm = LocalizationManager::instance;
  std::string said = lm ? lm->GetLocalizedValue(Key::ProgressNotSaved) : "";
  // English stands in when there is no manager, the text is empty or the key has no translation,
  // so the warning is never blank.
  label_->text = said.empty() || (lm && said == lm->missingTextString) ? kEnglish : said;
  group_->alpha = 1;
  strip_->SetActive(true);
}

bool UISaveNotice::IsShowing() const { return strip_ && strip_->ActiveSelf(); }

// Show creates the label along with the strip, so a showing strip guarantees that label_ is set.
std::string UISaveNotice::Text() const { return IsShowing() ? label_->text : std::string(); }

void UISaveNotice::OnDestroy() {
  // A duplicate removing itself must not clear the pointer to the surviving instance.
  if (instance == this) instance = nullptr;
}

PINFOLD_COMPONENT(UISaveNotice);

}  // namespace game
