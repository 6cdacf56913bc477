/*
 * Builds one error line from a caught exception; a null `e` gives "unknown exception".
 */
#include "engine/base/guard.h"

#include <string>

namespace engine {

void ReportException(std::string_view where, const std::exception* e) {
  std::string line = "error in ";
  line += where;
  line += ": ";
  line += e ? e->what() : "unknown exception";
  Log::Error(line);
}

}  // namespace engine
