/*
 * Turns PNG bytes back into pixels and reports the first problem as a word in Image::error. decode
 * walks the chunks, joins the IDAT data, passes it to inflate without its zlib wrapping, and then
 * undoes the row filters. inflate draws its bits from a BitReader and its symbols from
 * fixedLiteral. Checksums are computed with PngWriter's own functions, so reader and writer share
 * that arithmetic.
 */
#pragma once
// Just enough of a PNG reader for the tests to check what the engine writes: the signature,
// chunk CRCs, IHDR, and an inflater for stored and fixed-Huffman blocks (what our writer
// emits), then the row filters. Not a general decoder.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"

namespace zumbrel::testpng {

// An empty error means success. After a failure the width and height may already be filled in, so
// check error before using anything else.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
};

// Big-endian, as PNG stores its numbers: 00 00 01 00 gives 256. The caller makes sure that four
// bytes are there.
inline uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Reads bits from the lowest of each byte upwards, as deflate packs them. It does not own the
// bytes, which must outlive it.
class BitReader {
public:
    BitReader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    int bit() {
        // Past the end it returns zeros and sets bad, which stays set, so callers may read several
        // bits and check once.
        if (pos_ >= n_ * 8) { bad = true; return 0; }
        const int b = (d_[pos_ / 8] >> (pos_ % 8)) & 1;
        ++pos_;
        return b;
    }
    // The first bit read is the lowest: 1, 1, 0 gives 3. A count of 0 gives 0, which symbols
    // without extra bits rely on.
    uint32_t bits(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v |= uint32_t(bit()) << i;
        return v;
    }
    // Rounds up to a whole byte: position 3 becomes 8, and 8 stays 8.
    void align() { pos_ = (pos_ + 7) / 8 * 8; }
    size_t byte() const { return pos_ / 8; }
    void skipBytes(size_t k) { pos_ += k * 8; }
    bool bad = false;

private:
    const uint8_t* d_;
    size_t n_;
    size_t pos_ = 0;
};

// Huffman codes arrive highest bit first, the reverse of bits(), so the code grows by shifting
// left. The length matters as much as the value: 'A' is the eight bits 0x71, and 0x71 - 0x30 = 65.
inline int fixedLiteral(BitReader& r) {
    uint32_t code = 0;
    for (int len = 1; len <= 9; ++len) {
        code = (code << 1) | uint32_t(r.bit());
        if (len == 7 && code <= 0x17) return 256 + int(code);
        if (len == 8 && code >= 0x30 && code <= 0xBF) return int(code - 0x30);
        if (len == 8 && code >= 0xC0 && code <= 0xC7) return 280 + int(code - 0xC0);
        if (len == 9 && code >= 0x190) return 144 + int(code - 0x190);
    }
    return -1;
}

