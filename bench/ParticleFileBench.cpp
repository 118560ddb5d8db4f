// Loading a particle-effect file of 50 groups, each with a renderer, a model, two emitters and
// their zones, two modifiers and two interpolators, against pugixml parsing the same text with
// the same options alone. Target: the load within 2.5x of the bare parse. Also printed: how
// far below the load the floor lies: the parse plus a walk over every attribute; the least
// loader, which walks, makes the data objects in their maps by name and copies the strings
// but converts nothing; and the conversions it leaves out, alone.
// The heap is kept steady: otherwise glibc hands large blocks back to the system and maps them
// again, and the figures depend on what ran before.

#include "generated/EnumNames.h"
#include "particles/SparkLoader.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kGroups = 50;
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wnorm_attribute;

std::string MakeFile() {
    std::string text = "<System><Preview window_size=\"1024;768\" camera_fov=\"60\"/>";
    for (int g = 0; g < kGroups; ++g) {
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

// The fair floor: the XML parse of the same text with the loader's parse options, which any
// reader of the file pays; what is left out is reading the values into the models.
void BM_PugixmlParse(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(g_file.data(), g_file.size(), kParseOptions, pugi::encoding_auto));
    }
}

// The floor plus a visit of every attribute of the elements, converting nothing: the least
// any reader of the values must add to the parse.
void BM_ParseAndAttributeWalk(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(g_file.data(), g_file.size(), kParseOptions, pugi::encoding_auto);
        unsigned sum = 0;
        const pugi::xml_node system = document.child("System");
        for (pugi::xml_node group : system.children())
            for (pugi::xml_node element : group.children())
                for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
                    sum += unsigned(a.name()[0]) + unsigned(a.value()[0]);
        benchmark::DoNotOptimize(sum);
    }
}

// An element's attributes walked: its one string besides the name (a renderer's texture)
// copied, the other texts' first characters read in place of their conversion.
void WalkAttributes(pugi::xml_node element, std::string* texture, unsigned& firstCharacters) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (texture && VE::SameShortText(a.name(), "texture")) *texture = a.value();
        else firstCharacters += uint8_t(a.value()[0]);
    }
}

// The object of an element's name in its kind's map, made when missing, its name copied and
// its other attributes walked.
template <class TData>
TData& MakeByName(pugi::xml_node element, QRT::TDataMap<TData>& map, unsigned& firstCharacters) {
    const char* name = element.first_attribute().value();  // the file writes the name first
    TData& data = map[name];
    data.name = name;
    WalkAttributes(element, nullptr, firstCharacters);
    return data;
}

// The least loader: the parse, the walk, the data objects made in their maps by name and the
// strings copied, which any loader of the file into named groups must do; nothing converted.
void BM_LeastLoader(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(g_file.data(), g_file.size(), kParseOptions, pugi::encoding_auto);
        QRT::TDataMap<QRT::CGroupData> groups;
        unsigned firstCharacters = 0;
        for (pugi::xml_node element : document.child("System").children("Group")) {
            QRT::CGroupData& group = MakeByName(element, groups, firstCharacters);
            for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
                // The kinds told apart by their first letters, enough for this file.
                const char* kind = child.name();
                switch (kind[0]) {
                case 'R': {
                    const char* name = child.first_attribute().value();
                    QRT::CRendererData& renderer = group.renderers[name];
                    renderer.name = name;
                    WalkAttributes(child, &renderer.texture, firstCharacters);
                    break;
                }
                case 'M':
                    if (kind[3] == 'e') MakeByName(child, group.models, firstCharacters);
                    else MakeByName(child, group.modifiers, firstCharacters);
                    break;
                case 'E': MakeByName(child, group.emitters, firstCharacters); break;
                case 'Z': MakeByName(child, group.zones, firstCharacters); break;
                case 'I': MakeByName(child, group.interpolators, firstCharacters); break;
                }
            }
        }
        benchmark::DoNotOptimize(firstCharacters);
        benchmark::DoNotOptimize(groups.size());
    }
}

// The value names of the file's enums, in their tables' order.
constexpr const char* kBlendings[] = {"none", "add", "alpha"};
constexpr const char* kEmitterTypes[] = {"normal", "random", "spheric", "static", "straight"};
constexpr const char* kZoneTypes[] = {"aabox", "line", "plane", "point", "ring", "sphere"};
constexpr const char* kModifierTypes[] = {"collision", "destroyer", "linearForce", "group",
                                          "obstacle",  "pointMass", "rotator",     "vortex"};
constexpr const char* kParameters[] = {"error-bad-param", "red",   "green",        "blue",          "alpha",   "size",
                                       "mass",            "angle", "textureIndex", "rotationSpeed", "custom0", "custom1",
                                       "custom2",         "age",   "param",        "vel"};
constexpr const char* kDataSources[] = {"points", "sine", "polynomial"};
constexpr VE::TEnumNames kEnumTables[] = {{"b", kBlendings},      {"e", kEmitterTypes}, {"z", kZoneTypes},
                                          {"m", kModifierTypes}, {"p", kParameters},   {"d", kDataSources}};

enum class EConversion { Int, Bool, Float, Vec2, Vec3, IntPair, FloatList, PointList, Enum };

struct TConversionOf {
    const char* attribute;
    EConversion conversion;
    const VE::TEnumNames* names;
};

