// Feeds arbitrary bytes to the particle-effect loader as a whole file, writes every object
// of the first groups back, makes particle groups of them (without a device) and runs a few
// steps of each.

#include "core/LogWriter.h"
#include "particles/SparkLoader.h"
#include "particles/engine/System.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Enough groups to reach every kind; each may hold up to the layer's most particles.
constexpr int kGroupsBuilt = 3;

template <class TData>
void SaveAll(const QRT::TDataMap<TData>& map, pugi::xml_node out) {
    for (const auto& entry : map) {
        try {
            entry.second.Save(out.append_child("Out"));
        } catch (const QRT::XXmlError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        VE::CreateLogWriters("/dev", "null", "null");  // both logs go nowhere
        SPK::IRR::IRRSystem::SetClampStep(true, 0.15f);
        SPK::IRR::IRRSystem::UseAdaptiveStep(0.01f, 0.1f);
        return true;
    }();
    (void)ready;

    const QRT::CSparkLoader loader(std::string(reinterpret_cast<const char*>(data), size));
    pugi::xml_document written;
    SPK::IRR::IRRSystem system;
    int built = 0;
    for (const auto& [name, group] : loader.GetGroups()) {
        if (built++ == kGroupsBuilt) break;
        group.Save(written.append_child("Group"));
        SaveAll(group.renderers, written);
        SaveAll(group.models, written);
        SaveAll(group.emitters, written);
        SaveAll(group.zones, written);
        SaveAll(group.modifiers, written);
        SaveAll(group.interpolators, written);
        system.AddGroup(loader.CreateGroup(name, "", "", "*", "*", "*", nullptr));
    }
    for (float step : {0.016f, 4.0f, 0.5f}) system.Update(step);
    return 0;
}
