/*
 * Creates objects depth first from parsed JSON and leaves links between them for a second step.
 * BuildObject makes or instantiates one object, applies its members and components, then recurses
 * into its children, while closures that need other objects pile up in deferred_. Finish runs
 * those closures after building, and they look names up through FindIn. Each closure carries the
 * scope it was read in: null for the scene file, or the Instance of the template around it. Bad
 * input stops the build through LoadContext::Fail, whose context carries the file, object,
 * component and field to report.
 */
#include "engine/scene/scene_builder.h"

#include "engine/base/paths.h"
#include "engine/scene/registry.h"

namespace engine {

SceneBuilder::SceneBuilder(Runtime& rt, std::string file, SceneId scene)
    : rt_(rt), file_(std::move(file)), scene_(scene) {}

void SceneBuilder::BuildScene(const std::string& text, SceneInfo& info) {
  LoadContext ctx;
  ctx.file = file_;
  // the text of a file read from disk is capped there; text handed over directly is held to the same
  if (text.size() > Paths::kMaxFileBytes) ctx.Fail("larger than " + std::to_string(Paths::kMaxFileBytes >> 20) + " MB");
  Json doc = ReadJsonDocument(text, ctx);
  if (!doc.is_object()) ctx.Fail("a scene file is a JSON object with \"objects\"");
  // Sections are handled before any object is created, so a bad one stops the load early. Each is
  // stored unchanged, and only after its validator has returned.
  info.sections = Json::object();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "objects") continue;
    const SectionValidator* v = FindSceneSection(it.key());
    if (!v) {
      ctx.field = it.key();
      ctx.Fail("unknown section");
    }
    LoadContext sctx;
    sctx.file = file_;
    sctx.field = it.key();
    (*v)(it.value(), sctx);
    info.sections[it.key()] = it.value();
  }
  // A scene without "objects" is valid and ends here with its sections filled in.
  if (!doc.contains("objects")) return;
  const Json& objects = doc["objects"];
  if (!objects.is_array()) {
    ctx.field = "objects";
    ctx.Fail("expected a list of objects");
  }
  for (const Json& j : objects) roots_.push_back(BuildObject(j, nullptr, 0, nullptr, file_));
}

namespace {
// An empty result means there is no usable name; FindIn then skips its comparison with the
// template's root name.
std::string RootName(const Json& root) {
  if (!root.is_object() || !root.contains("name") || !root["name"].is_string()) return {};
  return root["name"].get<std::string>();
}
}  // namespace

// The instance's root is known only when BuildObject returns, yet the closures made inside already
// share the Instance. That works because they run in Finish, after the root is stored here.
SceneObject* SceneBuilder::BuildTemplate(const Json& root, Transform* parent) {
  auto instance = std::make_shared<Instance>();
  instance->templateRootName = RootName(root);
  SceneObject* o = BuildObject(root, parent, 0, instance, file_);
  instance->root = o;
  roots_.push_back(o);
  return o;
}

