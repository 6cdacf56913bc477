/*
 * Mirrors the game's debug flags in a panel's toggles on opening and writes the inputs back when
 * OK is clicked. A blank or malformed number leaves its setting alone, and an unset widget is
 * skipped without holding up the others.
 */
#include "game/ui/ui_hack.h"

#include <cctype>
#include <algorithm>
#include <charconv>

#include "engine/scene/registry.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/ui/home_managers.h"

namespace game {

std::optional<int> UIHack::WholeNumber(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  int value = 0;
  // from_chars skips no blanks and stops at the first character it can't use, hence the trimming
  // before and the end check after: " 12 " gives 12, while "12a", "+5" and an overflowing number
  // give nullopt.
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  if (b == e || ec != std::errc() || end != text.data() + e) return std::nullopt;
  return value;
}

void UIHack::Init() {
  Open();
  // Set without notifying, because this shows the current flag and isn't a change made by the
  // user.
  if (auto* t = showAdsToggle.Get()) t->SetIsOnWithoutNotify(GameManagers::IsShowAdsHack);
  if (auto* t = hackInGameToggle.Get()) t->SetIsOnWithoutNotify(GameManagers::IsHackInGame);
}

void UIHack::_ButtonOkClick() {
  PlaySoundClick();
  auto* full = openFullLevelToggle.Get();
  if (full && full->isOn) {
    VariableSystem::SetLevelMax(VariableSystem::LevelLimited - 1);
    GameManagers::LevelCurrent = VariableSystem::LevelLimited - 1;
  } else if (auto* field = levelInputField.Get()) {
    // The typed level is one above the stored one: 5 stores 4. Typing 1 gives 0 and is ignored,
    // like a negative number.
    if (auto n = WholeNumber(field->text); n && *n - 1 > 0) {
      VariableSystem::SetLevelMax(*n - 1);
      // Capped so that a number typed too high can't select a level past the last one.
      GameManagers::LevelCurrent = std::min(VariableSystem::LevelMax(), VariableSystem::LevelLimited - 1);
    }
  }
  if (auto* t = showAdsToggle.Get()) GameManagers::IsShowAdsHack = t->isOn;
  if (auto* t = reporterToggle.Get())
    if (HomeManagers* hm = HomeManagers::Instance()) {
      if (t->isOn)
        hm->OnReporter();
      else
        hm->OffReporter();
    }
  if (auto* t = hackInGameToggle.Get()) GameManagers::IsHackInGame = t->isOn;
  if (auto* field = goldInput.Get())
    if (auto n = WholeNumber(field->text); n && *n > 0) VariableSystem::AddGold(*n);
  Close();
}

PINFOLD_COMPONENT(UIHack);

}  // namespace game
