#pragma once
// The rendering device of the text-drawing benchmarks: the sample fonts in an in-memory
// resource pack, a test application, and the OpenGL driver (Mesa's software renderer under
// Xvfb) when there is a display, the null driver otherwise. Frames are finished by the
// renderer so that its rasterising counts; they are not shown (a buffer swap costs every
// side the same).

#include "resources/FontManager.h"
#include "resources/SpriteBase.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"
#include "support/TimeReporter.h"

#include <GL/gl.h>
#include <irrlicht.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace VE::Bench {

class CTextBenchDevice {
public:
    CTextBenchDevice(uint32_t width, uint32_t height) {
        std::cout.setstate(std::ios::failbit);  // the log goes to standard output before it has files
        for (const auto& entry : std::filesystem::directory_iterator(VE_SAMPLE_FONTS_DIR))
            pack.Add("data/fonts/" + entry.path().filename().string(), Test::ReadFileBytes(entry.path().string()));
        const bool display = std::getenv("DISPLAY") != nullptr;
        // Mesa's software renderer as the game meets it: a rasterising thread per processor, a
        // double-buffered window. (With no threads, as the tests run it, it renders the whole
        // frame at every draw call.)
        setenv("LP_NUM_THREADS", std::to_string(std::thread::hardware_concurrency()).c_str(), 0);
        device = Test::CreateTestDevice(display ? irr::video::EDT_OPENGL : irr::video::EDT_NULL, width, height, true);
        if (!device) device = Test::CreateTestDevice(irr::video::EDT_NULL);
        application.resourcePack = &pack;
        application.videoDriver = driver = device->getVideoDriver();
        CSpriteBase::InitSharedQuad();
    }
    ~CTextBenchDevice() {
        if (IsOpenGL()) driver->endScene();
        CFontManager::Clear();
        application.videoDriver = nullptr;
        device->drop();
    }
    CTextBenchDevice(const CTextBenchDevice&) = delete;
    CTextBenchDevice& operator=(const CTextBenchDevice&) = delete;

    // Registers a sample font; standard output is the log's again afterwards.
    void LoadFont(const std::string& id, const std::string& file) {
        CFontManager::LoadFont(id, TPathTemplate("data/fonts").Join(file));
        std::cout.clear();
    }
    bool IsOpenGL() const { return driver->getDriverType() == irr::video::EDT_OPENGL; }
    // A page picture of the sample fonts as a texture; null when it is missing.
    irr::video::ITexture* FontPage(const std::string& file) {
        return driver->getTexture((std::string(VE_SAMPLE_FONTS_DIR) + "/" + file).c_str());
    }

    // One frame of the drawing, finished by the renderer.
    template <class TDraw>
    void Frame(TDraw draw) {
        driver->beginScene(false, false);
        Test::SetPixelTransforms(driver);
        draw();
        glFinish();
    }

    Test::MemoryResourcePack pack;
    Test::FakeApplication application;
    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
};

// The main of a text-drawing benchmark program: the device of that size with one sample font,
// the registered benchmarks, then the closing lines `close` prints from the reporter.
template <class TClose>
int RunTextBenchmarks(int* argc, char** argv, CTextBenchDevice*& device, uint32_t width, uint32_t height,
                      const std::string& fontId, const std::string& fontFile, TClose close) {
    Initialize(argc, argv);
    CTextBenchDevice made(width, height);
    device = &made;
    made.LoadFont(fontId, fontFile);
    CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    close(reporter);
    benchmark::Shutdown();
    device = nullptr;
    return 0;
}

}  // namespace VE::Bench
