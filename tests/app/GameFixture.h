#pragma once
// A small game folder for the application and the program: one empty first scene, the
// start-up scripts, the eleven sample fonts as loose files and "data/resources.bin" made by
// the pack tool from the fixture's data folder.

#include "platform/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace VE::Test {

// "data/resources.bin" from the folder's "data/locations", again after a test added scenes.
inline void PackGameData(const std::string& base) {
    std::string reason;
    ASSERT_TRUE(Platform::RunProcess({std::string(VE_BINARY_DIR) + "/tools/packtool/packtool", base + "/data/locations",
                                      base + "/data/resources.bin"},
                                     reason))
        << reason;
}

inline void MakeGameFolder(const std::string& base) {
    namespace fs = std::filesystem;
    fs::copy(std::string(VE_SOURCE_DIR) + "/tests/app/fixtures/game", base, fs::copy_options::recursive);
    fs::copy(std::string(VE_BINARY_DIR) + "/sample/data/fonts", base + "/data/fonts", fs::copy_options::recursive);
    PackGameData(base);
}

}  // namespace VE::Test
