#pragma once
// A fake application with an in-memory resource pack, a game database and the application
// log in a temporary folder, for the tests of the data-file readers.

#include "data/GameDatabase.h"
#include "resources/CFileSystemResourcePack.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace VE::Test {

class DataTest : public ::testing::Test {
protected:
    DataTest() {
        app.resourcePack = &pack;
        app.database = &database;
        app.userDataFolder = dir.Path();
    }

    std::string AppLog() const { return log.Text(); }
    bool Logged(const std::string& text) const { return log.Contains(text); }

    // Adds every file below a fixture folder under its path relative to that folder.
    void AddFixture(const std::string& folder) {
        const std::filesystem::path root = std::string(VE_SOURCE_DIR) + "/tests/data/fixtures/" + folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            pack.Add(std::filesystem::relative(entry.path(), root).generic_string(), ReadFileBytes(entry.path().string()));
        }
    }

    // A copy of a fixture game folder in the temporary folder, read as loose files; the test
    // may add files below GameFile().
    void UseGameFolder(const std::string& folder) {
        std::filesystem::copy(std::string(VE_SOURCE_DIR) + "/tests/data/fixtures/" + folder, dir.File("game"),
                              std::filesystem::copy_options::recursive);
        m_loosePack = std::make_unique<Internal::CFileSystemResourcePack>(dir.File("game"));
        app.resourcePack = m_loosePack.get();
    }
    void AddGameFile(const std::string& path, const std::string& bytes) { dir.Write("game/" + path, bytes); }

    LogCapture log;
    TempDir dir;
    std::unique_ptr<IResourcePack> m_loosePack;
    MemoryResourcePack pack;
    CGameDatabase database;
    FakeApplication app;
};

}  // namespace VE::Test
