// Loading a particle-effect file of 50 groups, each with a renderer, a model, two emitters and
// their zones, two modifiers and two interpolators, against pugixml parsing the same text with
// the same options alone. Prints the times and their ratio (target: at most 2.5).

#include "particles/SparkLoader.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

std::string MakeFile() {
    std::string text = "<System><Preview window_size=\"1024;768\" camera_fov=\"60\"/>";
    for (int g = 0; g < 50; ++g) {
        const std::string n = std::to_string(g);
        text += "<Group name=\"group" + n + "\" capacity=\"500\" gravity=\"0;9.8;0\" enableSorting=\"True\">"
                "<Renderer name=\"r\" texture=\"glow.png\" blending=\"add\" alphaTest=\"False\" scale=\"8;8\"/>"
                "<Model name=\"m\" enableFlag=\"31\" randomFlag=\"16\" interpolatedFlag=\"8\" lifeTimeMinMax=\"1;2\" "
                "param_Red=\"0.5 1\" param_Green=\"1\" param_Blue=\"0.2 0.4 0.6 0.8\" param_Size=\"2 4\"/>"
                "<Emitter name=\"a\" emitterType=\"spheric\" direction=\"0;-1;0\" sphericAngles=\"0;1.5\" "
                "force=\"20;40\" flow=\"100\" tank=\"-1\"/>"
                "<Zone name=\"a\" zonetype=\"sphere\" position=\"0;0;0\" sphere_Radius=\"12\"/>"
                "<Emitter name=\"b\" emitterType=\"straight\" direction=\"1;0;0\" force=\"5;10\" flow=\"20\"/>"
                "<Zone name=\"b\" zonetype=\"line\" line_Bound1=\"-50;0;0\" line_Bound2=\"50;0;0\"/>"
                "<Modifier name=\"p\" type=\"pointMass\" pointMass_Position=\"0;-50;0\" pointMass_Mass=\"30\"/>"
                "<Zone name=\"p\" zonetype=\"point\"/>"
                "<Modifier name=\"v\" type=\"vortex\" vortex_Direction=\"0;0;1\" vortex_EyeRadius=\"3\"/>"
                "<Zone name=\"v\" zonetype=\"aabox\" aabox_Dimension=\"300;300;300\"/>"
                "<Interpolator name=\"fade\" attachedTo=\"alpha\" graph=\"0;0 0.2;1 0.8;1 1;0\"/>"
                "<Interpolator name=\"pulse\" attachedTo=\"size\" dataSource=\"sine\" sin_Period=\"0.5\" "
                "sin_Amplitude=\"1;2\" sin_NbSamples=\"16\"/>"
                "</Group>";
    }
    return text + "</System>";
}

const std::string g_file = MakeFile();

void BM_ParticleFileLoad(benchmark::State& state) {
    for (auto _ : state) {
        QRT::CSparkLoader loader(g_file);
        benchmark::DoNotOptimize(loader.GetGroups().size());
    }
}
BENCHMARK(BM_ParticleFileLoad)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The fair floor: the XML parse of the same text with the loader's parse options, which any
// reader of the file pays; what is left out is reading the values into the models.
void BM_PugixmlParse(benchmark::State& state) {
    constexpr unsigned kOptions =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wnorm_attribute;
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(g_file.data(), g_file.size(), kOptions, pugi::encoding_auto));
    }
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("particle file of 50 groups loaded vs parsed by pugixml alone", "BM_ParticleFileLoad",
                        "BM_PugixmlParse", 2.5);
    return 0;
}
