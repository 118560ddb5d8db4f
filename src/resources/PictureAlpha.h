#pragma once
// Whether blending a picture at full opacity draws the same pixels as the alpha test that
// opaque widgets are drawn with. The test keeps texels whose alpha is above 2 of 255, blends
// them by their alpha and ignores the vertex alpha; blending at a vertex alpha of 255 weighs
// every texel by its alpha and leaves the screen as it was where the alpha is 0. The two
// agree wherever the sampled alpha is 0 or above 2, so opaque and translucent widgets of
// such pictures can share one material.

#include <irrlicht.h>

#include <cstdint>

namespace VE {

enum class EPictureAlpha : uint8_t {
    Unknown,          // not looked at, or in a format not read here: only the alpha test
    AboveTest,        // every texel above the test's reference: alike, filtered or not
    ZeroOrAboveTest,  // texels of 0 as well: alike unfiltered (a filtered edge samples between)
};

// Reads every pixel of the image once.
EPictureAlpha ClassifyPictureAlpha(irr::video::IImage& image);

inline bool BlendsLikeAlphaTest(EPictureAlpha alpha, bool filtered) {
    return alpha == EPictureAlpha::AboveTest || (alpha == EPictureAlpha::ZeroOrAboveTest && !filtered);
}

}  // namespace VE
