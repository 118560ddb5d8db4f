// Feeds arbitrary bytes to the XML reader as a scene file, then reads the scene model from
// its root and every "Widget" and "Animator" element below it, and writes them back.

#include "core/LogWriter.h"
#include "generated/MEffectBase.h"
#include "generated/MScene.h"
#include "generated/MWidget.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"
#include "xml/XmlError.h"
#include "xml/XmlReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

template <class TModel>
void LoadAndSave(pugi::xml_node element, pugi::xml_node out) {
    TModel model;
    try {
        model.Load(element);
        model.Save(out.append_child("Out"));
    } catch (const VE::XXmlError&) {
        // A record the loaders would log and skip.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static VE::Test::MemoryResourcePack pack;
    static VE::Test::FakeApplication app;
    static const bool ready = [] {
        VE::CreateLogWriters("/dev", "null", "null");  // both logs go nowhere
        app.resourcePack = &pack;
        return true;
    }();
    (void)ready;

    pack.Add("data/fuzz/scene.xml", std::string(reinterpret_cast<const char*>(data), size));
    const VE::CXmlReader reader("data/fuzz/scene.xml", "Scene");
    const pugi::xml_node root = reader.GetRoot();
    pugi::xml_document written;
    LoadAndSave<Generated::MScene>(root, written);
    // Walks the tree without recursion: nesting depth is the input's to choose.
    for (pugi::xml_node node = root.first_child(); node && node != root;) {
        if (std::strcmp(node.name(), "Widget") == 0) LoadAndSave<Generated::MWidget>(node, written);
        if (std::strcmp(node.name(), "Animator") == 0) LoadAndSave<Generated::MEffectBase>(node, written);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        if (node != root) node = node.next_sibling();
    }
    return 0;
}
