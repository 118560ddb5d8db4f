// Feeds arbitrary bytes to the sound catalogue as a scene's "sounds.xml", then draws from the
// ranges of every record it kept.

#include "core/LogWriter.h"
#include "core/Random.h"
#include "sound/SoundEventStorage.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static VE::Test::MemoryResourcePack pack;
    static VE::Test::FakeApplication app;
    static const bool ready = [] {
        VE::CreateLogWriters("/dev", "null", "null");  // both logs go nowhere
        VE::InitRandomGenerator();
        app.resourcePack = &pack;
        return true;
    }();
    (void)ready;

    pack.Add("data/locations/fuzz/scene/sounds.xml", std::string(reinterpret_cast<const char*>(data), size));
    VE::CSoundEventStorage catalogue;
    catalogue.LoadSceneSoundFile("data/locations/fuzz/scene", "sounds");
    for (const auto& [group, events] : catalogue.GetGroups()) {
        for (const auto& [code, event] : *events) {
            for (const VE::CRandomRange* range :
                 {&event->volumeRange, &event->delayRange, &event->panRange, &event->pauseRange}) {
                range->Next();
                range->Lowest();
            }
        }
    }
    return 0;
}
