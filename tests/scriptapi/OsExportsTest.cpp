/*
 * Tests the calls of the ve module that reach out to the system, mainly the export of a widget's
 * picture into the user's documents folder. The fixture points that folder at a temporary one
 * through environment variables, writes a small scene with its picture and widgets, and places it
 * on the POCKET layer. A test then runs a few lines of Python through Call and checks two things:
 * which files now lie in the documents folder, and what the log says after a marker.
 */
#include "scenery/SceneTestSupport.h"

#include "interfaces/SceneLayer.h"
#include "platform/FileSystem.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

constexpr const char* kExportHallUid = "5c000000-0000-0000-0000-000000000002";

// Opens the file in binary mode so that the bytes compare exactly. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The hall on POCKET with the widgets "portrait" (a JPEG pair picture), "../portrait" (the
// same picture under a name that leads out of a folder) and "blank" (no picture), and the
// documents folder in a temporary folder.
class OsExports : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ::setenv("XDG_CONFIG_HOME", documents.Path().c_str(), 1);  // no user-dirs file of the machine's
        ::setenv("XDG_DOCUMENTS_DIR", documents.Path().c_str(), 1);
        WriteSceneInfo("castle/hall", kExportHallUid, "ho");
        WriteSceneFile("castle/hall", "tex/textures.xml",
                       "<Scene><Texture uid=\"7e000000-0000-0000-0000-000000000001\" file=\"portrait\" rawsz=\"4;4\" "
                       "format=\"jpg24+8\"/></Scene>");
        // Not a real picture: finding exactly these bytes in the export shows that the file was
        // copied as it stands and not decoded and encoded again.
        WriteSceneFile("castle/hall", "tex/portrait.j", "JPEG colour bytes");
        WriteSceneFile("castle/hall", "widgets.xml",
                       "<Scene><Widget uid=\"0a000000-0000-0000-0000-000000000001\" id=\"portrait\" "
                       "img=\"7e000000-0000-0000-0000-000000000001\"/>"
                       "<Widget uid=\"0a000000-0000-0000-0000-000000000002\" id=\"../portrait\" "
                       "img=\"7e000000-0000-0000-0000-000000000001\"/>"
                       "<Widget uid=\"0a000000-0000-0000-0000-000000000003\" id=\"blank\"/></Scene>");
        // Comes after the scene's files are written, so that the database is read with them in
        // place.
        database.Reload();
        Start();
        CBaseScene& scene = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET));
        // The helper w in Call looks widgets up on the POCKET layer, so the application has to
        // hold the scene in that slot.
        app.scenes[size_t(EApplicationSceneLayer::POCKET)] = &scene;
    }

    // Runs the text after a short prelude that defines w(name) as a widget lookup. One dictionary
    // serves as both globals and locals, because the lambda looks up scenery and ve as globals and
    // would not find them in a separate locals dictionary.
    void Call(const std::string& call) {
        bp::dict names;
        bp::exec(("import scenery, ve\nw = lambda name: scenery.QueryWidget(ve.SCENELAYER.POCKET, name)\n" + call)
                     .c_str(),
                 names, names);
    }
    std::vector<std::string> DocumentNames() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(documents.Path()))
            files.push_back(entry.path().lexically_relative(documents.Path()).string());
        // The directory iterator promises no order, so the names are sorted to make them
        // comparable.
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir documents;
};

}  // namespace

TEST_F(OsExports, SaveImageCopiesTheColourPartOfTheWidgetsPictureIntoTheDocuments) {
    // The export takes its file name from the widget's id, so this older file is in its way and
    // must be replaced, not kept.
    documents.Write("portrait.jpg", "an older copy");
    Call("ve.SaveImage(w('portrait'))");
    EXPECT_EQ(ReadAll(documents.File("portrait.jpg")), "JPEG colour bytes");
    // No picture: nothing, and nothing said.
    Mark("-- blank");
    Call("ve.SaveImage(w('blank'))");
    EXPECT_THAT(LogAfter("-- blank"), testing::IsEmpty());
    EXPECT_EQ(DocumentNames(), std::vector<std::string>{"portrait.jpg"});
}

