#pragma once
// A runtime with a 540x960 null screen, a 1080x1920 canvas on it, and helpers that build UI objects in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;
using UiImage = engine::ui::Image;

struct UiFixture : ::testing::Test {
  NullRenderer screen{{540, 960}};
  Runtime rt;
  Canvas* canvas = nullptr;

  void SetUp() override {
    SetCurrentRenderer(&screen);
    UiEvents::Reset();
    canvas = rt.CreateObject("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
  }
  void TearDown() override {
    UiEvents::Reset();
    SetCurrentRenderer(nullptr);
  }

  // A child with a rect: anchors at `anchor`, pivot, position and size in canvas units.
  SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    SceneObject* o = rt.CreateObject(name, parent ? &parent->transform : &canvas->transform());
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return o;
  }
  // A centred image of a size at a canvas position of its centre (canvas 1080x1920, origin bottom-left).
  UiImage* Box(const std::string& name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = Rect(name, parent, {0, 0}, {0.5f, 0.5f}, centre, size);
    return o->AddComponent<UiImage>();
  }
  // Screen pixels of a canvas point (the canvas is scaled by 0.5 on this screen).
  static Vec2 Px(Vec2 canvasPoint) { return canvasPoint * 0.5f; }

  void Tap(Vec2 canvasPoint) {
    UiEvents::PointerDown(-1, Px(canvasPoint));
    UiEvents::PointerUp(-1, Px(canvasPoint));
  }
};

}  // namespace uitest
