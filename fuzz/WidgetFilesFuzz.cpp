// Feeds arbitrary bytes to the widget loader as a scene's "widgets.xml" and to the animator
// loader as its "animators.xml", puts every loaded animator on every root widget, then runs a
// few frames of animation, drawing (without a device) and hit testing.

#include "core/LogWriter.h"
#include "core/Random.h"
#include "data/GameDatabase.h"
#include "generated/AttributeCodec.h"
#include "scenery/SceneDoubles.h"
#include "scenery/Widget.h"
#include "scenery/animator/AnimatorFactory.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"
#include "xml/XmlError.h"
#include "xml/XmlReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static VE::Test::MemoryResourcePack pack;
    static VE::CGameDatabase database;
    static VE::Test::FakeApplication app;
    static const bool ready = [] {
        VE::CreateLogWriters("/dev", "null", "null");  // both logs go nowhere
        VE::InitRandomGenerator();
        app.resourcePack = &pack;
        app.database = &database;
        return true;
    }();
    (void)ready;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    pack.Add("data/locations/f/widgets.xml", bytes);
    pack.Add("data/locations/f/animators.xml", bytes);
    VE::Test::WidgetScene scene(0);
    try {
        const VE::CXmlReader reader("data/locations/f/widgets.xml", "Scene");
        for (pugi::xml_node element : reader.GetRoot().children("Widget")) {
            auto widget = VE::MakeWidget(&scene, nullptr, VE::ReadStringAttribute(element, "subclass", ""));
            widget->Load(element);
            scene.AddRoot(widget);
        }
    } catch (const VE::XXmlError&) {
        // The scene loader logs it; the widgets made so far stay.
    }
    VE::LoadAnimators(scene.animators, "data/locations/f");
    for (VE::IWidget* root : scene.tree.GetRoots())
        for (const auto& [uid, animator] : scene.animators) static_cast<VE::CWidget*>(root)->AddLocalAnimatorByUid(uid);
    for (uint64_t time = 0; time < 5000; time += 1250) {
        scene.time = time;
        app.mousePos.set(float(time % 1024), float(time % 768));
        for (VE::IWidget* root : scene.tree.GetRoots()) root->UpdateAnimators(time);
        for (VE::IWidget* root : scene.tree.GetRoots()) root->Render(time);
        VE::IWidget* found = nullptr;
        for (VE::IWidget* root : scene.tree.GetRoots()) root->FindWidgetUnderCursor(found, true);
    }
    return 0;
}
