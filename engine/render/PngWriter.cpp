/*
 * Encodes pixels as a PNG in memory, then writes the bytes out in one go. encode() filters the
 * rows, has deflateFixed() pack them between a zlib header and an Adler-32 sum, and wraps the
 * result in chunks that carry a length and a CRC. deflateFixed() sends its symbols through
 * literal() and match() to a BitWriter, which holds an incomplete byte until finish() is called.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "engine/Log.h"

namespace zumbrel {

namespace {

// Bits go out least significant first, as deflate wants; Huffman codes are reversed first.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Up to seven bits wait in acc_ between calls. `value` must have no bits set above `count`, or
    // they would mix into whatever is written next.
    void bits(uint32_t value, int count) {
        acc_ |= uint64_t(value) << n_;
        n_ += count;
        while (n_ >= 8) {
            out_.push_back(uint8_t(acc_));
            acc_ >>= 8;
            n_ -= 8;
        }
    }
    // Mirrors the code so that its top bit leaves first: literal 0 has the 8-bit code 00110000,
    // which goes to bits() as 00001100.
    void code(uint32_t code, int length) {
        uint32_t r = 0;
        for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
        bits(r, length);
    }
    void finish() {
        if (n_ > 0) out_.push_back(uint8_t(acc_));
        acc_ = 0;
        n_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int n_ = 0;
};

// Base value and extra-bit count for each deflate length symbol, matched by index. Length 258 has
// an entry of its own with no extra bits.
constexpr std::array<int, 29> kLenBase = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                           193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097,
                                           6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed literal/length code of deflate.
void literal(BitWriter& w, int sym) {
    if (sym < 144) w.code(uint32_t(0x30 + sym), 8);
    else if (sym < 256) w.code(uint32_t(0x190 + sym - 144), 9);
    else if (sym < 280) w.code(uint32_t(sym - 256), 7);
    else w.code(uint32_t(0xC0 + sym - 280), 8);
}

// Picks the largest base not above the value and sends the remainder as extra bits. Length 20
// gives symbol 269 plus a 1 in two bits; distance 10 gives code 6 plus a 1 in two bits. Length
// must be at least 3 and distance at least 1, or the searches run below index 0.
void match(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLenBase[size_t(li)] > length) --li;
    literal(w, 257 + li);
    w.bits(uint32_t(length - kLenBase[size_t(li)]), kLenExtra[size_t(li)]);
    int di = 29;
    while (kDistBase[size_t(di)] > distance) --di;
    w.code(uint32_t(di), 5);
    w.bits(uint32_t(distance - kDistBase[size_t(di)]), kDistExtra[size_t(di)]);
}

// One fixed-Huffman block with greedy LZ77 over a single-entry hash. Screenshots are mostly
// flat colour and gradients; after the Sub filter those become long runs, which this
// catches at a fraction of the size of stored blocks.
void deflateFixed(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    BitWriter w(out);
    w.bits(1, 1); // final block
    w.bits(1, 2); // fixed Huffman
    constexpr int kWindow = 32768, kHashBits = 15;
    std::vector<int> head(size_t(1) << kHashBits, -1);
    const int n = int(in.size());
    // Reads three bytes, so callers check that i + 2 is inside the input. Different triples may
    // share a slot; matchLength() settles that by comparing the real bytes.
    auto hashAt = [&](int i) {
        const uint32_t v = uint32_t(in[size_t(i)]) | uint32_t(in[size_t(i) + 1]) << 8 | uint32_t(in[size_t(i) + 2]) << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    // The source may overlap the bytes being matched: a decoder copies one byte at a time, so
    // distance 1 repeats a single byte up to 258 times.
    auto matchLength = [&](int at, int from) {
        int len = 0;
        const int max = std::min(258, n - at);
        while (len < max && in[size_t(at + len)] == in[size_t(from + len)]) ++len;
        return len;
    };
    int i = 0;
    while (i < n) {
        int bestLen = 0, bestDist = 0;
        if (i + 2 < n) {
            const uint32_t h = hashAt(i);
            const int cand = head[h];
            head[h] = i;
            if (cand >= 0 && i - cand <= kWindow) {
                bestLen = matchLength(i, cand);
                bestDist = i - cand;
            }
            if (i >= 1) { // runs of one byte, the commonest case after filtering
                const int run = matchLength(i, i - 1);
                if (run > bestLen) {
                    bestLen = run;
                    bestDist = 1;
                }
            }
        }
        if (bestLen >= 3) {
            match(w, bestLen, bestDist);
            // Records every eighth position inside a match, which saves work on long runs but
            // leaves the positions between them unknown to later searches.
            for (int k = 1; k < bestLen && i + k + 2 < n; k += 8) head[hashAt(i + k)] = i + k;
            i += bestLen;
        } else {
            literal(w, in[size_t(i)]);
            ++i;
        }
    }
    // End-of-block symbol; finish() then pads to a whole byte, where the checksum begins.
    literal(w, 256);
    w.finish();
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

// The length counts the data alone while the CRC also covers the type, so `start` is taken after
// the length is written.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, PngWriter::crc32(out.data() + start, out.size() - start));
}

} // namespace

// The inversions at both ends let a caller pass an earlier result as `crc` and continue over the
// next piece of data.
uint32_t PngWriter::crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngWriter::adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::encode(int width, int height, const uint8_t* rgba, int stride) {
    std::vector<uint8_t> png;
    if (width <= 0 || height <= 0 || !rgba || stride < width * 4) return png;
    // Each row filtered with Sub (the difference to the pixel on the left).
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(stride);
        raw.push_back(1);
        // The difference wraps modulo 256, as the decoder's addition does: 5 after 250 is stored
        // as 11, and 250 + 11 gives 5 again. The first pixel of a row has no left neighbour and is
        // stored as it is.
        for (size_t x = 0; x < rowBytes; ++x) raw.push_back(uint8_t(row[x] - (x >= 4 ? row[x - 4] : 0)));
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    deflateFixed(raw, z);
    put32(z, adler32(raw.data(), raw.size()));

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.insert(png.end(), signature, signature + 8);
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, adaptive filters, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

bool PngWriter::write(const std::string& path, int width, int height, const uint8_t* rgba, int stride) {
    // Encoding comes before fopen, whose "wb" mode empties an existing file, so rejected input
    // leaves an old picture in place.
    const std::vector<uint8_t> png = encode(width, height, rgba, stride);
    if (png.empty()) {
        Log::debug("PNG: nothing to write for " + path + " (" + std::to_string(width) + "x" +
                   std::to_string(height) + ")");
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        Log::debug("PNG: cannot open " + path + " for writing");
        return false;
    }
    if (std::fwrite(png.data(), 1, png.size(), f.get()) != png.size()) {
        Log::debug("PNG: short write to " + path);
        return false;
    }
    return true;
}

} // namespace zumbrel
