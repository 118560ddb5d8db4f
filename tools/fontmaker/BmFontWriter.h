#pragma once
// Writes a rendered font as a BMFont text definition (".fnt") and its PNG pages.

#include "GlyphRasterizer.h"
#include "PagePacker.h"

#include <string>

namespace VE::FontMaker {

// The definition goes to `fntPath`; page i to the same folder as <stem>_<i>.png, each a
// 32-bit picture of white glyphs whose alpha is their coverage. Does file I/O; throws
// std::runtime_error naming the file that cannot be written.
void WriteBmFont(const TRasterFont& font, const TPacking& packing, TSize page, int32_t spacing,
                 const std::string& fntPath);

}  // namespace VE::FontMaker
