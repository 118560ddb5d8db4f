// Reads the input as a sound file the way the game plays one: opened through the program's
// file factory from the resource file system, decoded by the sound kit, looped and panned.

#include "sound/FileFactory.h"
#include "sound/kit/OggDecoder.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static VE::Test::MemoryResourcePack pack;
    static VE::Test::FakeApplication application;
    application.resourcePack = &pack;
    pack.Add("data/music/fuzz.ogg", std::string(reinterpret_cast<const char*>(bytes), size));

    VE::CResourcePackFileFactory factory;
    VE::SoundKit::COggDecoder decoder;
    if (!decoder.Open(factory.createFileReader("data/music/fuzz.ogg"))) return 0;
    static int16_t out[2048 * 2];
    // A bounded stretch: a looped stream never ends by itself.
    for (int i = 0; i < 32 && !decoder.AtEnd(); ++i) {
        const size_t got = decoder.Read(out, 2048, i % 2 == 0, 1.0f, i % 3 == 0 ? 0.5f : 1.0f);
        if (got > 2048) __builtin_trap();
    }
    return 0;
}
