#include "resources/PackEntryReader.h"

#include "core/LogWriter.h"

#include <LzmaDec.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace VE::Internal {

namespace {

void* LzmaAlloc(void*, size_t size) { return std::malloc(size); }
void LzmaFree(void*, void* address) { std::free(address); }
ISzAlloc g_lzmaAlloc = {LzmaAlloc, LzmaFree};

// Above what one byte of LZMA stream can decode to: at best a byte of range coder holds
// about 360 bits of saturated probability, and a longest repeat of 273 bytes costs 13 of them.
constexpr uint64_t kLzmaMostBytesPerInputByte = 16384;

// The bytes an entry may be read from, bounded to the data area; otherwise why it cannot be
// read: its start or (for a stored entry) its end lies outside the area, or a compressed
// entry claims more than its bytes can decode to.
const char* EntryBytes(const TPackData& data, const CPackIndex::Entry_t& entry, const unsigned char*& begin,
                       uint32_t& length) {
    static const char* const kOutside = "Entry outside the data area";
    const uint64_t start = entry.offset;
    const uint64_t end = data.dataEnd;
    if (start < 4 || start > end) return kOutside;
    if (!entry.compressed) {
        if (entry.unpackedSize > end - start) return kOutside;
        begin = data.file + start;
        length = entry.unpackedSize;
        return nullptr;
    }
    if (kLzmaHeaderSize > end - start) return kOutside;
    begin = data.file + start;
    // The decoder may read the stored size's bytes after the header, never past the area.
    length = uint32_t(std::min<uint64_t>(uint64_t(entry.storedSize), end - start - kLzmaHeaderSize));
    // The buffer is allocated before decoding: a size no stream of this length decodes to
    // would only reserve memory.
    if (entry.unpackedSize > (uint64_t(length) + 1) * kLzmaMostBytesPerInputByte)
        return "Unpacked size beyond what the entry can hold";
    return nullptr;
}

// The log text of a decoder result that counts as a failure; null for the others.
const char* DecodeErrorMessage(SRes result) {
    switch (result) {
    case SZ_ERROR_DATA: return "LZMA SZ_ERROR_DATA ";
    case SZ_ERROR_MEM: return "LZMA SZ_ERROR_MEM";
    case SZ_ERROR_UNSUPPORTED: return "LZMA SZ_ERROR_UNSUPPORTED";
    case SZ_ERROR_INPUT_EOF: return "LZMA SZ_ERROR_INPUT_EOF";
    default: return nullptr;
    }
}

}  // namespace

void ReadPackEntry(const TPackData& data, const CPackIndex::Entry_t& entry, const std::string& path,
                   TResourceBuffer& buffer, uint32_t& size) {
    size = 0;
    const unsigned char* source = nullptr;
    uint32_t length = 0;
    if (const char* problem = EntryBytes(data, entry, source, length)) {
        GetAppLog().BeginError() << "ResPack::GetResource: " << problem << " - " << path;
        buffer.reset();
        return;
    }
    // A hostile unpacked size may ask for more memory than there is.
    buffer.reset(new (std::nothrow) unsigned char[size_t(entry.unpackedSize) + 1]);
    if (!buffer) {
        GetAppLog().BeginError() << "ResPack::GetResource: Out of memory for " << entry.unpackedSize
                                 << " bytes - " << path;
        return;
    }
    if (!entry.compressed) {
        std::memcpy(buffer.get(), source, entry.unpackedSize);
        size = entry.unpackedSize;
    } else {
        SizeT written = entry.unpackedSize;
        SizeT consumed = length;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        const SRes result = LzmaDecode(buffer.get(), &written, source + kLzmaHeaderSize, &consumed, source,
                                       kLzmaPropertiesSize, LZMA_FINISH_ANY, &status, &g_lzmaAlloc);
        size = uint32_t(written);
        if (const char* message = DecodeErrorMessage(result)) {
            GetAppLog().BeginError() << message << path;
            GetAppLog().BeginError() << "LZMA Decoding Error";
            size = 0;
        }
    }
    buffer[entry.unpackedSize] = 0;
}

}  // namespace VE::Internal