// Only the first part of a path is searched for freely; the rest must follow direct children step
// by step. "Art/Eye" finds "Art" at any depth in scope, then needs a child "Eye" right under it.
SceneObject* SceneBuilder::FindIn(const std::string& path, const Scope& scope) const {
  std::string first = path, rest;
  if (auto slash = path.find('/'); slash != std::string::npos) {
    first = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  auto resolveRest = [&](SceneObject* o) -> SceneObject* {
    if (!o || rest.empty()) return o;
    Transform* t = o->transform.Find(rest);
    return t ? &t->Owner() : nullptr;
  };
  if (scope) {
    SceneObject* root = scope->root;
    if (!root) return nullptr;
    // The template's own root name is tried first, because the entry that placed the instance may
    // have renamed the root, and references written in the template still use the old name.
    if (!scope->templateRootName.empty() && first == scope->templateRootName) return resolveRest(root);
    return resolveRest(root->FindInChildren(first));
  }
  // references resolve once every object exists: index the names then, the first of each wins
  if (indexedCount_ != built_.size()) {
    // emplace keeps an existing key, and built_ lists parents before their children, so the
    // earliest built object owns a repeated name. The index is rebuilt only when the number of
    // built objects has changed.
    byName_.clear();
    for (SceneObject* o : built_) byName_.emplace(o->name, o);
    indexedCount_ = built_.size();
  }
  auto it = byName_.find(first);
  return it == byName_.end() ? nullptr : resolveRest(it->second);
}

// For a template entry the object is made by a nested call on the template's root, and this call
// then lays the entry's members over it. Only the call that reaches NewObject adds to built_, so
// an instance's root is counted once however many templates it passes through.
SceneObject* SceneBuilder::BuildObject(const Json& j, Transform* parent, int depth, Scope scope,
                                       const std::string& file) {
  LoadContext ctx;
  ctx.file = file.empty() ? file_ : file;
  if (!j.is_object()) ctx.Fail("an object must be a JSON object");
  std::string name;
  if (j.contains("name")) {
    if (!j["name"].is_string()) {
      ctx.field = "name";
      ctx.Fail("expected a text");
    }
    name = j["name"].get<std::string>();
  }
  ctx.object = name.empty() ? "<unnamed>" : name;
  if (depth > kMaxDepth) ctx.Fail("objects nested too deep");
  // The check runs before creation, so exactly kMaxObjects objects fit and the next one fails.
  if (built_.size() >= kMaxObjects) ctx.Fail("too many objects");

  SceneObject* o = nullptr;
  bool fromTemplate = j.contains("template");
  // The test is by address, not by content: only the very JSON node stored in templateRoot_ may
  // carry parameters, so a child inside the template is refused.
  if (j.contains("parameters") && &j != templateRoot_) {
    ctx.field = "parameters";
    ctx.Fail("only a template's root declares parameters");
  }
  Parameters parameters;
  if (fromTemplate) {
    ctx.field = "template";
    if (!j["template"].is_string()) ctx.Fail("expected a template name");
    std::string error;
    const Template* t = rt_.FindTemplate(j["template"].get<std::string>(), &error);
    if (!t) ctx.Fail(error);
    // A template that contains itself goes one level deeper each time and ends here: at depth 32
    // the next level would be 33. Testing before the nested call lets the error name this entry
    // and its "template" field.
    if (depth + 1 > kMaxDepth) ctx.Fail("templates nested too deep");
    ctx.field.clear();
    // the template's own references resolve inside the instance
    auto instance = std::make_shared<Instance>();
    instance->templateRootName = RootName(t->root);
    // Templates nest, so the outer root is kept and put back once the inner one is built.
    const Json* outer = templateRoot_;
    templateRoot_ = &t->root;
    o = BuildObject(t->root, parent, depth + 1, instance, t->file);
    templateRoot_ = outer;
    instance->root = o;
    // Only the parameters of the template named directly are read. If its root is in turn an
    // instance of another template, that one's parameters are not offered here.
    parameters = ReadParameters(*t, ctx);
  } else {
    o = rt_.NewObject(name, scene_);
    built_.push_back(o);
    // World pose is not kept, since the file gives local values; keeping it would rewrite them to
    // cancel out the parent.
    if (parent) o->transform.SetParent(parent, false);
  }
  if (!name.empty()) o->name = name;
  // Only members present in the entry are written, so an instance keeps the template's values for
  // the others.
  ApplyObjectMembers(*o, j, ctx, parameters);

  LoadContext cctx = ctx;
  // The scope is that of the file holding this entry, not of the template it instantiates.
  // Capturing the shared pointer by value keeps the Instance alive until the closure runs; the
  // builder itself must also outlive it.
  cctx.findObject = [this, scope](const std::string& path) { return FindIn(path, scope); };
  // a template's parameters first, so the entry's own components can still say more
  for (const auto& [member, targets] : parameters) {
    if (!j.contains(member)) continue;
    for (const ParameterTarget& target : targets) {
      SceneObject* at = o;
      if (!target.path.empty()) {
        Transform* t = o->transform.Find(target.path);
        at = t ? &t->Owner() : nullptr;
      }
      if (!at) {
        ctx.field = member;
        ctx.Fail("the template's parameter names a child '" + target.path + "' it does not have");
      }
      // The parameter is rewritten as an ordinary component entry, so it goes through the same
      // checks. "size": [0.4, 6] aimed at SpriteRenderer.size becomes [{"type": "SpriteRenderer",
      // "size": [0.4, 6]}].
      Json entry = Json::array({Json::object({{"type", target.component}, {target.field, j[member]}})});
      LoadContext pctx = cctx;
      ReadComponents(*at, entry, pctx, true);
      for (auto& d : pctx.deferred) deferred_.push_back(std::move(d));
    }
  }
  if (j.contains("components")) ReadComponents(*o, j["components"], cctx, fromTemplate);
  for (auto& d : cctx.deferred) deferred_.push_back(std::move(d));

  if (j.contains("children")) {
    const Json& ch = j["children"];
    if (!ch.is_array()) {
      ctx.field = "children";
      ctx.Fail("expected a list of objects");
    }
    // Children written in the entry keep the entry's scope and file, even under a template
    // instance, and come after the children the template brought.
    for (const Json& c : ch) BuildObject(c, &o->transform, depth + 1, scope, ctx.file);
  }
  return o;
}

// Errors are reported against the template's file and root name, because the declaration is at
// fault there and not the entry using it.
SceneBuilder::Parameters SceneBuilder::ReadParameters(const Template& t, LoadContext& ctx) {
  Parameters out;
  if (!t.root.is_object() || !t.root.contains("parameters")) return out;
  LoadContext tctx;
  tctx.file = t.file;
  tctx.object = RootName(t.root);
  tctx.field = "parameters";
  const Json& list = t.root["parameters"];
  if (!list.is_object()) tctx.Fail("expected {\"member\": [\"Component.field\", \"Child/Path:Component.field\"]}");
  for (auto it = list.begin(); it != list.end(); ++it) {
    tctx.field = "parameters." + it.key();
    // ApplyObjectMembers reads a name such as "position" as the object's own, so a parameter of
    // that name would have two meanings.
    if (IsObjectMember(it.key())) tctx.Fail("a parameter cannot take the name of an object's own member");
    if (!it.value().is_array() || it.value().empty()) tctx.Fail("expected a list of \"Component.field\" targets");
    for (const Json& target : it.value()) {
      if (!target.is_string()) tctx.Fail("expected \"Component.field\" or \"Child/Path:Component.field\"");
      std::string text = target.get<std::string>();
      ParameterTarget pt;
      // "Art:SpriteRenderer.sprite" splits at the colon into path "Art", then at the first dot
      // into component "SpriteRenderer" and field "sprite". Without a colon the path stays empty
      // and means the instance's root.
      if (auto colon = text.find(':'); colon != std::string::npos) {
        pt.path = text.substr(0, colon);
        text = text.substr(colon + 1);
      }
      auto dot = text.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        tctx.Fail("'" + target.get<std::string>() + "' is not \"Component.field\"");
      pt.component = text.substr(0, dot);
      pt.field = text.substr(dot + 1);
      out[it.key()].push_back(std::move(pt));
    }
  }
  (void)ctx;
  return out;
}

// A new object member has to be listed here too, or ApplyObjectMembers rejects it as unknown.
bool SceneBuilder::IsObjectMember(const std::string& key) {
  static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                "template", "components", "children", "parameters"};
  for (auto* k : known)
    if (key == k) return true;
  return false;
}

