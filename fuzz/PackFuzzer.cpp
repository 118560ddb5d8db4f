// Opens the input as a pack file and reads every entry it names, by walking the index and
// by looking each entry up through its path.

#include "core/LogWriter.h"
#include "resources/PackEntryReader.h"
#include "resources/PackIndex.h"

#include <cstddef>
#include <cstdint>
#include <string>

using VE::Internal::CPackIndex;

namespace {

// libFuzzer stops at allocations past its memory limit; the reader would allocate an
// entry's whole unpacked size, which a hostile index sets to 4 GiB.
constexpr uint32_t kLargestEntryRead = 64u << 20;

void ReadAll(const CPackIndex& index, const CPackIndex::Folder_t& folder, const std::string& path,
             const VE::Internal::TPackData& data) {
    for (const auto& [name, sub] : folder.subFolders) ReadAll(index, *sub, path + name + "/", data);
    for (const auto& [name, entry] : folder.files) {
        const std::string full = path + name;
        const CPackIndex::Entry_t* found = index.FindEntry(full);
        if (!found || found->unpackedSize > kLargestEntryRead) continue;
        VE::TResourceBuffer buffer;
        uint32_t size = 0;
        VE::Internal::ReadPackEntry(data, *found, full, buffer, size);
        if (size > found->unpackedSize) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        VE::CreateLogWriters("/dev", "null", "null");
        return true;
    }();
    (void)quiet;
    CPackIndex index;
    if (index.Read(bytes, size) != CPackIndex::EError::None) return 0;
    ReadAll(index, index.GetRoot(), "data/", {bytes, index.GetIndexPosition()});
    index.FindFolder("data/a/b");
    return 0;
}
