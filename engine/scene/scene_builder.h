#pragma once
// Builds scene objects from scene and template files. Objects are built
// first, references resolved once every object of the file exists, and the
// objects are woken by the runtime only when the scene is activated.
//
// A scene file: {"objects": [OBJECT...], other sections...}
// An OBJECT: {"name", "tag", "layer", "active", "position": [x, y(, z)],
//   "rotation": degrees, "scale": [x, y] or s, "template": "Name",
//   "components": [{"type": "Name", "enabled": bool, field: value...}],
//   "children": [OBJECT...]}
// A field named like an entry key ("type", "enabled") goes in a nested
// "fields": {...} object of the entry.
// With "template", the template is built first and the object's members
// override it; a component entry of a type the template has fills that one.
// A template's root may declare parameters, members of its instances that
// fill fields of its components in one word:
//   "parameters": {"size": ["SpriteRenderer.size", "BoxCollider2D.size"],
//                  "sprite": ["Art:SpriteRenderer.sprite"]}
// so {"template": "StoneWall", "size": [0.4, 6]} sizes both the drawing and
// the collider ("Art:" names a child by its path inside the template).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/runtime.h"

namespace engine {

const SectionValidator* FindSceneSection(const std::string& name);

class SceneBuilder {
 public:
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxObjects = 20000;

  SceneBuilder(Runtime& rt, std::string file, SceneId scene);

  // Parses and builds a whole scene file; the extra sections land in `info`.
  void BuildScene(const std::string& text, SceneInfo& info);
  // Builds one template root (and its children) under `parent`.
  SceneObject* BuildTemplate(const Json& root, Transform* parent);
  // Resolves every reference; throws DataError naming the first that fails.
  void Finish();

  std::vector<SceneObject*>& Built() { return built_; }

 private:
  // A template instance's references resolve inside the instance root, which
  // its template's own root name still names after a scene renames it.
  struct Instance {
    SceneObject* root = nullptr;
    std::string templateRootName;
  };
  using Scope = std::shared_ptr<Instance>;
  struct ParameterTarget {
    std::string path;  // a child inside the instance; empty: its root
    std::string component;
    std::string field;
  };
  using Parameters = std::map<std::string, std::vector<ParameterTarget>>;
  SceneObject* BuildObject(const Json& j, Transform* parent, int depth, Scope scope, const std::string& file);
  static Parameters ReadParameters(const Template& t, LoadContext& ctx);
  static bool IsObjectMember(const std::string& key);
  void ApplyObjectMembers(SceneObject& o, const Json& j, LoadContext& ctx, const Parameters& parameters);
  void ReadComponents(SceneObject& o, const Json& list, LoadContext& ctx, bool overrideExisting);
  SceneObject* FindIn(const std::string& path, const Scope& scope) const;

  Runtime& rt_;
  std::string file_;
  SceneId scene_;
  std::vector<SceneObject*> built_;
  std::vector<SceneObject*> roots_;
  std::vector<std::function<void()>> deferred_;
  // The template root being built, the one object that may declare parameters.
  const Json* templateRoot_ = nullptr;
  mutable std::unordered_map<std::string, SceneObject*> byName_;
  mutable size_t indexedCount_ = 0;
};

}  // namespace engine
