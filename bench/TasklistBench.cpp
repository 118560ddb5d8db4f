// The HUD's task list with 20 tasks (the "script" font, a bullet picture each) drawn by the
// task-list widget on the OpenGL driver (under Xvfb, Mesa's software renderer), each iteration
// one frame the renderer finishes, against one draw2DVertexPrimitiveList call of the same
// quads: the glyphs and bullets of the tasks the widget draws within its height limit.
// Target: within 1.3x of that call.

#include "interfaces/SceneLayer.h"
#include "data/GameDatabase.h"
#include "game/progress/Quest.h"
#include "game/progress/QuestEngine.h"
#include "game/progress/SavedGame.h"
#include "game/hud/TasklistWidget.h"
#include "resources/AtlasSprite.h"
#include "resources/QuadBatch.h"
#include "scenery/DatabaseMakers.h"
#include "scenery/SceneDoubles.h"
#include "support/GlyphQuads.h"
#include "support/TextBenchDevice.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

namespace {

using namespace irr;
using namespace irr::video;

constexpr int kTasks = 20;
constexpr int kBulletSize = 8;
const char* const kTexts[] = {"Find the brass key", "Open the chest in the great hall", "Light the lamp",
                              "Ask the owl about the fountain", "Bring the ring to the study"};

VE::Bench::CTextBenchDevice* g_device = nullptr;

// The player's tasks, the HUD on the UI layer and the bullet's texture definition.
struct TTaskGame {
    VE::CGameDatabase database;
    VE::CSavedGame game;
    VE::Test::HudWidgetScene hud{int32_t(VE::EApplicationSceneLayer::UI)};
    std::deque<VE::CIntlString::TEntry> texts;

    TTaskGame() {
        VE::Test::FakeApplication& app = g_device->application;
        app.database = &database;
        app.savedGame = &game;
        app.scenes[size_t(VE::EApplicationSceneLayer::UI)] = &hud;
        VE::InstallDatabaseMakers(database);
        IImage* picture = VE::Test::SolidImage(g_device->driver, ECF_A8R8G8B8, kBulletSize, kBulletSize,
                                               SColor(255, 200, 40, 40));
        g_device->pack.Add("data/tex/bullet.png", VE::Test::EncodeImage(g_device->device, picture, "a.png"));
        picture->drop();
        auto bullet = std::make_shared<VE::CTextureInfo>(VE::TPathTemplate("data/tex"));
        bullet->uid = VE::StringToGuid<VE::GUID_TEXTURE>(VE::CTasklistWidget::kBulletTexture);
        bullet->file = "bullet";
        bullet->rawsz = {kBulletSize, kBulletSize};
        database.textures.Set(bullet->uid, bullet);
        for (int i = 0; i < kTasks; ++i) {
            const VE::GuidT<VE::GUID_QUEST> uid(0x0ee20000, 0, 0, uint32_t(i + 1));
            auto* quest = database.quests.CreateQuest<VE::Quest::CQuest>();
            quest->uid = uid;
            quest->vis = true;
            quest->task = &texts.emplace_back(VE::CIntlString::TEntry{kTexts[i % 5], Generated::EMessageType(1)});
            database.quests.AddQuest(uid, quest);
            game.questState.activeQuests.insert(uid);
        }
        game.questState.RefreshTaskList();
    }
    ~TTaskGame() {
        VE::Test::FakeApplication& app = g_device->application;
        app.scenes[size_t(VE::EApplicationSceneLayer::UI)] = nullptr;
        app.savedGame = nullptr;
        app.database = nullptr;
    }
};

void BM_TaskList(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    TTaskGame tasks;
    auto list = tasks.hud.AddRoot(std::make_shared<VE::CTasklistWidget>(&tasks.hud, "tasklist"));
    list->SetPosition({700, 300});
    list->SetColor({255, 255, 255, 255});
    for (auto _ : state)
        g_device->Frame([&] {
            const VE::CQuadBatch::TScope batch;  // as the HUD's widget tree draws
            list->Render(1);
        });
}

// Fair floor: the glyphs and bullets the widget draws, with one material in one call, the
// least any draw of the list sends and rasterises.
void BM_OneBatchedCall(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    ITexture* page = g_device->FontPage("script_0.png");
    if (!page) return state.SkipWithError("no font page picture");
    VE::Bench::TGlyphQuads quads;
    quads.UsePage(page);
    quads.filtered = true;  // the task list's printer asks for filtering
    const float x = 700.0f + VE::CTasklistWidget::kTextX;
    float y = 300.0f + VE::CTasklistWidget::kTextY, drawn = 0.0f;
    for (int i = 0; i < kTasks && drawn <= VE::CTasklistWidget::kHeightLimit; ++i) {
        VE::CWordWrapTextPrinter printer(VE::CTasklistWidget::kFont);
        printer.SetMaxWidth(VE::CTasklistWidget::kLineWidth);
        printer.extraLineSpacing = VE::CTasklistWidget::kLineSpacing;
        printer.SetText(kTexts[i % 5]);
        VE::Bench::AddBulletQuad(quads, x + VE::CTasklistWidget::kBulletX, y + VE::CTasklistWidget::kBulletY,
                                 float(kBulletSize));
        VE::Bench::AddGlyphQuads(quads, printer, x, y, SColor(255, 0, 0, 0x23), page->getSize());
        y += printer.GetHeight();
        drawn += printer.GetHeight();
    }
    for (auto _ : state) g_device->Frame([&] { quads.Draw(*g_device->driver); });
}

BENCHMARK(BM_TaskList)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OneBatchedCall)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    const auto close = [](const VE::Bench::CTimeReporter& reporter) {
        reporter.PrintRatio("task list of 20 tasks drawn by its widget vs one draw2DVertexPrimitiveList call",
                            "BM_TaskList", "BM_OneBatchedCall", 1.3);
    };
    return VE::Bench::RunTextBenchmarks(&argc, argv, g_device, 1024, 768, VE::CTasklistWidget::kFont, "script.fnt", close);
}
