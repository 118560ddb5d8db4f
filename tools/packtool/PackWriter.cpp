/*
 * Collects files in a tree of folders and lays them out as a pack: four bytes with the index
 * position, the file data, then the index. Adding a file checks its path and compresses it at
 * once, so Build merely walks the finished tree and leaves it unchanged. AddFolderTree fills a
 * writer from a directory on disk. What the format cannot hold, such as long names or positions
 * past 32 bits, is refused with XPackWriteError.
 */
#include "packtool/PackWriter.h"

#include "packtool/LzmaStandalone.h"
#include "platform/AsciiCase.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace VE::PackTool {

namespace fs = std::filesystem;

namespace {

// Accepts both slashes and lower-cases the parts: "UI\Fonts/A.fnt" gives ui, fonts, a.fnt. An
// empty path and leading, doubled or trailing slashes produce an empty part and are refused. The
// limit of 255 comes from the single length byte in PutName.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t slash = path.find_first_of("/\\", start);
        parts.push_back(Platform::ToLowerAscii(path.substr(start, slash == std::string::npos ? slash : slash - start)));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (const std::string& part : parts) {
        if (part.empty() || part == "." || part == "..") throw XPackWriteError("bad path in pack: \"" + path + "\"");
        if (part.size() > 255) throw XPackWriteError("name longer than 255 bytes: \"" + part + "\"");
    }
    return parts;
}

// Writes the low byte first on any host, so uint16_t 0x0102 becomes 02 01. The argument's type
// sets the width of the field, so changing a type at a call changes the format.
template <class T>
void PutNumber(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out += char(uint8_t(uint64_t(value) >> (8 * i)));
}

void PutName(std::string& out, const std::string& name) {
    out += char(uint8_t(name.size()));
    out += name;
}

uint32_t CheckedPosition(size_t position) {
    if (position > 0xFFFFFFFFu) throw XPackWriteError("pack would pass 4 GiB");
    return uint32_t(position);
}

uint16_t CheckedCount(size_t count, const std::string& folder) {
    if (count > 0xFFFF) throw XPackWriteError("more than 65535 entries in folder \"" + folder + "\"");
    return uint16_t(count);
}

}  // namespace

// Creates the folders that are not there yet. For "a/b/c" it returns a/b when the last part is a
// file and a/b/c when it is a folder; the name is "c" in both cases.
CPackWriter::TFolder& CPackWriter::FolderFor(const std::string& path, bool lastIsFolder, std::string& name) {
    const std::vector<std::string> parts = SplitPath(path);
    const size_t folderCount = parts.size() - (lastIsFolder ? 0 : 1);
    if (folderCount > size_t(kMaxFolderLevel))
        throw XPackWriteError("folders nest deeper than 10 levels: \"" + path + "\"");
    TFolder* folder = &m_root;
    for (size_t i = 0; i < folderCount; ++i) {
        if (folder->files.count(parts[i])) throw XPackWriteError("a file and a folder share the name \"" + path + "\"");
        folder = &folder->folders[parts[i]];
    }
    name = parts.back();
    return *folder;
}

// Lets a folder without files appear in the pack; adding one that exists changes nothing.
void CPackWriter::AddFolder(const std::string& path) {
    std::string name;
    FolderFor(path, true, name);
}

void CPackWriter::AddFile(const std::string& path, const std::string& bytes, EStorage storage) {
    std::string name;
    TFolder& folder = FolderFor(path, false, name);
    if (folder.files.count(name) || folder.folders.count(name))
        throw XPackWriteError("two entries share the name \"" + path + "\" once lower-cased");
    if (bytes.size() > 0xFFFFFFFFu) throw XPackWriteError("file larger than 4 GiB: \"" + path + "\"");
    TFile file;
    file.unpackedSize = uint32_t(bytes.size());
    if (storage != EStorage::Stored) {
        file.bytes = CompressLzmaStandalone(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                           m_lzmaLevel);
        // With Lzma the compressed form is kept even if it is larger. The remaining mode keeps it
        // when it is strictly smaller, so 100 bytes that compress to 100 are stored as they are.
        file.compressed = storage == EStorage::Lzma || file.bytes.size() < bytes.size();
    }
    if (!file.compressed) file.bytes = bytes;
    ++(file.compressed ? m_compressed : m_stored);
    folder.files.emplace(name, std::move(file));
}

std::string CPackWriter::Build() const {
    // Room for the index position, which is known once the data has been written; the first file's
    // data therefore starts at offset 4.
    std::string pack(4, '\0');
    std::string index;
    // Data in the order of the index: each folder's sub-folders, then its files.
    auto emit = [&](auto& self, const TFolder& folder, const std::string& name) -> void {
        // A folder entry is its name, two 16-bit counts, its sub-folders and then its files. The
        // root has an empty name, a single zero byte.
        PutName(index, name);
        PutNumber(index, CheckedCount(folder.folders.size(), name));
        PutNumber(index, CheckedCount(folder.files.size(), name));
        for (const auto& [subName, sub] : folder.folders) self(self, sub, subName);
        for (const auto& [fileName, file] : folder.files) {
            // Taken before the data is appended, so it is the file's start, counted from the start
            // of the pack.
            const uint32_t offset = CheckedPosition(pack.size());
            pack += file.bytes;
            PutName(index, fileName);
            PutNumber(index, offset);
            PutNumber(index, uint32_t(file.bytes.size()));
            PutNumber(index, file.unpackedSize);
            PutNumber(index, uint8_t(file.compressed ? 1 : 0));
        }
    };
    emit(emit, m_root, std::string());
    const uint32_t indexPosition = CheckedPosition(pack.size());
    // The index's last byte must be addressable too. The root entry takes 5 bytes, so subtracting
    // 1 cannot wrap.
    CheckedPosition(pack.size() + index.size() - 1);
    pack += index;
    for (int i = 0; i < 4; ++i) pack[size_t(i)] = char(uint8_t(indexPosition >> (8 * i)));
    return pack;
}

void CPackWriter::WriteFile(const std::string& packPath) const {
    // The pack is built completely before the target file is touched, so an error in Build leaves
    // an existing one as it was.
    const Platform::TWriteResult written = Platform::WriteFileAtomically(packPath, Build());
    if (!written.ok) throw XPackWriteError(written.error);
}

void AddFolderTree(CPackWriter& writer, const std::string& folder, const std::string& skip, EStorage storage) {
    std::error_code error;
    const fs::path root(folder);
    if (!fs::is_directory(root, error)) throw XPackWriteError("not a folder: \"" + folder + "\"");
    // Sorted, so the same folder always gives the same pack.
    std::vector<fs::path> paths;
    // The error_code forms end the loop instead of throwing, and the check below reports the
    // failure.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        paths.push_back(it->path());
    if (error) throw XPackWriteError("cannot list \"" + folder + "\": " + error.message());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        // Compares the files themselves, not their spelling, so a relative and an absolute path to
        // one file match.
        if (!skip.empty() && fs::equivalent(path, skip, error)) continue;
        const std::string relative = path.lexically_relative(root).generic_string();
        if (fs::is_directory(path, error)) {
            writer.AddFolder(relative);
        } else if (fs::is_regular_file(path, error)) {
            std::ifstream in(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A file that could not be opened has its fail bit set without end of file, so it is
            // reported and not packed as empty.
            if (!in.good() && !in.eof()) throw XPackWriteError("cannot read \"" + path.string() + "\"");
            writer.AddFile(relative, bytes, storage);
        }
    }
}

}  // namespace VE::PackTool
