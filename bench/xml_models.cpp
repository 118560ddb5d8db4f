// Loading a widgets file of 2,000 records into widget models, against pugixml parsing the
// same bytes alone. Target: the whole load within 2x of the bare parse.

#include "generated/MWidget.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"
#include "xml/XmlReader.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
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

// The bare parse: the bytes copied into a buffer kept across runs, then parsed in place,
// which is the least any load of the file must do.
void BM_PugixmlParseAlone(benchmark::State& state) {
    const std::string& bytes = GetFixture().bytes;
    std::vector<char> buffer(bytes.size() + 1);
    for (auto _ : state) {
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        pugi::xml_document doc;
        benchmark::DoNotOptimize(
            doc.load_buffer_inplace(buffer.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Only visiting every attribute of the parsed records, without converting anything: the
// least any reader of the document's records must add to the parse.
void BM_AttributeWalkAlone(benchmark::State& state) {
    const std::string& bytes = GetFixture().bytes;
    pugi::xml_document doc;
    doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    for (auto _ : state) {
        unsigned sum = 0;
        for (pugi::xml_node element : doc.child("Scene").children("Widget"))
            for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
                sum += unsigned(a.name()[0]) + unsigned(a.value()[0]);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_LoadWidgetModels(benchmark::State& state) {
    GetFixture();
    for (auto _ : state) {
        const VE::CXmlReader reader(kPath, "Scene");
        std::vector<Generated::MWidget> widgets;
        widgets.reserve(kWidgets);
        for (pugi::xml_node element : reader.GetRoot().children("Widget")) {
            widgets.emplace_back();
            widgets.back().Load(element);
        }
        if (widgets.size() != size_t(kWidgets)) state.SkipWithError("widgets missing");
        benchmark::DoNotOptimize(widgets.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(GetFixture().bytes.size()));
}

BENCHMARK(BM_PugixmlParseAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttributeWalkAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWidgetModels)->Unit(benchmark::kMillisecond);

// Prints the usual table, then both figures and their ratio.
class RatioReporter : public VE::Bench::CTimeReporter {
public:
    void Finalize() override {
        CTimeReporter::Finalize();
        const double parse = RealTime("BM_PugixmlParseAlone");
        const double walk = RealTime("BM_AttributeWalkAlone");
        const double load = RealTime("BM_LoadWidgetModels");
        if (parse > 0 && load > 0)
            std::printf("widgets file of %d records (%zu bytes): pugixml parse %.3f ms, load into models %.3f ms, "
                        "ratio %.2f (target <= 2.00); parse plus a bare walk over the attributes %.3f ms, "
                        "ratio %.2f\n",
                        kWidgets, GetFixture().bytes.size(), parse, load, load / parse, parse + walk,
                        (parse + walk) / parse);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
