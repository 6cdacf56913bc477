/*
 * Turns JSON values into typed fields, with errors that name the place in the data. ReadObject
 * walks the members of a JSON object, extends the field path in the shared LoadContext and hands
 * each value to the reader listed under its name, and the codecs check its kind and range. A bad
 * value leaves through Fail, which throws DataError, so reading stops at the first one. References
 * to objects are put into ctx.deferred and resolved later, because the object they name may not be
 * built yet.
 */
#include "engine/scene/fields.h"

#include <cmath>
#include <limits>

#include "engine/base/outside_data.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Parts that are empty are left out: with just a file and a field it gives scenes/a.json field
// 'speed'.
std::string LoadContext::Where() const {
  std::string w = file.empty() ? "<data>" : file;
  if (!object.empty()) w += ": object '" + object + "'";
  if (!component.empty()) w += " component '" + component + "'";
  if (!field.empty()) w += " field '" + field + "'";
  return w;
}

void LoadContext::Fail(const std::string& what) const { throw DataError(Where() + ": " + what); }

LoadContext LoadContext::Here() const {
  LoadContext here;
  here.file = file;
  here.object = object;
  here.component = component;
  here.field = field;
  // Carried along because a deferred ResolveReference looks the name up through this copy.
  here.findObject = findObject;
  return here;
}

Json ReadJsonDocument(std::string_view text, const LoadContext& ctx) {
  std::string error;
  auto doc = ParseJson<Json>(text, &error);
  if (!doc) ctx.Fail(error);
  return std::move(*doc);
}

const FieldEntry* TypeTable::FindField(const std::string& name) const {
  for (auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodEntry* TypeTable::FindMethod(const std::string& name) const {
  for (auto& m : methods)
    if (m.name == name) return &m;
  return nullptr;
}

// Fields that the JSON does not mention keep the value self already has. Nested records build a
// dotted path: inside the field stats, the member hp is reported as stats.hp.
void TypeTable::ReadObject(void* self, const Json& obj, LoadContext& ctx) const {
  std::string outer = ctx.field;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
    const FieldEntry* f = FindField(it.key());
    if (!f) ctx.Fail("unknown field");
    f->read(self, it.value(), ctx);
  }
  ctx.field = outer;
}

void FieldCodec<bool>::Read(const Json& v, bool& out, LoadContext& ctx) {
  if (!v.is_boolean()) ctx.Fail("expected true or false");
  out = v.get<bool>();
}

void FieldCodec<std::string>::Read(const Json& v, std::string& out, LoadContext& ctx) {
  if (v.is_null()) {
    out.clear();
    return;
  }
  if (!v.is_string()) ctx.Fail("expected a text");
  out = v.get<std::string>();
}

void ReadNumber(const Json& v, double& out, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  out = v.get<double>();
  if (!std::isfinite(out)) ctx.Fail("expected a finite number");
}

// Accepts 3 and 3.0 alike, but not 3.5. The limits lo and hi are inclusive and are applied at the
// end to whichever form was read.
void ReadInteger(const Json& v, long long& out, long long lo, long long hi, LoadContext& ctx) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<unsigned long long>();
      // Compared before the cast, since a value beyond the long long range would come out of it
      // negative and could slip past the check at the end.
      if (u > static_cast<unsigned long long>(hi)) ctx.Fail("number out of range");
      out = static_cast<long long>(u);
    } else {
      out = v.get<long long>();
    }
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // 9.2e18 lies just inside the long long range (about 9.223e18), so the cast below has a
    // defined result.
    if (!std::isfinite(d) || std::floor(d) != d || d < -9.2e18 || d > 9.2e18) ctx.Fail("expected a whole number");
    out = static_cast<long long>(d);
  } else {
    ctx.Fail("expected a whole number");
  }
  if (out < lo || out > hi) ctx.Fail("number out of range");
}

// A text is looked up by name and a number is taken as the index itself. With the names Normal and
// Move, both Move and 1 give 1, while 2 is out of range.
void ReadEnum(const Json& v, int& out, std::span<const char* const> names, LoadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (s == names[i]) {
        out = static_cast<int>(i);
        return;
      }
    std::string list;
    for (auto* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    ctx.Fail("unknown value '" + s + "' (one of: " + list + ")");
  }
  long long x = 0;
  ReadInteger(v, x, 0, static_cast<long long>(names.size()) - 1, ctx);
  out = static_cast<int>(x);
}

namespace {
// Takes element i of an array or member key of an object, and the fallback when it is missing, so
// [4, 5] read as a Vec3 gets z = 0. A member that is present but null is an error, not a missing
// one.
float Axis(const Json& v, size_t i, const char* key, LoadContext& ctx, float fallback) {
  double d = fallback;
  if (v.is_array()) {
    if (i < v.size()) ReadNumber(v[i], d, ctx);
  } else if (v.contains(key)) {
    ReadNumber(v[key], d, ctx);
  }
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) ctx.Fail("number out of range");
  return static_cast<float>(d);
}
}  // namespace

void FieldCodec<Vec2>::Read(const Json& v, Vec2& out, LoadContext& ctx) {
  if (!(v.is_array() && v.size() == 2) && !v.is_object()) ctx.Fail("expected [x, y]");
  out = {Axis(v, 0, "x", ctx, 0), Axis(v, 1, "y", ctx, 0)};
}

void FieldCodec<Vec3>::Read(const Json& v, Vec3& out, LoadContext& ctx) {
  if (!(v.is_array() && (v.size() == 2 || v.size() == 3)) && !v.is_object()) ctx.Fail("expected [x, y] or [x, y, z]");
  out = {Axis(v, 0, "x", ctx, 0), Axis(v, 1, "y", ctx, 0), Axis(v, 2, "z", ctx, 0)};
}

void FieldCodec<Color>::Read(const Json& v, Color& out, LoadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // Reads the two digits at i and i + 1: 80 gives (8 * 16 + 0) / 255, about 0.502. It relies on
    // the length test below having passed before it is called.
    auto hex = [&](size_t i) {
      auto h = [&](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      };
      return static_cast<float>(h(s[i]) * 16 + h(s[i + 1])) / 255.0f;
    };
    if (s.size() != 7 && s.size() != 9) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    if (s[0] != '#') ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) ctx.Fail("expected a colour \"#RRGGBB\" or [r, g, b, a]");
  // Array values are taken as they stand, without a limit to 0..1; a missing fourth value gives an
  // alpha of 1.
  out = {Axis(v, 0, "r", ctx, 1), Axis(v, 1, "g", ctx, 1), Axis(v, 2, "b", ctx, 1),
         Axis(v, 3, "a", ctx, 1)};
}

// Does not return null: an unknown name and a context without a lookup function both end in Fail.
SceneObject* ResolveReference(const std::string& path, LoadContext& ctx) {
  SceneObject* o = ctx.findObject ? ctx.findObject(path) : nullptr;
  if (!o) ctx.Fail("no object named '" + path + "' in this file");
  return o;
}

void FieldCodec<ObjRef>::Read(const Json& v, ObjRef& out, LoadContext& ctx) {
  // Cleared first, so the reference reads as absent until the deferred step fills it, and stays so
  // for null or an empty name.
  out = ObjRef{};
  if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return;
  if (!v.is_string()) ctx.Fail("expected an object name");
  std::string path = v.get<std::string>();
  LoadContext where = ctx.Here();
  ObjRef* target = &out;
  // The step writes through the address of out, so the field's owner must not move before the
  // deferred work has run.
  ctx.deferred.push_back([target, path, where]() mutable { *target = ObjRef(ResolveReference(path, where)); });
}

}  // namespace engine
