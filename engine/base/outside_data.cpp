/*
 * Parses XML with pugixml and then refuses a document whose elements nest deeper than kMaxNesting.
 * The depth is measured by a loop that follows child, sibling and parent links, so a very deep
 * document cannot exhaust the stack.
 */
#include "engine/base/outside_data.h"

#include <pugixml.hpp>

namespace engine {

std::string NestingError() { return "nested deeper than " + std::to_string(kMaxNesting) + " levels"; }

namespace {
// The depth of the deepest element under `root`, walked without recursion;
// stops once it passes `limit`.
int ElementDepth(const pugi::xml_node& root, int limit) {
  int depth = 0, deepest = 0;
  pugi::xml_node n = root.first_child();
  if (n) depth = 1;
  while (n) {
    // Only elements count: in <a><b>x</b></a> the text sits at depth 3, but the result is 2.
    if (n.type() == pugi::node_element && depth > deepest) {
      deepest = depth;
      if (deepest > limit) break;
    }
    if (pugi::xml_node child = n.first_child()) {
      n = child;
      ++depth;
      continue;
    }
    // Climbs from a finished branch to the nearest ancestor with a next sibling; arriving at
    // `root` ends the walk.
    while (n && n != root && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return deepest;
}
}  // namespace

bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string* error) {
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    if (error)
      *error = std::string("not an XML document: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return false;
  }
  if (ElementDepth(doc, kMaxNesting) > kMaxNesting) {
    // The tree is already built here, so it is dropped and the caller is left with an empty
    // document.
    doc.reset();
    if (error) *error = "elements " + NestingError();
    return false;
  }
  return true;
}

}  // namespace engine
