/*
 * Forwards a buzz to the one installed function, or logs it when there is none; requests are
 * counted either way.
 */
#include "engine/device/vibration.h"

#include "engine/base/log.h"

namespace engine::Device {

namespace {
// A function-local static is built on first use, so even another static's constructor can install
// a vibrator.
Vibrator& Installed() {
  static Vibrator v;
  return v;
}
int& Count() {
  static int n = 0;
  return n;
}
}  // namespace

void SetVibrator(Vibrator vibrator) { Installed() = std::move(vibrator); }

void Vibrate(int milliseconds) {
  ++Count();
  if (Installed()) Installed()(milliseconds);
  else Log::Info("vibration (" + std::to_string(milliseconds) + " ms): no vibrator in this run");
}

int VibrationCount() { return Count(); }

}  // namespace engine::Device
