#include "resources/ImageLoader.h"

#include "app/IApplication.h"
#include "core/LogWriter.h"
#include "engine_ext/ImageCodecs.h"
#include "engine_ext/ImageHeaderCheck.h"
#include "resources/IResourcePack.h"

#include <irrlicht.h>

#include <cstring>

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

bool EndsWith(const std::string& text, const char* ending) {
    const size_t length = std::strlen(ending);
    return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}

bool ResourceExists(const TPathTemplate& path) {
    IResourcePack* pack = GetApplication() ? GetApplication()->GetResourcePack() : nullptr;
    return pack && pack->FileExists(path);
}

}  // namespace

IImage* _LoadImage(const TPathTemplate& path) {
    const std::string& text = path.GetString();
    if (EndsWith(text, ".dds") || EndsWith(text, ".png")) return OpenImageFile(path);
    const TPathTemplate dds(text + ".dds");
    if (ResourceExists(dds)) return OpenImageFile(dds);
    const TPathTemplate png(text + ".png");
    if (ResourceExists(png)) return OpenImageFile(png);
    return LoadJpegPairImage(path);
}

IImage* OpenImageFile(const TPathTemplate& path) {
    IApplication* application = GetApplication();
    IrrlichtDevice* device = application ? application->GetDevice() : nullptr;
    IVideoDriver* driver = application ? application->GetVideoDriver() : nullptr;
    if (!device || !driver || !ResourceExists(path)) {
        GetAppLog().BeginError() << "_LoadImage: Can't open: " << path.GetString();
        return nullptr;
    }
    TResourceBuffer buffer;
    uint32_t size = 0;
    application->GetResourcePack()->GetResource(path, buffer, size);

    const std::string problem = buffer ? CheckImageHeader(buffer.get(), size) : std::string();
    if (!problem.empty()) {
        GetAppLog().BeginError() << "_LoadImage: " << problem << ": " << path.GetString();
        return nullptr;
    }
    // The stream reads the buffer in place; both end here, whatever the decoders did.
    static unsigned char empty = 0;
    io::IReadFile* stream = device->getFileSystem()->createMemoryReadFile(
        buffer ? buffer.get() : &empty, s32(size), path.GetString().c_str(), false);
    IImage* image = stream ? CImageCodecs(driver).Decode(stream) : nullptr;
    if (stream) stream->drop();
    if (!image) GetAppLog().BeginError() << "Font texture page found but not loaded: " << path.GetString();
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
    if (!alpha) return colour;

    IImage* combined = Internal::CombineColourAndAlpha(GetApplication()->GetVideoDriver(), colour, alpha);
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
    if (alpha->getDimension() != size || colourStep < 3 || alphaStep < 2 ||
        colour->getPitch() != size.Width * colourStep || alpha->getPitch() != size.Width * alphaStep)
        return nullptr;
    IImage* combined = driver->createImage(ECF_A8R8G8B8, size);
    const u8* in = static_cast<const u8*>(colour->lock());
    const u8* mask = static_cast<const u8*>(alpha->lock());
    u8* out = static_cast<u8*>(combined->lock());
    for (u32 i = 0, count = size.Width * size.Height; i < count; ++i, in += colourStep, mask += alphaStep, out += 4) {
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
