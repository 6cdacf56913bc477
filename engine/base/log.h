#pragma once
// The developer log: plain text lines to stderr and to a file in the data
// directory. Lines carry no behaviour and are never shown to the player.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::Log {

// Sends the log to `file` as well as stderr (call once the data directory is known).
void OpenFile(const std::string& file);
// Quiet mode keeps info lines off stderr (headless commands print JSON there).
void SetQuiet(bool quiet);
// Silent mode keeps every line off stderr (fuzz targets, whose inputs are
// mostly broken); captures and the log file still get them.
void SetSilent(bool silent);

void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);

// Formatted forms: Log::Info("=================> Play level: {}", level + 1).
template <class... A>
  requires(sizeof...(A) > 0)
void Info(fmt::format_string<A...> f, A&&... args) {
  Info(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}
template <class... A>
  requires(sizeof...(A) > 0)
void Warn(fmt::format_string<A...> f, A&&... args) {
  Warn(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}
template <class... A>
  requires(sizeof...(A) > 0)
void Error(fmt::format_string<A...> f, A&&... args) {
  Error(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}

// Tests can capture every line written while a Capture lives.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view needle) const;
  size_t Count(std::string_view needle) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Write(int level, std::string_view line);
  std::vector<std::string> lines_;
  Capture* previous_ = nullptr;
};

}  // namespace engine::Log

namespace engine {
// The game's "Debug.Log": one developer log line.
inline void DebugLog(std::string_view line) { Log::Info(line); }
}  // namespace engine
