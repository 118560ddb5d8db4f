/*
 * Compresses a block of memory in one call, encoding directly into the result string behind the
 * space kept for the header.
 */
#include "packtool/LzmaStandalone.h"

#include "packtool/PackWriter.h"

#include <LzmaEnc.h>

#include <cstdlib>

namespace VE::PackTool {

namespace {

void* Alloc(void*, size_t size) { return std::malloc(size); }
void Free(void*, void* address) { std::free(address); }
ISzAlloc g_alloc = {Alloc, Free};

}  // namespace

std::string CompressLzmaStandalone(const unsigned char* bytes, size_t size, int level) {
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = level;
    // Tells the encoder how much input to expect, so it need not use a larger dictionary; sizes
    // beyond 32 bits are capped.
    props.reduceSize = UInt32(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : size);
    props.writeEndMark = 0;

    const size_t headerSize = LZMA_PROPS_SIZE + 8;
    // Incompressible input grows by a little; this bound leaves room for any input.
    SizeT streamSize = size + size / 2 + 1024;
    std::string out(headerSize + streamSize, '\0');
    auto* header = reinterpret_cast<unsigned char*>(out.data());
    SizeT propsSize = LZMA_PROPS_SIZE;
    // On entry streamSize is the room available, on return the bytes written. The property bytes
    // go to the start of the header.
    const SRes result = LzmaEncode(header + headerSize, &streamSize, bytes, size, &props, header, &propsSize, 0,
                                   nullptr, &g_alloc, &g_alloc);
    if (result != SZ_OK || propsSize != LZMA_PROPS_SIZE)
        throw XPackWriteError("LZMA encoder failed with code " + std::to_string(result));
    // Low byte first: size 0x1234 is stored as 34 12 and six zeros.
    for (int i = 0; i < 8; ++i) header[LZMA_PROPS_SIZE + i] = static_cast<unsigned char>(uint64_t(size) >> (8 * i));
    out.resize(headerSize + streamSize);
    return out;
}

}  // namespace VE::PackTool
