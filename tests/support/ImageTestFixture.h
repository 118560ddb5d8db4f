#pragma once
// A fake application with a rendering device of the given kind, an in-memory resource pack
// and the application log in a temporary folder. OpenGL tests skip when there is no display.

#include "platform/Console.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace VE::Test {

class ImageTestFixture {
public:
    // False when the device cannot be made.
    bool Start(irr::video::E_DRIVER_TYPE type, uint32_t width = 256, uint32_t height = 256) {
        Platform::SetConsoleEnabled(false);
        device = CreateTestDevice(type, width, height);
        if (!device) return false;
        driver = device->getVideoDriver();
        app.device = device;
        app.videoDriver = driver;
        app.resourcePack = &pack;
        return true;
    }
    ~ImageTestFixture() {
        app.videoDriver = nullptr;
        app.device = nullptr;
        if (device) device->drop();
    }

    void AddImage(const std::string& path, irr::video::IImage* image, const char* writerName) {
        pack.Add(path, EncodeImage(device, image, writerName));
    }

    LogCapture log;
    const TempDir& dir = log.Folder();  // the logs' folder, for the test's own files too
    MemoryResourcePack pack;
    FakeApplication app;
    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
};

}  // namespace VE::Test
