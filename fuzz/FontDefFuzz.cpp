// Fuzzes the ".fnt" reader and the UTF-8 walk of measuring and drawing over the glyphs read.

#include "resources/BitmapFont.h"
#include "resources/TextPrinters.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

namespace {

VE::Test::MemoryResourcePack g_pack;
VE::Test::FakeApplication* g_fakeApplication = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.setstate(std::ios::failbit);  // the log goes to standard output before it has files
    std::cerr.setstate(std::ios::failbit);
    g_fakeApplication = new VE::Test::FakeApplication;
    g_fakeApplication->resourcePack = &g_pack;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    VE::CBitmapFont font("$fuzz");
    try {
        font.ParseFontDef(text);
    } catch (const VE::XFontLoadingError&) {
    }
    VE::COneLineTextPrinter printer("");
    font.MeasureText(text, printer);
    font.DrawText(0.0f, 0.0f, text, 0xFFFFFFFF, printer);
    return 0;
}
