/*
 * Checks how path texts are normalised and joined: backslashes become forward slashes, one leading
 * "//:" marker is dropped, and a slash is put between two pieces only where it is needed. The join
 * table is run through both TPathTemplate::Join and JoinPathStrings, so the two must stay in
 * agreement.
 */
#include "core/PathTemplate.h"

#include <gtest/gtest.h>

#include <string>

using namespace VE;

namespace {

struct TJoinCase {
    const char* name;
    const char* path;
    const char* part;
    const char* joined;
};

// A slash is added only if both pieces have text, the path does not end in a slash or colon and
// the part does not begin with a slash. Conversion comes first, so "\misc\" counts as starting
// with one. Slashes already there are all kept, hence "a//b".
const TJoinCase kJoinCases[] = {
    {"PlainPart", "data/locations", "misc", "data/locations/misc"},
    {"BackslashedPart", "data/locations", "\\misc\\", "data/locations/misc/"},
    {"PathEndingInSlash", "data/", "tex", "data/tex"},
    {"PathEndingInColon", "c:", "x", "c:x"},
    {"LeadingSlashKept", "a", "/b", "a/b"},
    {"SlashesNotMerged", "a/", "/b", "a//b"},
    {"EmptyPart", "data", "", "data"},
    {"EmptyPath", "", "a", "a"},
    {"RootPrefixDropped", "data", "//:sounds", "data/sounds"},
    {"NestedBackslashes", "data", "sub\\file.xml", "data/sub/file.xml"},
    {"RootPrefixAndBackslashes", "data", "//:sub\\file.xml", "data/sub/file.xml"},
    {"TrailingBackslash", "data", "a\\b\\", "data/a/b/"},
};

class PathJoin : public testing::TestWithParam<TJoinCase> {};

}  // namespace

TEST_P(PathJoin, JoinsWithOneSlash) {
    const TJoinCase& row = GetParam();
    EXPECT_EQ(TPathTemplate(row.path).Join(row.part).GetString(), row.joined);
    EXPECT_EQ(JoinPathStrings(row.path, row.part), row.joined);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, PathJoin, testing::ValuesIn(kJoinCases),
                         [](const testing::TestParamInfo<TJoinCase>& info) { return std::string(info.param.name); });

TEST(PathTemplate, TextIsKeptWithForwardSlashes) {
    EXPECT_EQ(TPathTemplate("data\\locations\\MISC").GetString(), "data/locations/MISC");
    EXPECT_EQ(TPathTemplate("//:data\\fonts\\a.fnt").GetString(), "data/fonts/a.fnt");
    // One root marker is dropped; the resource sources drop a second one as they read.
    EXPECT_EQ(TPathTemplate("//://:data/a.fnt").GetString(), "//:data/a.fnt");
    // The suffix is attached directly, with no slash or dot supplied.
    EXPECT_EQ(TPathTemplate("data/tex/stone").AppendSuffix(".j").GetString(), "data/tex/stone.j");
    TPathTemplate path("old");
    // Assign replaces the old text entirely and normalises the new one as the constructor does.
    path.Assign("new\\one");
    EXPECT_EQ(path.GetString(), "new/one");
}
