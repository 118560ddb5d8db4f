// Fuzzes the saved-game reader: the archive text behind the digest (the digest check would
// stop nearly every input) and the whole-file path. Whatever reads must write back to text
// that reads to the same game.

#include "game/progress/SaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace VE::Internal;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TSaveFileRead read = DecodeSaveArchive(bytes);
    if (read.status == ESaveFileStatus::Ok) {
        const std::string written = EncodeSaveArchive(*read.game);
        const TSaveFileRead again = DecodeSaveArchive(written);
        if (again.status != ESaveFileStatus::Ok || EncodeSaveArchive(*again.game) != written) __builtin_trap();
    }
    DecodeSaveFile(bytes);
    return 0;
}
