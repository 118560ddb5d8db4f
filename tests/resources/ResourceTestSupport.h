#pragma once
// Helpers of the resource tests: the application log captured, and pack bytes written field
// by field (for packs no tool would write).

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <cstdint>
#include <string>

namespace VE::Test {

// Little-endian fields appended one after another.
class RawPack {
public:
    RawPack& U8(uint8_t value) { return Number(value, 1); }
    RawPack& U16(uint16_t value) { return Number(value, 2); }
    RawPack& U32(uint32_t value) { return Number(value, 4); }
    RawPack& Name(const std::string& name) {
        U8(uint8_t(name.size()));
        return Bytes(name);
    }
    RawPack& Bytes(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }
    RawPack& Folder(const std::string& name, uint16_t folders, uint16_t files) { return Name(name).U16(folders).U16(files); }
    RawPack& File(const std::string& name, uint32_t offset, uint32_t stored, uint32_t unpacked, bool compressed) {
        return Name(name).U32(offset).U32(stored).U32(unpacked).U8(compressed ? 1 : 0);
    }
    // Sets the index position at the start to where the pack now ends.
    RawPack& IndexHere() {
        const uint32_t at = uint32_t(m_bytes.size());
        for (int i = 0; i < 4; ++i) m_bytes[size_t(i)] = char(uint8_t(at >> (8 * i)));
        return *this;
    }
    uint32_t Size() const { return uint32_t(m_bytes.size()); }
    const std::string& Str() const { return m_bytes; }

private:
    RawPack& Number(uint64_t value, int width) {
        for (int i = 0; i < width; ++i) m_bytes += char(uint8_t(value >> (8 * i)));
        return *this;
    }
    std::string m_bytes;
};

// Compressible text of the given length, the same on every call.
inline std::string SampleText(size_t length, uint32_t seed = 1) {
    static const char* const words[] = {"widget ", "scene ", "<Attr id=\"x\" /> ", "hidden ", "object ", "0.25 ", "\n"};
    std::string text;
    uint32_t state = seed;
    while (text.size() < length) {
        state = state * 1664525u + 1013904223u;
        text += words[(state >> 16) % 7];
    }
    text.resize(length);
    return text;
}

// Bytes that do not compress, the same on every call.
inline std::string SampleNoise(size_t length, uint32_t seed = 7) {
    std::string bytes(length, '\0');
    uint32_t state = seed;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state >> 24);
    }
    return bytes;
}

}  // namespace VE::Test
