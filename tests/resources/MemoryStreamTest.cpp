// The memory read stream that hands resources to the 3D engine.

#include "resources/CIrrcompatibleMemoryStream.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <climits>

using namespace VE;
using namespace VE::Test;

namespace {

// Drops the engine reference when the test ends.
struct StreamRef {
    // Takes over the reference the stream was created with and does not grab another, so the
    // single drop in the destructor releases it. Do not copy a StreamRef: both copies would drop
    // the same reference.
    explicit StreamRef(irr::io::IReadFile* s) : stream(s) {}
    // The pointer may be null, since opening a resource that does not exist gives no stream.
    ~StreamRef() { if (stream) stream->drop(); }
    irr::io::IReadFile* operator->() const { return stream; }
    irr::io::IReadFile* stream;
};

TEST(MemoryStream, ReadStopsAtTheEnd) {
    StreamRef s(CreateStreamFromData("0123456789", 10));
    ASSERT_TRUE(s->seek(6));
    char out[10] = {};
    // From position 6 of 10 there are 4 bytes left, so a request for 10 gives 4. Reading may leave
    // the position at 10, although a seek to 10 is refused.
    EXPECT_EQ(s->read(out, 10), 4);
    EXPECT_EQ(std::string(out, 4), "6789");
    EXPECT_EQ(s->getPos(), 10);
    EXPECT_EQ(s->read(out, 10), 0);
}

// `start` is an absolute position set beforehand and must lie inside the data, or the test stops
// there.
struct SeekCase {
    const char* name;
    long start;
    long target;
    bool relative;
    bool result;
    long position;
};

class MemoryStreamSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(MemoryStreamSeek, TakesTargetsInsideElseStandsOnTheLastByte) {
    const SeekCase& c = GetParam();
    StreamRef s(CreateStreamFromData("0123456789", 10));
    ASSERT_TRUE(s->seek(c.start));
    // A refused seek still moves the stream. From position 3, a seek to -1 ends on byte 9, not at
    // 3 or 0.
    EXPECT_EQ(s->seek(c.target, c.relative), c.result);
    EXPECT_EQ(s->getPos(), c.position);
}

// In the Huge row, 5 + LONG_MAX does not fit in a long, so the target has to be checked without
// first forming that sum.
INSTANTIATE_TEST_SUITE_P(
    Targets, MemoryStreamSeek,
    ::testing::Values(SeekCase{"Start", 5, 0, false, true, 0}, SeekCase{"LastByte", 0, 9, false, true, 9},
                      SeekCase{"AtSize", 0, 10, false, false, 9}, SeekCase{"Negative", 3, -1, false, false, 9},
                      SeekCase{"BackBeforeStart", 0, -1, true, false, 9}, SeekCase{"Forward", 2, 3, true, true, 5},
                      SeekCase{"Back", 7, -7, true, true, 0}, SeekCase{"Huge", 5, LONG_MAX, true, false, 9},
                      SeekCase{"HugeBack", 5, LONG_MIN, true, false, 9}),
    VE::Test::RowName());

TEST(MemoryStream, EmptyStreamStaysAtZeroAndReadsNothing) {
    StreamRef s(CreateStreamFromData(nullptr, 0));
    // Without bytes even position 0 is outside, and there is no last byte to stand on. The
    // position must stay 0 and not become size - 1 = -1.
    EXPECT_FALSE(s->seek(0));
    EXPECT_EQ(s->getPos(), 0);
    EXPECT_FALSE(s->seek(-1, true));
    EXPECT_EQ(s->getPos(), 0);
    char out[4];
    EXPECT_EQ(s->read(out, 4), 0);
    EXPECT_EQ(s->getSize(), 0);
}

TEST(MemoryStream, FromDataIsACopyNamedFromData) {
    std::string bytes = "abc";
    StreamRef s(CreateStreamFromData(bytes.data(), 3));
    // The source changes before the read, so a stream that kept just the pointer would show "xyz".
    bytes = "xyz";
    char out[3];
    EXPECT_EQ(s->read(out, 3), 3);
    EXPECT_EQ(std::string(out, 3), "abc");
    EXPECT_EQ(std::string(s->getFileName().c_str()), "\\from_data");
}

TEST(MemoryStream, OpenResourceStreamHoldsTheWholeResource) {
    // Declared before the application, which keeps a pointer to it, so the pack is destroyed after
    // the application.
    MemoryResourcePack pack;
    pack.Add("data/Tex/a.png", "png bytes");
    FakeApplication application;
    application.resourcePack = &pack;
    StreamRef s(OpenResourceStream("data\\Tex/a.png"));
    ASSERT_TRUE(s.stream);
    EXPECT_EQ(std::string(s->getFileName().c_str()), "data/Tex/a.png");  // resource paths keep "/" only
    EXPECT_EQ(s->getSize(), 9);
    char out[9];
    EXPECT_EQ(s->read(out, 9), 9);
    EXPECT_EQ(std::string(out, 9), "png bytes");
    EXPECT_EQ(OpenResourceStream("data/none.png"), nullptr);
}

TEST(MemoryStream, OpenResourceStreamWithoutResourceFileSystemGivesNone) {
    // The application exists but its resourcePack is not set, which must give a null stream and
    // not a crash.
    FakeApplication application;
    EXPECT_EQ(OpenResourceStream("data/a.png"), nullptr);
}

}  // namespace
