/*
 * Turns the XML of a language file into a key-to-text table with pugixml. Problems are returned in
 * the result and not logged here. A duplicate key sets the error yet leaves a filled table, so a
 * false ok() does not mean that there is nothing to use.
 */
#include "game/ui/localization_file.h"

#include <pugixml.hpp>

#include "engine/base/outside_data.h"

namespace game {
namespace {

// Descends into nested elements in document order, so text inside inline markup keeps its place in
// the sentence.
void CollectText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      CollectText(child, out);
  }
}

}  // namespace

LanguageFileResult ParseLanguageFile(const std::string& text, const std::string& file) {
  LanguageFileResult r;
  pugi::xml_document doc;
  std::string why;
  if (!engine::ParseXml(text, doc, &why)) {
    r.error = "language file " + file + ": " + why;
    return r;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    r.error = "language file " + file + " has no root element";
    return r;
  }
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element) continue;
    std::string value;
    CollectText(entry, value);
    auto [it, added] = r.table.emplace(entry.name(), std::move(value));
    if (!added && r.error.empty())
      r.error = "language file " + file + " holds the key '" + std::string(entry.name()) + "' twice; the first is used";
  }
  return r;
}

}  // namespace game
