/*
 * Sends each log line through one spdlog logger, built on first use, to stderr and, once OpenFile
 * succeeds, to a file as well. Info, Warn and Error all pass through Write, which copies the line
 * into the current Capture before the logger sees it. Quiet and silent modes change only the
 * stderr sink's level, so captures and the file still receive every line.
 */
#include "engine/base/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/base/guard.h"

namespace engine::Log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> stderrSink;
  Capture* capture = nullptr;
};

State& S() {
  static State s = [] {
    State st;
    st.stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    st.logger = std::make_shared<spdlog::logger>("pinfold", st.stderrSink);
    st.logger->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
    st.logger->set_level(spdlog::level::info);
    return st;
  }();
  return s;
}

}  // namespace

void Write(int level, std::string_view line) {
  State& s = S();
  if (s.capture) s.capture->lines_.emplace_back(line);
  // The line goes in as an argument, not as the format, so braces inside it are printed as they
  // are.
  s.logger->log(static_cast<spdlog::level::level_enum>(level), "{}", line);
}

void OpenFile(const std::string& file) {
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, false);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l %v");
    S().logger->sinks().push_back(sink);
    S().logger->flush_on(spdlog::level::info);
  } catch (const std::exception& e) {
    Write(spdlog::level::warn, std::string("log file not opened: ") + e.what());
  }
}

// Both setters overwrite the same sink level, so the later call wins: SetQuiet(false) also ends
// silent mode.
void SetQuiet(bool quiet) { S().stderrSink->set_level(quiet ? spdlog::level::warn : spdlog::level::trace); }
void SetSilent(bool silent) { S().stderrSink->set_level(silent ? spdlog::level::off : spdlog::level::trace); }

void Info(std::string_view line) { Write(spdlog::level::info, line); }
void Warn(std::string_view line) { Write(spdlog::level::warn, line); }
void Error(std::string_view line) { Write(spdlog::level::err, line); }

// Captures nest: the innermost gets the lines, and its destructor puts the outer one back, so they
// must end in reverse order.
Capture::Capture() : previous_(S().capture) {
  S().capture = this;
  ForgetReportedLines();
}
Capture::~Capture() { S().capture = previous_; }

bool Capture::Contains(std::string_view needle) const { return Count(needle) > 0; }

size_t Capture::Count(std::string_view needle) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace engine::Log
