#include "xml/XmlText.h"

#include "interfaces/Services.h"
#include "core/TextEncoding.h"
#include "interfaces/IResourcePack.h"

#include <cstring>
#include <string>
#include <utility>

namespace VE::Internal {

namespace {

bool StartsWithUtf16Mark(const unsigned char* bytes, uint32_t size) {
    return size > 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
}

// size / 2 little-endian units, the mark included (it becomes the UTF-8 mark); an odd last
// byte is ignored.
std::string Utf16LeToUtf8(const unsigned char* bytes, uint32_t size) {
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return WideToUtf8(units);
}

}  // namespace

TXmlText ReadXmlText(const TPathTemplate& path) {
    TXmlText text;
    IResourcePack* pack = GetResourcePack();
    if (!pack) return text;
    TResourceBuffer buffer;
    uint32_t size = 0;
    pack->GetResource(path, buffer, size);
    if (size == 0 || !buffer) return text;
    text.resourceSize = size;
    if (StartsWithUtf16Mark(buffer.get(), size)) {
        const std::string utf8 = Utf16LeToUtf8(buffer.get(), size);
        text.bytes.reset(new unsigned char[utf8.size() + 1]);
        std::memcpy(text.bytes.get(), utf8.c_str(), utf8.size() + 1);
    } else {
        // The resource buffer always has room for one byte after the data.
        buffer[size] = 0;
        text.bytes = std::move(buffer);
    }
    // The parser reads a zero-terminated text: an embedded zero ends it.
    text.length = uint32_t(std::strlen(text.Chars()));
    return text;
}

}  // namespace VE::Internal
