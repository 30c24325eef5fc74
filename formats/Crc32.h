#pragma once
#include <cstdint>
#include <string_view>

// The CRC-32 of IEEE 802.3, as zip and PNG use it: a saved work carries it
// so that a file damaged on its way back is told from a sound one, and every
// chunk of a PNG file ends with it.
std::uint32_t Crc32(std::string_view bytes);
