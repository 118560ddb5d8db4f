#pragma once
// The one image loader: every picture the game shows comes from _LoadImage.
// Files of a picture: name + ".dds" (DXT1 to DXT5), name + ".png", or the JPEG pair
// name + ".j" (colour) with an optional name + ".aj" (alpha as a grey picture).
//
// Ownership: a returned image carries one reference for the caller, who drops it. A null
// result means no image; the reason is in the application log. Nothing here throws.

#include "core/PathTemplate.h"

namespace irr::video {
class IImage;
class IVideoDriver;
}  // namespace irr::video

namespace VE {

// Reads and decodes a file; by its extension ".dds" or ".png", else the first of name + ".dds",
// name + ".png" and the JPEG pair that exists. Does I/O and allocates the image.
irr::video::IImage* _LoadImage(const TPathTemplate& path);
// Whether _LoadImage finds a file to read for the path (whether it decodes is another
// matter). Nothing is logged. Does I/O.
bool PictureFileExists(const TPathTemplate& path);
// Reads one existing file whole and decodes it; a file that does not decode is told once for
// the run. Does I/O and allocates.
irr::video::IImage* OpenImageFile(const TPathTemplate& path);
// The JPEG pair of a path without extension. Does I/O and allocates.
irr::video::IImage* LoadJpegPairImage(const TPathTemplate& path);

namespace Internal {
// A new ECF_A8R8G8B8 image of the colour picture with the alpha picture's second byte of
// each pixel as alpha. Null when the alpha picture does not fit the colour picture (another
// size, or too few bytes per pixel in either).
irr::video::IImage* CombineColourAndAlpha(irr::video::IVideoDriver* driver, irr::video::IImage* colour,
                                          irr::video::IImage* alpha);
}  // namespace Internal

}  // namespace VE
