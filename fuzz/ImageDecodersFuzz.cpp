// _LoadImage's decoders over outside bytes: the first byte picks the files the input becomes
// (".dds", ".png", a ".j" alone, or a ".j" and ".aj" pair split at the next two bytes); DDS
// images also go through the decode that makes their textures.

#include "core/LogWriter.h"
#include "engine_ext/TextureFactory.h"
#include "resources/ImageLoader.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"

#include <irrlicht.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Environment {
    Environment() {
        VE::CreateLogWriters("/dev", "null", "null");  // log lines of every run go nowhere
        device = irr::createDevice(irr::video::EDT_NULL);
        device->getLogger()->setLogLevel(irr::ELL_NONE);
        app.videoDriver = device->getVideoDriver();
    }
    irr::IrrlichtDevice* device;
    VE::Test::FakeApplication app;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Environment environment;
    if (size < 3) return 0;
    VE::Test::MemoryResourcePack pack;
    environment.app.resourcePack = &pack;
    const std::string bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    const size_t split = std::min(bytes.size(), size_t(data[1]) << 8 | data[2]);
    switch (data[0] % 4) {
    case 0: pack.Add("f/x.dds", bytes); break;
    case 1: pack.Add("f/x.png", bytes); break;
    case 2: pack.Add("f/x.j", bytes); break;
    default:
        pack.Add("f/x.j", bytes.substr(0, split));
        pack.Add("f/x.aj", bytes.substr(split));
        break;
    }
    irr::video::IVideoDriver* driver = environment.device->getVideoDriver();
    if (irr::video::IImage* image = VE::_LoadImage("f/x")) {
        if (irr::video::ITexture* texture = VE::CreateTextureFromImage(driver, "f/x", image))
            driver->removeTexture(texture);
        image->drop();
    }
    environment.app.resourcePack = nullptr;
    return 0;
}
