// Loading a widgets file of 2,000 records into widget models, against pugixml parsing the
// same bytes alone. Target: the whole load within 2.5x of the bare parse. Also printed: the
// load against a hand-written loader of the same records with the same conversions (what
// the property lists cost), and how far below the load the floor lies: the bare parse plus a
// walk over every attribute; the least loader, which walks, makes the models and copies the
// strings but converts nothing; and the conversions it leaves out, alone.
// Every loading side reads the file into a new buffer and frees everything each iteration, and the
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

// What a hand-written reading of one attribute does: all of it, or one of its two parts (the
// strings it copies, the texts it converts).
enum class EHandPart { All, Strings, Conversions };

// One attribute of the records read by hand: its name told apart by its first two letters
// (enough for these records, so less than any loader of other files can do) and its text
// converted by the same conversions the model's kinds use, into the same model. A part left
// out only reads its text's first character.
template <EHandPart kPart>
void ReadByHand(const char* name, const char* text, Generated::MWidget& w, unsigned& firstCharacters) {
    using namespace VE;
    auto is = [](const char* name, const char* key) { return name[1] == key[1]; };
    const auto copy = [&](std::string& member) {
        if constexpr (kPart != EHandPart::Conversions) member = text;
        else firstCharacters += uint8_t(text[0]);
    };
    const auto convert = [&](auto conversion) {
        if constexpr (kPart != EHandPart::Strings) conversion();
        else firstCharacters += uint8_t(text[0]);
    };
    switch (name[0]) {
    case 'u': convert([&] { TextToGuidWords(text, w.uid); }); break;
    case 'x': convert([&] { w.xy = TextToVec2(text); }); break;
    case 'p': convert([&] { w.pivot = TextToVec2(text); }); break;
    case 'b': convert([&] { w.blend = std::strcmp(text, "norm") == 0 ? EBlendingMode::Normal : w.blend; }); break;
    case 't':
        convert([&] { w.tex_filter = std::strcmp(text, "auto") == 0 ? ETextureFilteringMode::Auto : w.tex_filter; });
        break;
    case '_': convert([&] { ParseTags(text, w._tags); }); break;
    case 'i':
        if (is(name, "id")) copy(w.id);
        else if (is(name, "img")) convert([&] { TextToGuidWords(text, w.img); });
        break;
    case 's':
        if (is(name, "size")) convert([&] { w.size = TextToVec2(text); });
        else if (is(name, "scale")) convert([&] { w.scale = TextToVec2(text); });
        else if (is(name, "subclass")) copy(w.subclass);
        else if (is(name, "s_click")) copy(w.s_click);
        break;
    case 'a':
        if (is(name, "angle")) convert([&] { w.angle = DegreesTextToRadians(text); });
        else if (is(name, "area")) convert([&] { ParsePoints(text, w.area); });
        break;
    case 'c':
        if (is(name, "cli")) convert([&] { w.cli = StringToBool(text); });
        else if (is(name, "cursor")) copy(w.cursor);
        break;
    case 'r':
        if (is(name, "rgba")) convert([&] { w.rgba = TextToColor(text); });
        else if (is(name, "rollimg")) convert([&] { TextToGuidWords(text, w.rollimg); });
        break;
    }
}

// A record read by hand. Its strings alone make the least loader: the walk, the models and
// the strings any loader of these records must make.
template <EHandPart kPart>
void LoadByHand(pugi::xml_node element, Generated::MWidget& w) {
    unsigned firstCharacters = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        ReadByHand<kPart>(a.name(), a.value(), w, firstCharacters);
    benchmark::DoNotOptimize(firstCharacters);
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

void BM_HandWrittenLoader(benchmark::State& state) { LoadWidgets(state, LoadByHand<EHandPart::All>); }
void BM_LeastLoader(benchmark::State& state) { LoadWidgets(state, LoadByHand<EHandPart::Strings>); }

// The hand-written conversions alone, on the records' texts found beforehand, into models
// made beforehand: what the least loader leaves out.
void BM_ConversionsAlone(benchmark::State& state) {
    std::unique_ptr<char[]> buffer = ReadBytes();
    pugi::xml_document doc;
    doc.load_buffer_inplace(buffer.get(), GetFixture().bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    std::vector<std::vector<std::pair<const char*, const char*>>> records;
    for (pugi::xml_node element : doc.child("Scene").children("Widget")) {
        auto& texts = records.emplace_back();
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            texts.emplace_back(a.name(), a.value());
    }
    std::vector<Generated::MWidget> widgets(records.size());
    for (auto _ : state) {
        unsigned firstCharacters = 0;
        for (size_t i = 0; i < records.size(); ++i)
            for (const auto& [name, text] : records[i])
                ReadByHand<EHandPart::Conversions>(name, text, widgets[i], firstCharacters);
        benchmark::DoNotOptimize(firstCharacters);
        benchmark::DoNotOptimize(widgets.data());
    }
}

BENCHMARK(BM_PugixmlParseAlone)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ParseAndAttributeWalk)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadWidgetModels)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HandWrittenLoader)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LeastLoader)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ConversionsAlone)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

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
    reporter.PrintRatio("  least loader (the hand-written one converting nothing) vs pugixml parse", "BM_LeastLoader",
                        "BM_PugixmlParseAlone", 0);
    reporter.PrintRatio("  the hand-written conversions alone vs pugixml parse", "BM_ConversionsAlone",
                        "BM_PugixmlParseAlone", 0);
    benchmark::Shutdown();
    return 0;
}
