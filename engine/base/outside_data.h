#pragma once
// Documents from outside the program (asset files, settings, stored values,
// server replies, input files) are parsed within a nesting limit: a JSON
// document deeper than kMaxNesting containers, or XML deeper than kMaxNesting
// elements, is refused while it is parsed, before any code walks it
// recursively. nlohmann's and pugixml's parsers themselves do not recurse;
// copying, comparing, dumping and our own readers do.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pugi {
class xml_document;
}

namespace engine {

inline constexpr int kMaxNesting = 256;

// The reason a document was refused for its depth.
std::string NestingError();

// Walks JSON text without building it, counting how deep containers nest;
// stops at the first container past the limit or the first syntax error.
template <class J>
struct JsonDepthCheck : nlohmann::json_sax<J> {
  int depth = 0;
  bool tooDeep = false;
  std::string syntaxError;

  bool Open() {
    tooDeep = ++depth > kMaxNesting;
    return !tooDeep;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(typename J::number_integer_t) override { return true; }
  bool number_unsigned(typename J::number_unsigned_t) override { return true; }
  bool number_float(typename J::number_float_t, const typename J::string_t&) override { return true; }
  bool string(typename J::string_t&) override { return true; }
  bool binary(typename J::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(typename J::string_t&) override { return true; }
  bool end_object() override { return --depth, true; }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return --depth, true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    syntaxError = e.what();
    return false;
  }
};

// The JSON document in `text`, or nullopt with `error` saying why ("not
// valid JSON: ..." or "nested deeper than 256 levels"). Comments are allowed
// when `comments` is set. The depth is checked by a first pass that builds
// nothing, so the document is only built once it is known to be shallow.
template <class J = nlohmann::json>
std::optional<J> ParseJson(std::string_view text, std::string* error, bool comments = false) {
  JsonDepthCheck<J> check;
  if (!J::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json, true, comments)) {
    if (error) *error = check.tooDeep ? NestingError() : "not valid JSON: " + check.syntaxError;
    return std::nullopt;
  }
  try {
    return J::parse(text.begin(), text.end(), nullptr, true, comments);
  } catch (const typename J::exception& e) {  // numbers beyond range
    if (error) *error = std::string("not valid JSON: ") + e.what();
  }
  return std::nullopt;
}

// Parses XML text into `doc`; false with `error` saying why ("not an XML
// document: ... at byte N" or "elements nested deeper than 256 levels").
bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string* error);

}  // namespace engine
