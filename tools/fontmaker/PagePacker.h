#pragma once
// Places glyph rectangles on pages of a fixed size, shelf by shelf, tallest glyphs first.

#include <cstdint>
#include <vector>

namespace VE::FontMaker {

struct TPlacement {
    int32_t page = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct TPacking {
    std::vector<TPlacement> placements;  // one per requested size, same order
    int32_t pageCount = 0;
};

struct TSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Every rectangle keeps `spacing` free pixels to its right and below, and to the page's
// top and left edges. Empty rectangles go to (0, 0) of page 0 and take no room. Throws
// std::runtime_error when a rectangle is larger than a page.
TPacking PackRectangles(const std::vector<TSize>& sizes, TSize page, int32_t spacing);

}  // namespace VE::FontMaker
