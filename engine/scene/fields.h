#pragma once
// Field lists: each component (and each record type used in scene data) lists
// its scene-data fields and its callable methods once, in a static Describe:
//
//   template <class Self> static void Describe(engine::Fields<Self>& f) {
//     LevelBase::Describe(f);
//     f.Field("enemy", &Level05::enemy);
//     f.Method("_OnWall", &Level06::_OnWall);
//   }
//
// The scene loader fills fields through it, event lists and Invoke call
// methods through it, so scene files, loader and classes never drift apart.
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace engine {

using Json = nlohmann::ordered_json;
class SceneObject;
class Component;

// Malformed data: the message names the file, object, component and field.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the loader is, for error messages, and what it must do after every
// object of the file exists.
class LoadContext {
 public:
  std::string file;
  std::string object;
  std::string component;
  std::string field;
  // Finds an object of the file being loaded by name or child path.
  std::function<SceneObject*(const std::string& path)> findObject;
  std::vector<std::function<void()>> deferred;

  std::string Where() const;
  [[noreturn]] void Fail(const std::string& what) const;
  // The place alone, without the pending work: what a deferred check keeps
  // to report from later (copying `deferred` per reference made loading
  // quadratic).
  LoadContext Here() const;
};

// The JSON document of a data file; a syntax error or nesting beyond
// kMaxNesting fails through `ctx`, naming its file.
Json ReadJsonDocument(std::string_view text, const LoadContext& ctx);

// --- enums -------------------------------------------------------------------
// An enum gets names in scene files by declaring, next to it:
//   PINFOLD_ENUM_NAMES(KeyType, "Normal", "Move")
// The names are the enum's values 0, 1, 2, ... in order.
#define PINFOLD_ENUM_NAMES(E, ...)                                    \
  inline std::span<const char* const> EnumNamesOf(E) {               \
    static constexpr const char* names[] = {__VA_ARGS__};            \
    return names;                                                    \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { { EnumNamesOf(e) } -> std::convertible_to<std::span<const char* const>>; };

template <NamedEnum E>
const char* EnumName(E e) {
  auto names = EnumNamesOf(E{});
  auto i = static_cast<size_t>(e);
  return i < names.size() ? names[i] : "?";
}

// --- codecs --------------------------------------------------------------------

template <class T, class Enable = void>
struct FieldCodec;  // static void Read(const Json&, T&, LoadContext&)

class TypeTable;
template <class T>
class Fields;

template <class T>
concept Described = requires(Fields<T>& f) { T::Describe(f); };

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

struct FieldEntry {
  std::string name;
  std::function<void(void* self, const Json& value, LoadContext& ctx)> read;
};

struct MethodEntry {
  std::string name;
  int arity = 0;
  std::function<void(void* self, const Json& arg)> call;
};

class TypeTable {
 public:
  std::vector<FieldEntry> fields;
  std::vector<MethodEntry> methods;
  const FieldEntry* FindField(const std::string& name) const;
  const MethodEntry* FindMethod(const std::string& name) const;
  // Reads every member of `obj` into `self`; an unknown member is an error.
  void ReadObject(void* self, const Json& obj, LoadContext& ctx) const;
};

template <class T>
class Fields {
 public:
  explicit Fields(TypeTable& table) : table_(table) {}

  template <class V, class B>
  Fields& Field(const char* name, V B::*member) {
    static_assert(std::is_base_of_v<B, T> || std::is_same_v<B, T>);
    RemoveField(name);
    table_.fields.push_back(FieldEntry{name, [member](void* self, const Json& v, LoadContext& ctx) {
                                         T& t = *static_cast<T*>(self);
                                         FieldCodec<V>::Read(v, static_cast<B&>(t).*member, ctx);
                                       }});
    return *this;
  }

  template <class B, class... A>
  Fields& Method(const char* name, void (B::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    RemoveMethod(name);
    MethodEntry e;
    e.name = name;
    e.arity = sizeof...(A);
    e.call = [method](void* self, const Json& arg) {
      T& t = *static_cast<T*>(self);
      if constexpr (sizeof...(A) == 0) {
        (static_cast<B&>(t).*method)();
      } else {
        (static_cast<B&>(t).*method)(ConvertArg<std::decay_t<A>...>(arg));
      }
    };
    table_.methods.push_back(std::move(e));
    return *this;
  }

 private:
  template <class A>
  static A ConvertArg(const Json& arg) {
    A value{};
    if (!arg.is_null()) {
      LoadContext ctx;
      ctx.file = "method argument";
      FieldCodec<A>::Read(arg, value, ctx);
    }
    return value;
  }
  void RemoveField(const char* name) {
    std::erase_if(table_.fields, [&](const FieldEntry& e) { return e.name == name; });
  }
  void RemoveMethod(const char* name) {
    std::erase_if(table_.methods, [&](const MethodEntry& e) { return e.name == name; });
  }
  TypeTable& table_;
};

template <>
struct FieldCodec<bool> {
  static void Read(const Json& v, bool& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
  static void Read(const Json& v, std::string& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& v, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& v, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& v, Color& out, LoadContext& ctx);
};

void ReadInteger(const Json& v, long long& out, long long lo, long long hi, LoadContext& ctx);
void ReadNumber(const Json& v, double& out, LoadContext& ctx);
void ReadEnum(const Json& v, int& out, std::span<const char* const> names, LoadContext& ctx);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& v, T& out, LoadContext& ctx) {
    long long x = 0;
    ReadInteger(v, x, static_cast<long long>(std::numeric_limits<T>::min()),
                static_cast<long long>(std::numeric_limits<T>::max()), ctx);
    out = static_cast<T>(x);
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& v, T& out, LoadContext& ctx) {
    double x = 0;
    ReadNumber(v, x, ctx);
    // a double beyond the type's range has no value of that type
    if (std::fabs(x) > static_cast<double>(std::numeric_limits<T>::max())) ctx.Fail("number out of range");
    out = static_cast<T>(x);
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& v, E& out, LoadContext& ctx) {
    int x = 0;
    if constexpr (NamedEnum<E>) {
      ReadEnum(v, x, EnumNamesOf(E{}), ctx);
    } else {
      long long y = 0;
      ReadInteger(v, y, -(1ll << 31), (1ll << 31) - 1, ctx);
      x = static_cast<int>(y);
    }
    out = static_cast<E>(x);
  }
};

template <class U, class A>
struct FieldCodec<std::vector<U, A>> {
  static void Read(const Json& v, std::vector<U, A>& out, LoadContext& ctx) {
    if (v.is_null()) {
      out.clear();
      return;
    }
    if (!v.is_array()) ctx.Fail("expected a list");
    out.clear();
    out.resize(v.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      FieldCodec<U>::Read(v[i], out[i], ctx);
    }
    ctx.field = field;
  }
};

// Records (plain structs with a Describe) read from a JSON object.
template <class R>
const TypeTable& RecordTable() {
  static const TypeTable table = [] {
    TypeTable t;
    Fields<R> f(t);
    R::Describe(f);
    return t;
  }();
  return table;
}

template <class R>
struct FieldCodec<R, std::enable_if_t<Described<R> && !std::is_base_of_v<Component, R>>> {
  static void Read(const Json& v, R& out, LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object");
    RecordTable<R>().ReadObject(&out, v, ctx);
  }
};

// Object references: a name or child path of an object in the same file.
SceneObject* ResolveReference(const std::string& path, LoadContext& ctx);

template <class T>
std::string TypeLabel() {
  if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    return "the required component";
  }
}

template <>
struct FieldCodec<ObjRef> {
  static void Read(const Json& v, ObjRef& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& v, Ref<T>& out, LoadContext& ctx) {
    out = Ref<T>{};
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return;
    if (!v.is_string()) ctx.Fail("expected an object name");
    std::string path = v.get<std::string>();
    LoadContext where = ctx.Here();
    Ref<T>* target = &out;
    ctx.deferred.push_back([target, path, where]() mutable {
      SceneObject* o = ResolveReference(path, where);
      T* p = FindComponentOf<T>(o);
      if (!p) where.Fail("object '" + path + "' has no " + TypeLabel<T>());
      *target = Ref<T>(p);
    });
  }
  template <class U>
  static U* FindComponentOf(SceneObject* o) {
    for (auto& c : o->Components())
      if (auto* p = dynamic_cast<U*>(c.get())) return p;
    return nullptr;
  }
};

}  // namespace engine
