// fontmaker: rasterises a TrueType font with FreeType into the BMFont text format that
// the engine's bitmap fonts read (".fnt" with kerning pairs, PNG pages).
//
//   fontmaker --font FILE.ttf --size PIXELS --out FOLDER/NAME.fnt
//                [--chars 32-126,160-255,0x20AC] [--page 512x512] [--spacing 1] [--line-pitch PIXELS]
//
// The engine moves a text down by the font's size from one line to the next: "--line-pitch"
// writes that size larger than the glyphs are drawn, for lines further apart.

#include "BmFontWriter.h"
#include "GlyphRasterizer.h"
#include "PagePacker.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace VE::FontMaker;

const char* const kUsage =
    "usage: fontmaker --font FILE.ttf --size PIXELS --out FOLDER/NAME.fnt "
    "[--chars RANGES] [--page WxH] [--spacing N] [--line-pitch PIXELS]\n"
    "  RANGES: comma-separated codes or ranges, decimal or 0x hex (default 32-126)\n";

// Base 0 lets the prefix choose: "0x20" is 32, and a leading zero means octal, so "010" is 8.
// Trailing characters, as in "12px", are refused. The upper limit is the highest Unicode code
// point, and it applies to sizes and spacing too.
int32_t ParseNumber(const std::string& text) {
    size_t used = 0;
    const long value = std::stol(text, &used, 0);
    if (used != text.size() || value < 0 || value > 0x10FFFF) throw std::invalid_argument(text);
    return int32_t(value);
}

// Ranges include both ends, and the given order and duplicates are kept: "65-67,0x20" gives 65,
// 66, 67, 32. An empty item, also one after a trailing comma, throws in ParseNumber.
std::vector<int32_t> ParseCodes(const std::string& ranges) {
    std::vector<int32_t> codes;
    size_t start = 0;
    while (start <= ranges.size()) {
        size_t comma = ranges.find(',', start);
        if (comma == std::string::npos) comma = ranges.size();
        const std::string item = ranges.substr(start, comma - start);
        const size_t dash = item.find('-');
        const int32_t first = ParseNumber(item.substr(0, dash));
        const int32_t last = dash == std::string::npos ? first : ParseNumber(item.substr(dash + 1));
        if (last < first) throw std::invalid_argument(item);
        for (int32_t code = first; code <= last; ++code) codes.push_back(code);
        start = comma + 1;
    }
    return codes;
}

// Splits at the first 'x', so a width in hex is cut inside its own prefix and refused.
TSize ParsePage(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) throw std::invalid_argument(text);
    return {ParseNumber(text.substr(0, x)), ParseNumber(text.substr(x + 1))};
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options{{"--chars", "32-126"}, {"--page", "512x512"}, {"--spacing", "1"}};
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Options come as name and value pairs, so a word without dashes or a last name without a
        // value ends in the usage text. A repeated option keeps its last value.
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) {
            std::cerr << kUsage;
            return 1;
        }
        options[name] = argv[++i];
    }
    if (!options.count("--font") || !options.count("--size") || !options.count("--out")) {
        std::cerr << kUsage;
        return 1;
    }
    try {
        const int32_t size = ParseNumber(options["--size"]);
        const TSize page = ParsePage(options["--page"]);
        const int32_t spacing = ParseNumber(options["--spacing"]);
        const int32_t pitch = options.count("--line-pitch") ? ParseNumber(options["--line-pitch"]) : size;
        // ParseNumber lets 0 through, which is fine for the spacing but not for these.
        if (size <= 0 || pitch <= 0 || page.width <= 0 || page.height <= 0)
            throw std::invalid_argument("sizes must be positive");

        TRasterFont font = RasterizeFont(options["--font"], size, ParseCodes(options["--chars"]));
        // Changes just the size written to the definition; the glyphs, lineHeight and base still
        // come from the size they were rendered at.
        font.size = pitch;
        // Stops before packing, which would turn an empty list into one blank page.
        if (font.glyphs.empty()) throw std::runtime_error("the font has none of the requested characters");
        std::vector<TSize> sizes;
        // Same order as the glyphs, because WriteBmFont takes placement g for glyph g.
        for (const TRasterGlyph& glyph : font.glyphs) sizes.push_back({glyph.width, glyph.height});
        const TPacking packing = PackRectangles(sizes, page, spacing);
        WriteBmFont(font, packing, page, spacing, options["--out"]);
        std::cout << options["--out"] << ": " << font.glyphs.size() << " glyphs, " << font.kerning.size()
                  << " kerning pairs, " << packing.pageCount << " page(s)\n";
    } catch (const std::invalid_argument& error) {
        // This handler has to come before the one for std::exception, its base class. A number too
        // large for long arrives there instead, as std::out_of_range, and is reported without the
        // usage text.
        std::cerr << "fontmaker: bad argument " << error.what() << '\n' << kUsage;
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "fontmaker: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