// The conversion each converted attribute of the file takes.
const TConversionOf kConversions[] = {
    {"capacity", EConversion::Int, nullptr},          {"gravity", EConversion::Vec3, nullptr},
    {"enableSorting", EConversion::Bool, nullptr},    {"blending", EConversion::Enum, &kEnumTables[0]},
    {"alphaTest", EConversion::Bool, nullptr},        {"scale", EConversion::Vec2, nullptr},
    {"enableFlag", EConversion::Int, nullptr},        {"randomFlag", EConversion::Int, nullptr},
    {"interpolatedFlag", EConversion::Int, nullptr},  {"lifeTimeMinMax", EConversion::Vec2, nullptr},
    {"param_Red", EConversion::FloatList, nullptr},   {"param_Green", EConversion::FloatList, nullptr},
    {"param_Blue", EConversion::FloatList, nullptr},  {"param_Size", EConversion::FloatList, nullptr},
    {"emitterType", EConversion::Enum, &kEnumTables[1]}, {"direction", EConversion::Vec3, nullptr},
    {"sphericAngles", EConversion::Vec2, nullptr},    {"force", EConversion::Vec2, nullptr},
    {"flow", EConversion::Float, nullptr},            {"tank", EConversion::Int, nullptr},
    {"zonetype", EConversion::Enum, &kEnumTables[2]}, {"position", EConversion::Vec3, nullptr},
    {"sphere_Radius", EConversion::Float, nullptr},   {"line_Bound1", EConversion::Vec3, nullptr},
    {"line_Bound2", EConversion::Vec3, nullptr},      {"type", EConversion::Enum, &kEnumTables[3]},
    {"pointMass_Position", EConversion::Vec3, nullptr}, {"pointMass_Mass", EConversion::Float, nullptr},
    {"vortex_Direction", EConversion::Vec3, nullptr}, {"vortex_EyeRadius", EConversion::Float, nullptr},
    {"aabox_Dimension", EConversion::Vec3, nullptr},  {"attachedTo", EConversion::Enum, &kEnumTables[4]},
    {"graph", EConversion::PointList, nullptr},       {"dataSource", EConversion::Enum, &kEnumTables[5]},
    {"sin_Period", EConversion::Float, nullptr},      {"sin_Amplitude", EConversion::Vec2, nullptr},
    {"sin_NbSamples", EConversion::Int, nullptr},     {"window_size", EConversion::IntPair, nullptr},
    {"camera_fov", EConversion::Float, nullptr},
};

// A converted attribute's text with the place its value goes.
struct TConverted {
    const TConversionOf* how;
    const char* text;
    std::vector<float> floats;
    VE::TPointList points;
};

// The loader's conversions alone, on the file's texts found beforehand, into places made
// beforehand: what the least loader leaves out.
void BM_ConversionsAlone(benchmark::State& state) {
    pugi::xml_document document;
    document.load_buffer(g_file.data(), g_file.size(), kParseOptions, pugi::encoding_auto);
    std::vector<TConverted> texts;
    const auto collect = [&](pugi::xml_node element) {
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            for (const TConversionOf& how : kConversions)
                if (std::strcmp(how.attribute, a.name()) == 0) texts.push_back({&how, a.value(), {}, {}});
    };
    for (pugi::xml_node element : document.child("System").children()) {
        collect(element);
        for (pugi::xml_node child : element.children()) collect(child);
    }
    for (auto _ : state) {
        float sum = 0;
        for (TConverted& converted : texts) {
            const char* text = converted.text;
            const VE::TReadSite site{{}, converted.how->attribute};
            switch (converted.how->conversion) {
            case EConversion::Int: {
                int32_t value;
                VE::Kind::Int::Read(text, 0, value, site);
                sum += float(value);
                break;
            }
            case EConversion::Bool: {
                bool value;
                VE::Kind::Bool::Read(text, false, value, site);
                sum += float(value);
                break;
            }
            case EConversion::Float: {
                float value;
                QRT::Kind::Float::Read(text, 0, value, site);
                sum += value;
                break;
            }
            case EConversion::Vec2: {
                irr::core::vector2df value;
                QRT::Kind::Vec2::Read(text, value, value, site);
                sum += value.X;
                break;
            }
            case EConversion::Vec3: {
                irr::core::vector3df value;
                QRT::Kind::Vec3::Read(text, value, value, site);
                sum += value.X;
                break;
            }
            case EConversion::IntPair: {
                VE::TIntPair value;
                QRT::Kind::IntPair::Read(text, value, value, site);
                sum += float(value.Width);
                break;
            }
            case EConversion::FloatList:
                QRT::Kind::FloatList::Read(text, converted.floats, converted.floats, site);
                sum += float(converted.floats.size());
                break;
            case EConversion::PointList:
                QRT::Kind::PointList::Read(text, converted.points, converted.points, site);
                sum += float(converted.points.size());
                break;
            case EConversion::Enum:
                sum += float(converted.how->names->Find(text));
                break;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ParseAndAttributeWalk)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ParticleFileLoad)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LeastLoader)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ConversionsAlone)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays in the heap: no block is handed back to the system and mapped again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("particle file of %d groups (%zu bytes):\n", kGroups, g_file.size());
    reporter.PrintRatio("  load vs pugixml parse", "BM_ParticleFileLoad", "BM_PugixmlParse", 2.5);
    reporter.PrintRatio("  parse and attribute walk vs pugixml parse", "BM_ParseAndAttributeWalk", "BM_PugixmlParse",
                        0);
    reporter.PrintRatio("  least loader (objects in their maps, strings copied, nothing converted) vs pugixml parse",
                        "BM_LeastLoader", "BM_PugixmlParse", 0);
    reporter.PrintRatio("  the conversions alone vs pugixml parse", "BM_ConversionsAlone", "BM_PugixmlParse", 0);
    reporter.PrintRatio("  load vs least loader", "BM_ParticleFileLoad", "BM_LeastLoader", 0);
    benchmark::Shutdown();
    return 0;
}
