// packtool: writes a pack file ("resources.bin") from a folder.
//   packtool <folder> <pack file>
// Every file below the folder becomes an entry with a lower-cased name, LZMA-compressed
// when that makes it smaller; the pack file itself is left out when it lies inside.

#include "packtool/PackWriter.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: packtool <folder> <pack file>\n";
        return 1;
    }
    try {
        VE::PackTool::CPackWriter writer;
        VE::PackTool::AddFolderTree(writer, argv[1], argv[2], VE::PackTool::EStorage::Smallest);
        writer.WriteFile(argv[2]);
        std::cout << "packtool: " << argv[2] << ": " << writer.CompressedCount() << " compressed and "
                  << writer.StoredCount() << " stored entries\n";
    } catch (const std::exception& error) {
        std::cerr << "packtool: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
