#pragma once
// A fake application with a rendering device of the given kind, an in-memory resource pack
// and the application log in a temporary folder. OpenGL tests skip when there is no display.

#include "core/LogWriter.h"
#include "platform/Console.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace VE::Test {

class ImageTestFixture {
public:
    // False when the device cannot be made.
    bool Start(irr::video::E_DRIVER_TYPE type) {
        Platform::SetConsoleEnabled(false);
        CreateLogWriters(dir.Path(), "AppLog.html", "QuestLog.html");
        device = CreateTestDevice(type);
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

    std::string AppLog() const { return ReadFileBytes(dir.File("AppLog.html")); }
    size_t LogCount(const std::string& text) const {
        const std::string log = AppLog();
        size_t count = 0;
        for (size_t pos = log.find(text); pos != std::string::npos; pos = log.find(text, pos + text.size())) ++count;
        return count;
    }
    void AddImage(const std::string& path, irr::video::IImage* image, const char* writerName) {
        pack.Add(path, EncodeImage(device, image, writerName));
    }

    TempDir dir;
    MemoryResourcePack pack;
    FakeApplication app;
    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
};

}  // namespace VE::Test
