/*
 * Breaks text into lines and words and turns the colour markup into TextRun entries.
 * ParseMarkupRuns splits with SplitTextLines, then each line with SplitLineWords, and takes its
 * colours from the style table.
 */
#include "resources/TextMarkup.h"

#include "core/TextAffixes.h"
#include "resources/FontDefinition.h"

#include <algorithm>

namespace VE {

namespace {

const TTextStyle kStyles[] = {
    {0xFFFFFFFF, 0xFF006612, 0xFFFF66CC, 0xFFFF8070, 0xFF80C0FF, 0xFFFF3300},
    {0xFF000000, 0xFF006612, 0xFF6600CC, 0xFFC02020, 0xFF2020C0, 0xFF330000},
};

}  // namespace

// The upper bound is the last row of kStyles, so a row added there needs it raised; now 7 gives 1
// and -3 gives 0.
int32_t ClampTextStyle(int32_t index) { return std::clamp(index, 0, 1); }

const TTextStyle& GetTextStyle(int32_t index) { return kStyles[ClampTextStyle(index)]; }

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The text after the last separator, perhaps empty, so even empty text gives one line;
    // "a\r\nb" gives "a", "" and "b".
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitLineWords(const std::string& line) {
    return Internal::SplitAt(Internal::TrimWhiteSpace(line), ' ');
}

namespace Internal {

void ParseMarkupRuns(const std::string& text, int32_t styleIndex, std::vector<TextRun>& runs) {
    const TTextStyle& style = GetTextStyle(styleIndex);
    struct Tag {
        const char* text;
        size_t length;
        uint32_t colour;
    };
    const Tag openingTags[] = {{"[[item:", 7, style.item},
                               {"[[ui:", 5, style.ui},
                               {"[[location:", 11, style.location},
                               {"[[character:", 12, style.character}};

    runs.clear();
    // Colour carries over from word to word and line to line until a "]]". In "[[item:Iron
    // Sword]]. Go" the runs are "Iron" and "Sword." in the item colour, then "Go" plain.
    TextRun current;
    for (const std::string& line : SplitTextLines(text)) {
        for (std::string word : SplitLineWords(line)) {
            for (const Tag& tag : openingTags) {
                if (!StartsWith(word, std::string_view(tag.text, tag.length))) continue;
                word.erase(0, tag.length);
                current.colour = tag.colour;
                current.coloured = true;
                break;
            }
            if (StartsWith(word, "[[cho:")) {
                word.erase(0, 6);
                current.colour = style.cho;
                current.coloured = true;
            }
            const size_t closing = word.rfind("]]");
            if (closing != std::string::npos) {
                current.word = word.erase(closing, 2);
                runs.push_back(current);
                // Cleared only after the push, so the closing word is still coloured.
                current.coloured = false;
            } else {
                current.word = word;
                runs.push_back(current);
            }
        }
        // Set on the stored run and not on current, or every later word would end a line too.
        if (!runs.empty()) runs.back().lineEnd = true;
    }
}

}  // namespace Internal
}  // namespace VE
