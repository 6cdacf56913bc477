#pragma once
// A lazily loaded handle on a packaged data asset: "Data/Skins" is read from
// assets/Data/Skins.json at the first Value(). An absent or malformed file
// reads as null (the error is logged, naming the file and field) and is tried
// again at the next read.
//
// T is a record with a Describe (filled through its field list), any other
// type with a FieldCodec, or a type with `static T Parse(text, file)` that
// throws on malformed data.
#include <concepts>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/scene/fields.h"

namespace game {

template <class T>
class ResourceAsset {
 public:
  explicit ResourceAsset(std::string resourcePath) : path(std::move(resourcePath)) {}

  const std::string path;

  // The loaded asset, or null.
  const T* Value() {
    if (!asset) asset = Load();
    return asset.get();
  }

 private:
  std::unique_ptr<T> Load() {
    if (!engine::Paths::IsSafeAssetName(path)) {
      Report("resource '" + path + "' is not a plain asset name");
      return nullptr;
    }
    std::string file = path + ".json";
    std::string why;
    auto text = engine::Paths::ReadText(engine::Paths::Assets() / file, &why);
    if (!text) {
      Report(file + ": resource " + why);
      return nullptr;
    }
    try {
      auto value = std::make_unique<T>(Parse(*text, file));
      lastError_.clear();
      return value;
    } catch (const std::exception& e) {
      Report(e.what());
      return nullptr;
    }
  }

  static T Parse(const std::string& text, const std::string& file) {
    if constexpr (requires { { T::Parse(text, file) } -> std::convertible_to<T>; }) {
      return T::Parse(text, file);
    } else {
      engine::LoadContext ctx;
      ctx.file = file;
      engine::Json j = engine::ReadJsonDocument(text, ctx);
      T value{};
      engine::FieldCodec<T>::Read(j, value, ctx);
      return value;
    }
  }

  // Each read retries; the same failure is logged once, not at every read.
  void Report(const std::string& error) {
    if (error == lastError_) return;
    lastError_ = error;
    engine::Log::Error(error);
  }

  std::unique_ptr<T> asset;
  std::string lastError_;
};

}  // namespace game
