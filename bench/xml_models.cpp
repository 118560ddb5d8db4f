// Loading a widgets file of 2,000 records into widget models, against pugixml parsing the
// same bytes alone. Target: the whole load within 2.5x of the bare parse. Also printed: the
// load against a hand-written loader of the same records with the same conversions (what
// the property lists cost), and the bare parse plus a walk over every attribute.
// Every side reads the file into a new buffer and frees everything each iteration, and the
// heap is kept steady: otherwise glibc hands large blocks back to the system and maps them
// again, and the figures depend on what ran before.

#include "generated/MWidget.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"
#include "xml/XmlReader.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidgets = 2000;
const char* const kPath = "data/locations/bench/scene/widgets.xml";

// Widgets as the model writes them: the always-written properties and an id on every
// record; clickable widgets with a script, click polygons, tags and text widgets on some.
std::string MakeWidgetsFile() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene>\n";
    char line[1024];
    for (int i = 0; i < kWidgets; ++i) {
        std::snprintf(line, sizeof line,
                      "  <Widget uid=\"%08x-1a2b-4c3d-8e4f-5a6b7c8d9e0f\" id=\"widget_%d\"%s xy=\"%d.5;%d\" "
                      "pivot=\"32;16\" size=\"64;32\" scale=\"1;1\" angle=\"%d\"%s%s blend=\"norm\" "
                      "tex_filter=\"auto\" rgba=\"255;255;255;%d\" img=\"%08x-0000-4000-8000-00000000abcd\" "
                      "rollimg=\"00000000-0000-0000-0000-000000000000\"%s%s/>\n",
                      0x10000000 + i, i, i % 7 == 0 ? " subclass=\"text\"" : "", i % 1024, i % 768,
                      i % 5 == 0 ? i % 360 : 0, i % 10 == 0 ? " area=\"0;0 64;0 64;32 0;32\"" : "",
                      i % 4 == 0 ? " cli=\"True\"" : "", i % 256, 0x20000000 + i,
                      i % 4 == 0 ? " cursor=\"hand\" s_click=\"scene.OnClick()\"" : "",
                      i % 10 == 0 ? " _tags=\"prop\"" : "");
        xml += line;
    }
    return xml + "</Scene>\n";
}

class Fixture {
public:
    Fixture() : bytes(MakeWidgetsFile()) {
        pack.Add(kPath, bytes);
        app.resourcePack = &pack;
    }

    std::string bytes;
    VE::Test::MemoryResourcePack pack;
    VE::Test::FakeApplication app;
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

// The file's bytes in a new buffer, as a read through the resource file system gives them.
std::unique_ptr<char[]> ReadBytes() {
    const std::string& bytes = GetFixture().bytes;
    std::unique_ptr<char[]> buffer(new char[bytes.size() + 1]);
    std::memcpy(buffer.get(), bytes.data(), bytes.size() + 1);
    return buffer;
}

// The fair floor: the bytes read into a new buffer and parsed in place, which is the least
// any load of the file must do.
void BM_PugixmlParseAlone(benchmark::State& state) {
    const size_t size = GetFixture().bytes.size();
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer = ReadBytes();
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer_inplace(buffer.get(), size, pugi::parse_default, pugi::encoding_utf8));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

// The floor plus a visit of every attribute of the records, converting nothing: the least
// any reader of the records must add to the parse.
void BM_ParseAndAttributeWalk(benchmark::State& state) {
    const size_t size = GetFixture().bytes.size();
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer = ReadBytes();
        pugi::xml_document doc;
        doc.load_buffer_inplace(buffer.get(), size, pugi::parse_default, pugi::encoding_utf8);
        unsigned sum = 0;
        for (pugi::xml_node element : doc.child("Scene").children("Widget"))
            for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
                sum += unsigned(a.name()[0]) + unsigned(a.value()[0]);
        benchmark::DoNotOptimize(sum);
    }
}

// The same records read by hand: each attribute's name told apart by its first letter and
// its text converted by the same conversions the model's kinds use, into the same models.
void LoadByHand(pugi::xml_node element, Generated::MWidget& w) {
    using namespace VE;
    auto is = [](const char* name, const char* key) { return std::strcmp(name + 1, key + 1) == 0; };
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* text = a.value();
        switch (name[0]) {
        case 'u': TextToGuidWords(text, w.uid); break;
        case 'x': w.xy = TextToVec2(text); break;
        case 'p': w.pivot = TextToVec2(text); break;
        case 'b': w.blend = std::strcmp(text, "norm") == 0 ? EBlendingMode::Normal : w.blend; break;
        case 't': w.tex_filter = std::strcmp(text, "auto") == 0 ? ETextureFilteringMode::Auto : w.tex_filter; break;
        case '_': ParseTags(text, w._tags); break;
        case 'i':
            if (is(name, "id")) w.id = text;
            else if (is(name, "img")) TextToGuidWords(text, w.img);
            break;
        case 's':
            if (is(name, "size")) w.size = TextToVec2(text);
            else if (is(name, "scale")) w.scale = TextToVec2(text);
            else if (is(name, "subclass")) w.subclass = text;
            else if (is(name, "s_click")) w.s_click = text;
            break;
        case 'a':
            if (is(name, "angle")) w.angle = DegreesTextToRadians(text);
            else if (is(name, "area")) ParsePoints(text, w.area);
            break;
        case 'c':
            if (is(name, "cli")) w.cli = StringToBool(text);
            else if (is(name, "cursor")) w.cursor = text;
            break;
        case 'r':
            if (is(name, "rgba")) w.rgba = TextToColor(text);
            else if (is(name, "rollimg")) TextToGuidWords(text, w.rollimg);
            break;
        }
    }
}

template <class TLoad>
void LoadWidgets(benchmark::State& state, TLoad load) {
    GetFixture();
    for (auto _ : state) {
        const VE::CXmlReader reader(kPath, "Scene");
        std::vector<Generated::MWidget> widgets;
        widgets.reserve(kWidgets);
        for (pugi::xml_node element : reader.GetRoot().children("Widget")) load(element, widgets.emplace_back());
        if (widgets.size() != size_t(kWidgets)) state.SkipWithError("widgets missing");
        benchmark::DoNotOptimize(widgets.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(GetFixture().bytes.size()));
}

void BM_LoadWidgetModels(benchmark::State& state) {
    LoadWidgets(state, [](pugi::xml_node element, Generated::MWidget& widget) { widget.Load(element); });
}

void BM_HandWrittenLoader(benchmark::State& state) { LoadWidgets(state, LoadByHand); }

BENCHMARK(BM_PugixmlParseAlone)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ParseAndAttributeWalk)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadWidgetModels)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HandWrittenLoader)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays in the heap: no block is handed back to the system and mapped again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    VE::Bench::Initialize(&argc, argv);
    GetFixture();
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("widgets file of %d records (%zu bytes):\n", kWidgets, GetFixture().bytes.size());
    reporter.PrintRatio("  load into models vs pugixml parse", "BM_LoadWidgetModels", "BM_PugixmlParseAlone", 2.5);
    reporter.PrintRatio("  load into models vs hand-written loader", "BM_LoadWidgetModels", "BM_HandWrittenLoader", 0);
    reporter.PrintRatio("  parse and attribute walk vs pugixml parse", "BM_ParseAndAttributeWalk",
                        "BM_PugixmlParseAlone", 0);
    benchmark::Shutdown();
    return 0;
}