void SceneBuilder::ApplyObjectMembers(SceneObject& o, const Json& j, LoadContext& ctx, const Parameters& parameters) {
  // All keys are checked before any is applied, so a misspelt member is an error and not silently
  // ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = IsObjectMember(it.key()) || parameters.count(it.key()) > 0;
    if (!ok) {
      ctx.field = it.key();
      ctx.Fail("unknown member of an object");
    }
  }
  auto field = [&](const char* key) -> const Json* {
    if (!j.contains(key)) return nullptr;
    ctx.field = key;
    return &j[key];
  };
  if (auto* v = field("tag")) FieldCodec<std::string>::Read(*v, o.tag, ctx);
  if (auto* v = field("layer")) {
    long long layer = 0;
    ReadInteger(*v, layer, 0, 31, ctx);
    o.layer = static_cast<int>(layer);
  }
  if (auto* v = field("active")) {
    bool a = true;
    FieldCodec<bool>::Read(*v, a, ctx);
    // The flag is written directly, without SetActive, as waking is left to scene activation.
    o.active_ = a;
  }
  if (auto* v = field("position")) FieldCodec<Vec3>::Read(*v, o.transform.localPosition, ctx);
  if (auto* v = field("rotation")) FieldCodec<float>::Read(*v, o.transform.localRotation, ctx);
  if (auto* v = field("scale")) {
    // A number scales x and y alike and leaves z at 1: 2 gives {2, 2, 1}. A pair [2, 3] gives {2,
    // 3, 1}, and other forms go to the Vec3 codec.
    if (v->is_number()) {
      float s = 1;
      FieldCodec<float>::Read(*v, s, ctx);
      o.transform.localScale = {s, s, 1};
    } else {
      Vec3 s{1, 1, 1};
      if (v->is_array() && v->size() == 2) {
        Vec2 s2;
        FieldCodec<Vec2>::Read(*v, s2, ctx);
        s = {s2.x, s2.y, 1};
      } else {
        FieldCodec<Vec3>::Read(*v, s, ctx);
      }
      o.transform.localScale = s;
    }
  }
  ctx.field.clear();
}