// Appends to out, which may hold partial data when this returns false.
inline bool inflate(const uint8_t* d, size_t n, std::vector<uint8_t>& out) {
    static const int lb[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int le[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int db[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int de[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    BitReader r(d, n);
    for (;;) {
        const int final = r.bit();
        const uint32_t type = r.bits(2);
        if (type == 0) {
            r.align();
            const size_t at = r.byte();
            if (at + 4 > n) return false;
            const size_t len = d[at] | size_t(d[at + 1]) << 8;
            // Passes over the length and the two bytes of its complement.
            r.skipBytes(4);
            if (at + 4 + len > n) return false;
            out.insert(out.end(), d + at + 4, d + at + 4 + len);
            r.skipBytes(len);
        } else if (type == 1) {
            for (;;) {
                const int sym = fixedLiteral(r);
                if (sym < 0 || r.bad) return false;
                if (sym < 256) { out.push_back(uint8_t(sym)); continue; }
                if (sym == 256) break;
                const int li = sym - 257;
                if (li >= 29) return false;
                // Base length plus extra bits: symbol 266 gives li = 9, so 13 plus one bit, a
                // length of 13 or 14.
                const int len = lb[li] + int(r.bits(le[li]));
                uint32_t dc = 0;
                // The distance code is a Huffman code too, read highest bit first, but its extra
                // bits below come lowest first.
                for (int i = 0; i < 5; ++i) dc = (dc << 1) | uint32_t(r.bit());
                if (dc >= 30) return false;
                const size_t dist = size_t(db[dc]) + r.bits(de[dc]);
                if (dist > out.size()) return false;
                // Copied byte by byte because source and destination may overlap: distance 1 with
                // length 4 repeats the last byte four times.
                for (int i = 0; i < len; ++i) out.push_back(out[out.size() - dist]);
            }
        } else {
            return false; // dynamic Huffman: our writer never makes it
        }
        if (final) return !r.bad;
    }
}

inline Image decode(const std::vector<uint8_t>& png) {
    Image img;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return img.error = "signature", img;
    std::vector<uint8_t> idat;
    size_t p = 8;
    bool sawEnd = false;
    // 12 bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
    while (p + 12 <= png.size()) {
        const uint32_t len = be32(&png[p]);
        if (p + 12 + len > png.size()) return img.error = "chunk past the end", img;
        const std::string type(reinterpret_cast<const char*>(&png[p + 4]), 4);
        const uint32_t crc = be32(&png[p + 8 + len]);
        // The CRC covers the type and the data but not the length field, hence len + 4 bytes from
        // p + 4.
        if (crc != PngWriter::crc32(&png[p + 4], len + 4)) return img.error = "crc of " + type, img;
        const uint8_t* data = &png[p + 8];
        if (type == "IHDR") {
            img.width = int(be32(data));
            img.height = int(be32(data + 4));
            if (data[8] != 8 || data[9] != 6) return img.error = "not 8-bit RGBA", img;
        } else if (type == "IDAT") {
            // The compressed stream may be split over several IDAT chunks, and only the joined
            // bytes can be inflated.
            idat.insert(idat.end(), data, data + len);
        } else if (type == "IEND") {
            sawEnd = true;
        }
        p += 12 + len;
    }
    if (!sawEnd) return img.error = "no IEND", img;
    // Two header bytes and four of Adler-32 make the minimum of 6. The header read as one number
    // must divide by 31, as 0x78 0x01 does: 30721 = 31 × 991.
    if (idat.size() < 6 || (idat[0] * 256 + idat[1]) % 31 != 0) return img.error = "zlib header", img;
    std::vector<uint8_t> raw;
    if (!inflate(idat.data() + 2, idat.size() - 6, raw)) return img.error = "inflate", img;
    if (be32(&idat[idat.size() - 4]) != PngWriter::adler32(raw.data(), raw.size())) return img.error = "adler", img;
    const size_t row = size_t(img.width) * 4;
    // Each row carries one filter byte in front: a 2×2 picture has (8 + 1) × 2 = 18 bytes.
    if (raw.size() != (row + 1) * size_t(img.height)) return img.error = "size", img;
    img.rgba.resize(row * size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        const uint8_t filter = raw[size_t(y) * (row + 1)];
        const uint8_t* src = &raw[size_t(y) * (row + 1) + 1];
        uint8_t* dst = &img.rgba[size_t(y) * row];
        // Filters refer to finished pixels, so the row above is taken from the output; the first
        // row counts it as zeros.
        const uint8_t* up = y > 0 ? dst - row : nullptr;
        for (size_t x = 0; x < row; ++x) {
            // Four bytes back is the same channel of the pixel to the left. The sums below wrap at
            // 256, as the filters require.
            const uint8_t left = x >= 4 ? dst[x - 4] : 0, above = up ? up[x] : 0;
            if (filter == 0) dst[x] = src[x];
            else if (filter == 1) dst[x] = uint8_t(src[x] + left);
            else if (filter == 2) dst[x] = uint8_t(src[x] + above);
            else return img.error = "filter", img;
        }
    }
    return img;
}

} // namespace zumbrel::testpng
