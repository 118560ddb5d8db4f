#pragma once
// Writes a pack file ("resources.bin") in the layout the engine reads: a 4-byte index
// position, the entries' bytes, then the index tree of folder and file records with
// lower-cased names. Entries are stored as they are or LZMA-compressed in the stand-alone
// format (13-byte header, then the raw stream); a compressed entry's stored size counts
// the header.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace VE::PackTool {

class XPackWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class EStorage { Stored, Lzma, Smallest };

class CPackWriter {
public:
    // Folders nest at most this many levels below the root, as the reader allows.
    static constexpr int kMaxFolderLevel = 10;

    explicit CPackWriter(int lzmaLevel = 5) : m_lzmaLevel(lzmaLevel) {}

    // A file at a "/"-separated path below the pack's root; the folders on the way are made.
    // Smallest keeps the compressed form only when it is shorter. Throws XPackWriteError
    // when a name is empty, longer than 255 bytes, clashes with another once lower-cased,
    // or the folders nest too deep. Compresses at once (slow for large files).
    void AddFile(const std::string& path, const std::string& bytes, EStorage storage);
    void AddFolder(const std::string& path);

    // The whole pack file. Throws XPackWriteError when it would pass 4 GiB or a folder
    // holds more than 65535 folders or files. Allocates the pack in memory.
    std::string Build() const;
    // Build() written atomically (I/O); XPackWriteError with the reason when that fails.
    void WriteFile(const std::string& packPath) const;

    size_t StoredCount() const { return m_stored; }
    size_t CompressedCount() const { return m_compressed; }

private:
    struct TFile {
        std::string bytes;  // as they lie in the pack
        uint32_t unpackedSize = 0;
        bool compressed = false;
    };
    struct TFolder {
        std::map<std::string, TFolder> folders;
        std::map<std::string, TFile> files;
    };

    // The folder a path's folder components name, made as needed; `name` gets the last one.
    TFolder& FolderFor(const std::string& path, bool lastIsFolder, std::string& name);

    int m_lzmaLevel;
    TFolder m_root;
    size_t m_stored = 0;
    size_t m_compressed = 0;
};

// Adds every file and folder below the folder to the writer, paths relative to it; the file
// `skip` (the pack being written, when it lies inside) is left out. Reads every file.
void AddFolderTree(CPackWriter& writer, const std::string& folder, const std::string& skip, EStorage storage);

}  // namespace VE::PackTool
