#pragma once
// Splitting text into lines and words, and the colour markup of the text printers: a word
// that begins with "[[item:", "[[ui:", "[[location:", "[[character:" or "[[cho:" starts a
// coloured stretch that ends with the word holding "]]".

#include <cstdint>
#include <string>
#include <vector>

namespace VE {

// One laid-out word.
struct TextRun {
    std::string word;  // markup removed
    bool lineEnd = false;
    bool coloured = false;
    float blanksAfter = 1.0f;
    uint32_t colour = 0;  // ARGB, used only when coloured
};

// The colours of one printer style, 32-bit ARGB.
struct TTextStyle {
    uint32_t defaultColour;
    uint32_t item;
    uint32_t ui;
    uint32_t location;
    uint32_t character;
    uint32_t cho;
};

// Style 0 is for light text on dark ground, style 1 for dark on light. Any other index is
// held to the nearest of the two, so no index reads outside the table.
int32_t ClampTextStyle(int32_t index);
const TTextStyle& GetTextStyle(int32_t index);

// Split at every line feed and every carriage return, each a separator of its own.
std::vector<std::string> SplitTextLines(const std::string& text);
// Trimmed of white space, then split at every blank; adjacent blanks give empty words.
std::vector<std::string> SplitLineWords(const std::string& line);

namespace Internal {

// Rebuilds `runs` from the text: one run per word, the line end on the last run of each line.
// Allocates; runs only when a printer's text or wrap width changes.
void ParseMarkupRuns(const std::string& text, int32_t styleIndex, std::vector<TextRun>& runs);

}  // namespace Internal
}  // namespace VE
