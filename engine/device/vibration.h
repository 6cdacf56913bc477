#pragma once
// A short buzz of the device, for the moments a phone would vibrate. The
// program installs what its platform has (the desktop rumbles a game
// controller when one is plugged in); without one, nothing moves.
#include <functional>

namespace engine::Device {

using Vibrator = std::function<void(int milliseconds)>;

// nullptr removes the installed one.
void SetVibrator(Vibrator vibrator);
void Vibrate(int milliseconds = 300);
// Buzzes asked for in this run (tests, the log).
int VibrationCount();

}  // namespace engine::Device
