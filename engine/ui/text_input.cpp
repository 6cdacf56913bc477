/*
 * Runs a one-line text field and its blinking caret. While a field has the focus, an SDL event
 * watch queues keystrokes, and Update drains them into Type, Backspace or Submit. Edits pass
 * through SetText, which filters, limits, shows and reports the new text. The queue is shared by
 * all fields, so Focus clears it before listening.
 */
#include "engine/ui/text_input.h"

#include <SDL.h>
#include <unicode/utf8.h>

#include <cmath>
#include <deque>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

PINFOLD_COMPONENT(TextInput);
PINFOLD_COMPONENT(TextCaret);

namespace {

// What the keyboard sent since the last frame: text, or "\b" and "\n" for backspace and return.
std::deque<std::string>& Typed() {
  static std::deque<std::string> q;
  return q;
}

int KeyboardWatch(void*, SDL_Event* e) {
  if (e->type == SDL_TEXTINPUT) Typed().emplace_back(e->text.text);
  if (e->type == SDL_KEYDOWN) {
    SDL_Keycode k = e->key.keysym.sym;
    if (k == SDLK_BACKSPACE) Typed().emplace_back("\b");
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) Typed().emplace_back("\n");
  }
  // SDL ignores the result of an event watch.
  return 0;
}

void WatchKeyboard(bool on) {
  static bool watching = false;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // The flag prevents a second registration, which would queue each keystroke twice.
  if (on && !watching) SDL_AddEventWatch(KeyboardWatch, nullptr);
  if (!on && watching) SDL_DelEventWatch(KeyboardWatch, nullptr);
  watching = on;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

size_t CodepointCount(const std::string& s) {
  size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts
  // once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void TextInput::Start() {
  Selectable::Start();
  if (Label* l = textComponent.Get()) {
    auto* caret = l->gameObject().GetComponent<TextCaret>();
    if (!caret) caret = l->gameObject().AddComponent<TextCaret>();
    caret->input = Ref<TextInput>(this);
    caret->color = caretColor;
  }
  Show();
}

void TextInput::Show() {
  if (Label* l = textComponent.Get()) l->SetText(text);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void TextInput::SetText(const std::string& value) {
  // Bytes are compared unsigned, so those of multi-byte UTF-8 characters pass the filter.
  std::string t;
  // Line breaks and control characters have no place in a one-line field.
  for (unsigned char c : value)
    if (c >= 0x20 && c != 0x7F) t.push_back(static_cast<char>(c));
  if (characterLimit > 0) {
    // Cuts between code points, never inside one. With a limit of 2, "aéb" (4 bytes) moves keep to
    // 1, then 3, leaving "aé".
    size_t keep = 0, n = 0;
    while (keep < t.size() && n < static_cast<size_t>(characterLimit)) {
      ++n;
      ++keep;
      while (keep < t.size() && (static_cast<unsigned char>(t[keep]) & 0xC0) == 0x80) ++keep;
    }
    t.resize(keep);
  }
  if (t == text) return;
  text = t;
  Show();
  onValueChanged.Invoke(text);
}

void TextInput::Type(const std::string& utf8) {
  // A full field takes nothing more; input that fits only in part is cut by SetText.
  if (characterLimit > 0 && CodepointCount(text) >= static_cast<size_t>(characterLimit)) return;
  SetText(text + utf8);
}

void TextInput::Backspace() {
  if (text.empty()) return;
  int32_t i = static_cast<int32_t>(text.size());
  UChar32 c = 0;
  // Moves i back to the start of the last code point: for "aé" it goes from 3 to 1, leaving "a".
  U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, i, c);
  (void)c;
  SetText(text.substr(0, static_cast<size_t>(i)));
}

void TextInput::Submit() {
  // Fired here while still focused; Unfocus clears focused_ before deselecting, so OnUiDeselect
  // does not fire it again.
  onEndEdit.Invoke(text);
  Unfocus();
}

void TextInput::Focus() {
  if (focused_ || !IsInteractable()) return;
  // Set before SetSelected, whose OnUiSelect calls Focus again and must return at once.
  focused_ = true;
  Typed().clear();
  WatchKeyboard(true);
  if (UiEvents::Selected() != this) UiEvents::SetSelected(this);
}

void TextInput::Unfocus() {
  if (!focused_) return;
  focused_ = false;
  WatchKeyboard(false);
  if (UiEvents::Selected() == this) UiEvents::SetSelected(nullptr);
}

void TextInput::OnUiSelect() { Focus(); }
void TextInput::OnUiDeselect() {
  if (focused_) onEndEdit.Invoke(text);
  Unfocus();
}

void TextInput::OnUiPointerClick(const UiPointerEvent& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  PlayClick();
  Focus();
}

void TextInput::Update() {
  if (!focused_) return;
  auto& q = Typed();
  // Submit drops the focus, so focused_ is checked again before each entry.
  while (!q.empty() && focused_) {
    std::string s = std::move(q.front());
    // Removed before it is handled, since a handler may reach Focus, which clears the queue.
    q.pop_front();
    if (s == "\b") Backspace();
    else if (s == "\n") Submit();
    else Type(s);
  }
}

void TextInput::OnDisable() {
  Selectable::OnDisable();
  Unfocus();
}

void TextCaret::DrawGraphic(UiDrawContext& ctx) {
  TextInput* in = input.Get();
  auto* label = gameObject().GetComponent<Label>();
  if (!in || !label || !in->IsFocused()) return;
  Runtime* rt = Runtime::Current();
  // On for half a second, off for half a second.
  if (rt && std::fmod(rt->clock.unscaledTime, 1.0) >= 0.5) return;
  Vec2 bottom;
  float height = 0;
  if (!label->EndOfText(bottom, height)) return;
  const UiMatrix& M = rectTransform().LocalToCanvas();
  // 8% of the font size but at least 2 units: size 50 gives 4, size 20 gives 2 instead of 1.6.
  float w = std::max(2.f, label->fontSize * 0.08f);
  Vec2 p0{bottom.x + w * 0.5f, bottom.y}, p1{p0.x + w, bottom.y + height};
  Color c = DrawColor(ctx);
  // Two triangles sharing the p0 to p1 diagonal, already converted to screen space.
  Vertex v[6] = {{ctx.ToScreen(M, p0), c, {}}, {ctx.ToScreen(M, {p0.x, p1.y}), c, {}}, {ctx.ToScreen(M, p1), c, {}},
                 {ctx.ToScreen(M, p0), c, {}}, {ctx.ToScreen(M, p1), c, {}}, {ctx.ToScreen(M, {p1.x, p0.y}), c, {}}};
  ctx.render.renderer.DrawTriangles(0, v);
}

}  // namespace engine::ui
