#pragma once
// What the network services take from the settings.

#include <cstdint>

// The settings value "Port" when the settings file names none.
constexpr std::uint16_t kDefaultNetPort = 18999;
