/*
 * Gives render tests their own assets folder for as long as a TempArt object lives, and a camera
 * to view the result. Creating one points the global assets path at a new folder and empties the
 * art library; destroying it restores the earlier path. Nested objects must therefore end in
 * reverse order.
 */
#pragma once
// A throw-away assets folder with art written by the test, and a camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/paths.h"
#include "engine/render/art.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"

namespace rendertest {

class TempArt {
 public:
  TempArt() : previous_(engine::Paths::Assets()) {
    // The process id separates test programs running at once, the counter several objects within
    // one.
    dir_ = std::filesystem::temp_directory_path() /
           ("pinfold-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_ / "art");
    engine::Paths::SetAssets(dir_);
    // Otherwise art loaded from the previous folder could be served under the same name.
    engine::ArtLibrary::Get().Clear();
  }
  ~TempArt() {
    engine::Paths::SetAssets(previous_);
    engine::ArtLibrary::Get().Clear();
    std::error_code ec;
    // The error_code form does not throw, which matters in a destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& svg) {
    auto p = dir_ / "art" / (name + ".svg");
    // A name may contain subfolders.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << svg;
  }
  // A w x h SVG filled with one colour.
  void Solid(const std::string& name, int w, int h, const std::string& colour) {
    Write(name, "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                    std::to_string(h) + "'><rect width='100%' height='100%' fill='" + colour + "'/></svg>");
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

inline engine::Camera* AddCamera(engine::Runtime& rt, engine::Vec2 at, float size, engine::Color bg) {
  auto* o = rt.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->transform.SetPosition(engine::Vec3{at, -10});
  auto* cam = o->AddComponent<engine::Camera>();
  cam->orthographicSize = size;
  cam->backgroundColor = bg;
  return cam;
}

}  // namespace rendertest
