// ASCII case folding, byte by byte: the lowering into a kept buffer runs vectorised, so every
// byte value is checked at every place of a text longer than the widest vector.

#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>

using namespace VE;

TEST(AsciiCase, LowersOnlyTheLettersAToZ) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += char(byte);
    std::string lowered = "a kept buffer longer than the text, which is cut to the text's length";
    lowered.resize(300, 'x');
    for (size_t start = 0; start < 64; ++start) {
        const std::string text = all.substr(start) + all.substr(0, start);
        Platform::ToLowerAscii(text, lowered);
        ASSERT_EQ(lowered.size(), text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(text[i]);
            const char expected = byte >= 'A' && byte <= 'Z' ? char(byte + 32) : text[i];
            ASSERT_EQ(lowered[i], expected) << "byte " << int(byte) << " at " << i;
        }
        EXPECT_EQ(Platform::ToLowerAscii(text), lowered);
    }
    EXPECT_EQ(Platform::ToUpperAscii("Data/Fonts/arial16_en.fnt"), "DATA/FONTS/ARIAL16_EN.FNT");
}
