/*
 * Converts the configuration records to and from JSON through one table of members, so reading and
 * writing share the same names and types. Each entry pairs a name with two functions bound to one
 * field of DataRemote. ParseRemoteConfig starts from a record holding the defaults and overwrites
 * what the document supplies, while ToJsonText walks the same table. A new field of DataRemote is
 * neither read nor written until Members() lists it.
 */
#include "game/services/remote_config_data.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/outside_data.h"

namespace game {

using Json = nlohmann::json;

namespace {

// One member of the data record: how it is read and written.
struct Member {
  // Only the pointer is kept, here and in the writers, so a name must outlive the table, as a
  // string literal does.
  const char* name;
  std::function<bool(const Json&, DataRemote&)> read;  // false: wrong type
  std::function<void(const DataRemote&, Json&)> write;
};

// The double a float's shortest text stands for: 2.2f is stored as 2.2, not
// as the 2.200000047683716 a plain widening would write.
double ShortestDouble(float f) {
  char text[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same float;
  // reading them as a double gives the stored value. If the conversion failed, the plain widening
  // set below would remain.
  auto written = std::to_chars(text, text + sizeof text, f);
  double d = f;
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, d);
  return d;
}

Member IntMember(const char* name, int DataRemote::*m) {
  return {name,
          [m](const Json& v, DataRemote& d) {
            if (!v.is_number()) return false;
            // Read as a double so that 5.0 is accepted as 5 while 5.5 is refused. The range is
            // tested before the cast because casting a double outside int's range is undefined;
            // 2147483648, one above the maximum, is refused.
            double x = v.get<double>();
            if (!std::isfinite(x) || x != std::floor(x) || x < std::numeric_limits<int>::min() ||
                x > std::numeric_limits<int>::max())
              return false;
            d.*m = static_cast<int>(x);
            return true;
          },
          [name, m](const DataRemote& d, Json& out) { out[name] = d.*m; }};
}

Member FloatMember(const char* name, float DataRemote::*m) {
  return {name,
          [m](const Json& v, DataRemote& d) {
            if (!v.is_number()) return false;
            double x = v.get<double>();
            // A value such as 1e39 is a valid double but exceeds the float maximum of about
            // 3.4e38, so it is refused before narrowing.
            if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) return false;
            d.*m = static_cast<float>(x);
            return true;
          },
          [name, m](const DataRemote& d, Json& out) { out[name] = ShortestDouble(d.*m); }};
}

Member BoolMember(const char* name, bool DataRemote::*m) {
  return {name,
          [m](const Json& v, DataRemote& d) {
            // Numbers are not converted: 1 in place of true is a wrong type.
            if (!v.is_boolean()) return false;
            d.*m = v.get<bool>();
            return true;
          },
          [name, m](const DataRemote& d, Json& out) { out[name] = d.*m; }};
}

Member TextMember(const char* name, std::string DataRemote::*m) {
  return {name,
          [m](const Json& v, DataRemote& d) {
            if (!v.is_string()) return false;
            d.*m = v.get<std::string>();
            return true;
          },
          [name, m](const DataRemote& d, Json& out) { out[name] = d.*m; }};
}

// The order of the entries is the order of the members in the written "data" object, and also
// decides which of several bad members an error names.
const std::vector<Member>& Members() {
  static const std::vector<Member> members = {
      IntMember("Ads_TimeAutoShow", &DataRemote::Ads_TimeAutoShow),
      IntMember("Ads_IndexShowAds", &DataRemote::Ads_IndexShowAds),
      IntMember("Ads_LevelStartAds", &DataRemote::Ads_LevelStartAds),
      IntMember("ReplayShowInterAds", &DataRemote::ReplayShowInterAds),
      IntMember("LoseShowInterAds", &DataRemote::LoseShowInterAds),
      IntMember("WinShowInterAds", &DataRemote::WinShowInterAds),
      BoolMember("ShowRateLevel", &DataRemote::ShowRateLevel),
      IntMember("ShowRateStep", &DataRemote::ShowRateStep),
      IntMember("ShowRateFirst", &DataRemote::ShowRateFirst),
      TextMember("adr_LinkIconPush", &DataRemote::adr_LinkIconPush),
      TextMember("adr_LinkPush", &DataRemote::adr_LinkPush),
      TextMember("adr_NameGamePush", &DataRemote::adr_NameGamePush),
      TextMember("ios_LinkIconPush", &DataRemote::ios_LinkIconPush),
      TextMember("ios_LinkPush", &DataRemote::ios_LinkPush),
      TextMember("ios_NameGamePush", &DataRemote::ios_NameGamePush),
      IntMember("coinAddPush", &DataRemote::coinAddPush),
      IntMember("FirstShowPush", &DataRemote::FirstShowPush),
      IntMember("ShowPush", &DataRemote::ShowPush),
      FloatMember("version_Adr", &DataRemote::version_Adr),
      FloatMember("version_IOS", &DataRemote::version_IOS),
  };
  return members;
}

}  // namespace

std::string ToJsonText(const RemoteConfigData& config) {
  // The ordered type keeps insertion order; plain Json would sort the names.
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  for (const Member& m : Members()) {
    // The writers take a plain Json, so each value passes through a fresh object with one member.
    // It starts as null and becomes an object when the writer assigns by name.
    Json one;
    m.write(config.data, one);
    data[m.name] = one[m.name];
  }
  nlohmann::ordered_json doc;
  doc["code"] = config.code;
  doc["msg"] = config.msg;
  doc["data"] = data;
  return doc.dump();
}

std::optional<RemoteConfigData> ParseRemoteConfig(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<RemoteConfigData> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::string why;
  auto parsed = engine::ParseJson<Json>(text, &why);
  if (!parsed) return fail("the document is " + why);
  const Json& doc = *parsed;
  if (!doc.is_object()) return fail("the document is not a JSON object");
  // Filled step by step but returned only at the end, so a failure halfway gives the caller
  // nothing of it.
  RemoteConfigData out;
  for (const char* key : {"code", "msg"}) {
    // A null counts as missing and leaves the field empty.
    if (!doc.contains(key) || doc[key].is_null()) continue;
    const Json& v = doc[key];
    std::string& field = std::string(key) == "code" ? out.code : out.msg;
    if (v.is_string())
      field = v.get<std::string>();
    else if (v.is_number())
      field = v.dump();
    else
      return fail(std::string("member '") + key + "' is not a text");
  }
  if (doc.contains("data")) {
    const Json& data = doc["data"];
    if (!data.is_object()) return fail("member 'data' is not an object");
    for (const Member& m : Members()) {
      auto it = data.find(m.name);
      if (it == data.end() || it->is_null()) continue;
      // One bad member fails the whole document. With "ShowPush":"5" the error reads: member
      // 'data.ShowPush' has the wrong type: "5".
      if (!m.read(*it, out.data)) return fail(std::string("member 'data.") + m.name + "' has the wrong type: " + it->dump());
    }
  }
  return out;
}

}  // namespace game