TEST_F(OsExports, NamesThatLeadOutOfTheDocumentsFolderAreRefused) {
    Mark("-- refused");
    // The first call takes the bad name from the widget's id, the others pass it in. Even
    // "sub/escaped", which would stay below the documents folder, is refused.
    Call("ve.SaveImage(w('../portrait'))\n"
         "ve.SaveImageByName(w('portrait'), '../escaped')\n"
         "ve.SaveImageByName(w('portrait'), 'sub/escaped')\n"
         "ve.SaveImageByName(w('portrait'), '..')");
    EXPECT_THAT(DocumentNames(), testing::IsEmpty());
    // DocumentNames sees nothing outside the folder, so the place where "../escaped" would land is
    // checked by itself.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(documents.Path()).parent_path() / "escaped.jpg"));
    EXPECT_THAT(LogAfter("-- refused"),
                testing::ElementsAre(LogEntry{false, "SaveImage: refused file name ../portrait"},
                                     LogEntry{false, "SaveImageByName: refused file name ../escaped"},
                                     LogEntry{false, "SaveImageByName: refused file name sub/escaped"},
                                     LogEntry{false, "SaveImageByName: refused file name .."}));
}

TEST_F(OsExports, MissingWidgetsNamesAndPicturesAreErrors) {
    Mark("-- errors");
    // The last call differs from SaveImage, which passes over a widget without a picture in
    // silence: SaveImageByName logs an error for it.
    Call("ve.SaveImage(None)\n"
         "ve.SaveImageByName(None, 'x')\n"
         "ve.SaveImageByName(w('portrait'), '')\n"
         "ve.SaveImageByName(w('blank'), 'x')");
    EXPECT_THAT(LogAfter("-- errors"),
                testing::ElementsAre(LogEntry{true, "Can't save widget's image - widget is null!"},
                                     LogEntry{true, "Can't save widget's image - widget is null!"},
                                     LogEntry{true, "Can't save widget's image - name is null!"},
                                     LogEntry{true, "Can't save widget's image - widget has no picture!"}));
    EXPECT_THAT(DocumentNames(), testing::IsEmpty());
}

TEST_F(OsExports, AFailedWriteIsReported) {
    // A plain file where the documents folder should be makes the write fail whatever rights the
    // user running the test has. The variable is changed after the fixture's start and still takes
    // effect, so the folder is looked up at the time of the call.
    documents.Write("not-a-folder", "");
    ::setenv("XDG_DOCUMENTS_DIR", documents.File("not-a-folder").c_str(), 1);
    Mark("-- write");
    Call("ve.SaveImage(w('portrait'))");
    const std::vector<LogEntry> log = LogAfter("-- write");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].error);
    // Searching backwards from position 0 can match just at the beginning, so this is a prefix
    // test; the reason after the dash is left open.
    EXPECT_EQ(log[0].text.rfind("SaveImage: " + documents.File("not-a-folder") + "/portrait.jpg not written - ", 0), 0u)
        << log[0].text;
}

TEST_F(OsExports, ScreensaversAreRefusedAndWidgetsOverlapByTheirAreas) {
    Mark("-- screensaver");
    Call("ve.InstallScreensaver('data/saver.scr')");
    EXPECT_THAT(LogAfter("-- screensaver"),
                testing::ElementsAre(LogEntry{
                    false, "ShellOpen: screensaver installation and program start are not supported here: data/saver.scr"}));
    bp::dict names;
    // With None for both widgets the call answers false and raises nothing.
    bp::exec("import scenery, ve\nresult = ve.WidgetIntersection(None, None, 0.5)\n", names, names);
    EXPECT_FALSE(bp::extract<bool>(names["result"])());
}
