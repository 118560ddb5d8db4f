// The file system reports what goes wrong to the caller's sink and never logs.

#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using namespace VE;
using VE::Test::TempDir;

namespace {

// Keeps the reports in the order they arrive, so a test can check both their number and which
// operation each came from.
class RecordingSink final : public Platform::IFileErrorSink {
public:
    void OnFileError(Platform::EFileOperation operation, const std::string& path, const std::string& reason) override {
        errors.push_back({operation, path, reason});
    }
    struct Error {
        Platform::EFileOperation operation;
        std::string path, reason;
    };
    std::vector<Error> errors;
};

TEST(LoadFile, ReadsWholeFilesAndReportsWhatItCannotRead) {
    TempDir dir;
    RecordingSink sink;
    // Buffer and size are shared by all the loads below, so each failing load has to clear what an
    // earlier one left.
    std::unique_ptr<unsigned char[]> buffer;
    uint32_t size = 0;
    const std::string bytes(100000, 'x');
    ASSERT_EQ(Platform::LoadFile(dir.Write("a.bin", bytes), buffer, size, sink), Platform::ELoadResult::Loaded);
    ASSERT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.get()), size), bytes);

    // The buffer still holds the 100,000 bytes of the load before. A failed load empties it and
    // sets the size to zero, so stale content cannot pass for the missing file's.
    EXPECT_EQ(Platform::LoadFile(dir.File("none.bin"), buffer, size, sink), Platform::ELoadResult::NotFound);
    EXPECT_FALSE(buffer);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(Platform::LoadFile(dir.Path(), buffer, size, sink), Platform::ELoadResult::OpenFailed);
    // A named pipe without a writer must not hold the reader.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
    // An ordinary open of a pipe for reading blocks until a writer appears, and here none ever
    // does.
    EXPECT_EQ(Platform::LoadFile(dir.File("pipe"), buffer, size, sink), Platform::ELoadResult::OpenFailed);
    EXPECT_FALSE(buffer);
    EXPECT_TRUE(sink.errors.empty());  // missing and unreadable are answers, not file-system failures
}

TEST(PathExists, ALinkLoopIsReportedAndCountsAsMissing) {
    TempDir dir;
    RecordingSink sink;
    // The link's relative target is its own name in the same folder, so resolving it ends in an
    // error other than "not found". That is why it reaches the sink, while a plainly missing file
    // does not.
    ASSERT_EQ(::symlink("loop", dir.File("loop").c_str()), 0);
    EXPECT_FALSE(Platform::PathExists(dir.File("loop"), sink));
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0].operation, Platform::EFileOperation::PathExists);
    EXPECT_EQ(sink.errors[0].path, dir.File("loop"));
    EXPECT_FALSE(sink.errors[0].reason.empty());

    std::set<std::string> names;
    EXPECT_FALSE(Platform::ListFiles(dir.File("loop"), names, sink));
    // The sink still holds the report from PathExists, so the listing's report is the second.
    ASSERT_EQ(sink.errors.size(), 2u);
    EXPECT_EQ(sink.errors[1].operation, Platform::EFileOperation::ListFolder);
}

}  // namespace
