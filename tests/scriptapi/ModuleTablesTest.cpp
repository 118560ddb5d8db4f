// Each script module called name by name from a table in Python (tests/scriptapi/tables): the
// table checks every answer and documented error and that no registered name lacks a row;
// here the engine's side of the same calls. The script reference is held to the same names.

#include "scenery/SceneTestSupport.h"
#include "scriptapi/HallFiles.h"
#include "support/OwnProcess.h"

#include "interfaces/SceneLayer.h"
#include "scenery/BaseGameScene.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;
using testing::Contains;

namespace {

class ModuleTables : public SceneTest {
protected:
    // "ok", or the traceback of the table's failure.
    std::string RunTable(const std::string& file) {
        bp::dict names;
        bp::exec(("import runpy, sys, traceback\nsys.path.insert(0, '" VE_SCRIPTAPI_TABLES_DIR "')\ntry:\n"
                  "    runpy.run_path('" VE_SCRIPTAPI_TABLES_DIR "/" + file + "')\n    result = 'ok'\n"
                  "except Exception:\n    result = traceback.format_exc()\n")
                     .c_str(),
                 names, names);
        return bp::extract<std::string>(names["result"])();
    }
};

}  // namespace

// Each module logs its line when the interpreter that starts imports it: a process of its own.
TEST_F(ModuleTables, EveryNameOfVeAnswersAsDocumented) {
    if (!RunsInThisProcess()) return;
    Start();
    ASSERT_EQ(RunTable("ve_table.py"), "ok");
    EXPECT_THAT(Log(), Contains(LogEntry{false, "[Script] Init python module VE..."}));
    EXPECT_THAT(Log(), Contains(LogEntry{false, "ab"}));  // the logger's two writes, one entry
    EXPECT_THAT(Log(), Contains(LogEntry{true, "Can't save widget's image - widget is null!"}));
    // Calls with a wrong argument count or type never reached the application: the requests
    // are those of the good calls (the yes/no box opens once, the later box waits for it).
    EXPECT_EQ(app.changeRequests.size(), 3u) << ::testing::PrintToString(app.changeRequests);
    EXPECT_EQ(app.destroyRequests, (std::vector<int32_t>{int32_t(EApplicationSceneLayer::DIALOG)}));
}

TEST_F(ModuleTables, EveryNameOfSceneryAnswersAsDocumented) {
    if (!RunsInThisProcess()) return;
    WriteSceneInfo("castle/hall", "5c000000-0000-0000-0000-000000000002");
    WriteSceneFile("castle/hall", "widgets.xml", kHallLampWidgets);
    WriteSceneFile("castle/hall", "animators.xml", kHallAnimators);
    database.Reload();
    Start();
    auto scene = std::make_shared<CBaseGameScene>("castle/hall", int32_t(EApplicationSceneLayer::SCENE));
    scenes.push_back(scene);
    app.scenes[size_t(EApplicationSceneLayer::SCENE)] = scene.get();
    ASSERT_EQ(RunTable("scenery_table.py"), "ok");
    EXPECT_THAT(Log(), Contains(LogEntry{false, "[Script] Init python module SCENERY..."}));
    EXPECT_EQ(int32_t(scene->hint), 2);  // SetHintMode(False)
    EXPECT_EQ(int32_t(scene->help), 1);
}

// An author learns the modules from docs/scripting.md: it must name exactly what they register.
TEST_F(ModuleTables, ScriptReferenceNamesEveryRegisteredName) {
    if (!RunsInThisProcess()) return;
    Start();
    ASSERT_EQ(RunTable("script_reference.py"), "ok");
}
