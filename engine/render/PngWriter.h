#pragma once
// Writes 8-bit RGBA PNG files with our own encoder (CRC-32, Adler-32 and a small deflate), so
// screenshots need no image library.

#include <cstdint>
#include <string>
#include <vector>

namespace zumbrel {

class PngWriter {
public:
    // `rgba` holds `height` rows of `width` pixels, 4 bytes each (R, G, B, A), `stride` bytes apart.
    static std::vector<uint8_t> encode(int width, int height, const uint8_t* rgba, int stride);
    static bool write(const std::string& path, int width, int height, const uint8_t* rgba, int stride);

    static uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t adler32(const uint8_t* data, size_t size);
};

} // namespace zumbrel