void SceneBuilder::ReadComponents(SceneObject& o, const Json& list, LoadContext& ctx, bool overrideExisting) {
  if (!list.is_array()) {
    ctx.field = "components";
    ctx.Fail("expected a list of components");
  }
  for (const Json& cj : list) {
    ctx.component.clear();
    ctx.field.clear();
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      ctx.Fail("a component is an object with a \"type\"");
    std::string type = cj["type"].get<std::string>();
    ctx.component = type;
    const ComponentType* t = ComponentRegistry::Get().Find(type);
    if (!t) ctx.Fail("unknown component type");
    Component* c = nullptr;
    // Matching is by exact type name. Without overrideExisting each entry adds a component, so a
    // type may repeat; with it, a type the object lacks is still added.
    if (overrideExisting)
      for (auto& existing : o.Components())
        if (std::string(existing->TypeName()) == type) c = existing.get();
    if (!c) c = o.AddComponentByName(type);
    // The component's own fields are gathered apart from the entry's keys, so the field table does
    // not see "type" or "enabled" unless they come from "fields".
    Json fields = Json::object();
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        ctx.field = "enabled";
        bool on = true;
        FieldCodec<bool>::Read(it.value(), on, ctx);
        c->SetEnabled(on);
        continue;
      }
      // "fields" holds members whose names the entry itself uses ("type", "enabled")
      if (it.key() == "fields") {
        if (!it.value().is_object()) {
          ctx.field = "fields";
          ctx.Fail("expected an object of fields");
        }
        for (auto f = it.value().begin(); f != it.value().end(); ++f) fields[f.key()] = f.value();
        continue;
      }
      fields[it.key()] = it.value();
    }
    t->table.ReadObject(t->self(c), fields, ctx);
  }
  ctx.component.clear();
  ctx.field.clear();
}

// Call it once building is done, since names are looked up among the objects existing then. If a
// closure throws, the remaining ones are dropped, as the list has already left deferred_.
void SceneBuilder::Finish() {
  // resolving may add nothing new, but run every closure exactly once
  auto list = std::move(deferred_);
  deferred_.clear();
  for (auto& d : list) d();
}

}  // namespace engine
