#pragma once
// Facts of the device the game runs on, as the servers are told them.
// Each can be set in the settings ("device.id", "device.region"), so tests
// and development machines give known values.
#include <cstdint>
#include <string>

namespace engine::Device {

// This installation's identifier: the setting "device.id", else 32 hex
// digits drawn once and kept in the data folder ("device-id").
std::string UniqueIdentifier();
// The two-letter country of the device's region ("DE"); empty when unknown.
std::string Region();
// The standard name of the current time zone, in English ("Central European Standard Time").
std::string TimeZoneName();
// Milliseconds from 1970-01-01 00:00 to the current local wall-clock time
// (the local clock read as if it were UTC).
int64_t LocalMilliseconds();

}  // namespace engine::Device
