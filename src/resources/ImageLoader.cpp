/*
 * Turns a picture's path into a decoded image, or into null and a log entry. _LoadImage picks the
 * file by its extension or by what the resource pack holds. OpenImageFile reads, checks and
 * decodes one file; LoadJpegPairImage calls it for the colour and the alpha part and has
 * CombineColourAndAlpha merge them. References are counted by hand, so each step drops the streams
 * and images it obtained and does not return.
 */
#include "resources/ImageLoader.h"

#include "interfaces/Services.h"
#include "core/AuthorNotices.h"
#include "core/LogWriter.h"
#include "core/TextAffixes.h"
#include "engine_ext/ImageCodecs.h"
#include "engine_ext/ImageHeaderCheck.h"
#include "resources/CIrrcompatibleMemoryStream.h"
#include "interfaces/IResourcePack.h"

#include <irrlicht.h>

#include <optional>

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

bool ResourceExists(const TPathTemplate& path) {
    IResourcePack* pack = GetResourcePack();
    return pack && pack->FileExists(path);
}

bool NamesItsFile(const std::string& text) { return EndsWith(text, ".dds") || EndsWith(text, ".png"); }

// For a path without extension, the first of name + ".dds" and name + ".png" that exists; none
// leaves the JPEG pair.
std::optional<TPathTemplate> FindSingleFile(const std::string& text) {
    // The order is the precedence: with both files present, the ".dds" one is taken.
    for (const char* extension : {".dds", ".png"})
        if (TPathTemplate file(text + extension); ResourceExists(file)) return file;
    return std::nullopt;
}

}  // namespace

IImage* _LoadImage(const TPathTemplate& path) {
    const std::string& text = path.GetString();
    if (NamesItsFile(text)) return OpenImageFile(path);
    if (const std::optional<TPathTemplate> file = FindSingleFile(text)) return OpenImageFile(*file);
    return LoadJpegPairImage(path);
}

bool PictureFileExists(const TPathTemplate& path) {
    const std::string& text = path.GetString();
    if (NamesItsFile(text)) return ResourceExists(path);
    // Follows the choices of _LoadImage and must change with them. An ".aj" file alone does not
    // count, since the pair cannot load without its colour part.
    return FindSingleFile(text) || ResourceExists(TPathTemplate(text + ".j"));
}

IImage* OpenImageFile(const TPathTemplate& path) {
    IVideoDriver* driver = GetVideoDriver();
    io::IReadFile* stream = driver ? OpenResourceStream(path) : nullptr;
    if (!stream) {
        GetAppLog().BeginError() << "_LoadImage: Can't open: " << path.GetString();
        return nullptr;
    }
    // The decoders allocate what a header claims: claims the bytes cannot back stop here.
    auto* memory = dynamic_cast<Internal::CIrrcompatibleMemoryStream*>(stream);
    // An empty text lets decoding go ahead, which is also the result for a stream of another type
    // or without data. The check reads the stream's own bytes, so it has to come before drop().
    const std::string problem =
        memory && memory->Data() ? CheckImageHeader(memory->Data().get(), memory->Size()) : std::string();
    IImage* image = problem.empty() ? CImageCodecs(driver).Decode(stream) : nullptr;
    stream->drop();
    // The file stays as it is for the run: told at its first load, not at every one.
    if (!problem.empty())
        SayErrorOnce("_LoadImage: " + problem + ": " + path.GetString());
    else if (!image)
        SayErrorOnce("Font texture page found but not loaded: " + path.GetString());
    return image;
}

IImage* LoadJpegPairImage(const TPathTemplate& path) {
    const TPathTemplate colourPath(path.GetString() + ".j");
    if (!ResourceExists(colourPath)) {
        GetAppLog().BeginError() << "_LoadImage: PNG and JPG versions not found: " << path.GetString();
        return nullptr;
    }
    IImage* colour = OpenImageFile(colourPath);
    if (!colour) return nullptr;
    const TPathTemplate alphaPath(path.GetString() + ".aj");
    IImage* alpha = ResourceExists(alphaPath) ? OpenImageFile(alphaPath) : nullptr;
    // A missing or undecodable alpha part is no failure: the colour image goes out alone, and its
    // reference passes to the caller.
    if (!alpha) return colour;

    IImage* combined = Internal::CombineColourAndAlpha(GetVideoDriver(), colour, alpha);
    alpha->drop();
    if (!combined) {
        GetAppLog().BeginError() << "_LoadImage: alpha picture does not fit its colour picture, colour used alone: "
                                 << alphaPath.GetString();
        return colour;
    }
    colour->drop();
    return combined;
}

IImage* Internal::CombineColourAndAlpha(IVideoDriver* driver, IImage* colour, IImage* alpha) {
    // Allocates the combined image.
    const core::dimension2d<u32> size = colour->getDimension();
    const u32 colourStep = colour->getBytesPerPixel();
    const u32 alphaStep = alpha->getBytesPerPixel();
    // The copy loop walks each picture with one running pointer, so rows must follow each other
    // without padding: 5 pixels of 3 bytes need a pitch of 15, and 16 is refused. The smallest
    // steps cover the highest bytes read, in[2] and mask[1].
    if (alpha->getDimension() != size || colourStep < 3 || alphaStep < 2 ||
        colour->getPitch() != size.Width * colourStep || alpha->getPitch() != size.Width * alphaStep)
        return nullptr;
    IImage* combined = driver->createImage(ECF_A8R8G8B8, size);
    const u8* in = static_cast<const u8*>(colour->lock());
    const u8* mask = static_cast<const u8*>(alpha->lock());
    u8* out = static_cast<u8*>(combined->lock());
    for (u32 i = 0, count = size.Width * size.Height; i < count; ++i, in += colourStep, mask += alphaStep, out += 4) {
        // The first and third colour bytes change places: colour bytes 10 20 30 with a second mask
        // byte of 80 are written as 30 20 10 80.
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = mask[1];
    }
    combined->unlock();
    alpha->unlock();
    colour->unlock();
    return combined;
}

}  // namespace VE
