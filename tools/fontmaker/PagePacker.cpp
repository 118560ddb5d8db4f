/*
 * Packs rectangles into rows: the tallest go first, each row fills from left to right, and a full
 * page is followed by a new one. Positions are stored under the original index, so sorting does
 * not disturb the caller's order.
 */
#include "PagePacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace VE::FontMaker {

TPacking PackRectangles(const std::vector<TSize>& sizes, TSize page, int32_t spacing) {
    TPacking packing;
    packing.placements.resize(sizes.size());

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });

    int32_t penX = spacing, shelfY = spacing, shelfHeight = 0;
    for (size_t index : order) {
        const TSize size = sizes[index];
        if (size.width <= 0 || size.height <= 0) continue;
        if (size.width + 2 * spacing > page.width || size.height + 2 * spacing > page.height)
            throw std::runtime_error("a glyph of " + std::to_string(size.width) + " x " +
                                     std::to_string(size.height) + " does not fit on a page");
        if (packing.pageCount == 0) packing.pageCount = 1;
        // With page width 64, spacing 1 and rectangles 30 wide, x is 1, then 32; the third would
        // need 63 + 30 + 1 = 94 and starts a shelf.
        if (penX + size.width + spacing > page.width) {  // next shelf
            penX = spacing;
            shelfY += shelfHeight + spacing;
            shelfHeight = 0;
        }
        // Tested after the shelf change, because the new shelf may itself run off the bottom.
        if (shelfY + size.height + spacing > page.height) {  // next page
            ++packing.pageCount;
            penX = spacing;
            shelfY = spacing;
            shelfHeight = 0;
        }
        packing.placements[index] = {packing.pageCount - 1, penX, shelfY};
        penX += size.width + spacing;
        shelfHeight = std::max(shelfHeight, size.height);
    }
    // Without any visible rectangle there is still one page, which the default placements refer
    // to.
    packing.pageCount = std::max(packing.pageCount, 1);
    return packing;
}

}  // namespace VE::FontMaker
