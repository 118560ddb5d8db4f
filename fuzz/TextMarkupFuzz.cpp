// Fuzzes the colour markup, the word wrap and the UTF-8 walk of the text printers. The first
// byte chooses style, alignment, scale and wrap width; the rest is the text.

#include "resources/FontManager.h"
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

const char kFontDef[] =
    "info size=20\ncommon scaleW=64 scaleH=64\n"
    "char id=32 x=0 y=0 width=0 height=0 xadvance=5\n"
    "char id=63 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10\n"
    "char id=97 x=10 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10\n"
    "char id=8364 x=20 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=12\n"
    "char id=91 x=30 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=-40\n"
    "kerning first=97 second=97 amount=-2\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.setstate(std::ios::failbit);  // the log goes to standard output before it has files
    std::cerr.setstate(std::ios::failbit);
    g_fakeApplication = new VE::Test::FakeApplication;
    g_fakeApplication->resourcePack = &g_pack;
    g_pack.Add("data/fonts/fuzz.fnt", kFontDef);
    VE::CFontManager::LoadFont("fuzz", "data/fonts/fuzz.fnt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    VE::CWordWrapTextPrinter printer((choice & 0x80) ? "fuzz" : "missing");
    printer.SetStyle(int32_t(choice & 3) - 1);
    printer.alignment = int32_t((choice >> 2) & 3);
    printer.textScale = (choice & 0x10) ? 0.5f : 1.0f;
    printer.SetMaxWidth(float(choice & 0x60));
    printer.SetText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    printer.GetWidth();
    printer.GetHeight();
    printer.DrawShadowed(3.0f, 4.0f, 1.25f);
    VE::COneLineTextPrinter oneLine("fuzz");
    oneLine.styleIndex = int32_t(choice) - 128;  // set directly, far out of range
    oneLine.SetText(printer.GetText());
    oneLine.Draw(0.0f, 0.0f);
    return 0;
}
