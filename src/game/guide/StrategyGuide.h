#pragma once
// The strategy guide: the game's walkthrough book of chapters (chapter 0 the table of
// contents, id "toc"), each a sequence of pages of word-wrapped paragraphs (a paragraph may
// link to a chapter), illustrations shown four at a time and an optional reference document.
// One document per process (GetStrategyGuide), read from "guide.xml" the first time the guide
// is shown and kept for the run; nothing of it is saved.
//
// Ownership: the guide owns its chapters and they own their pages (shared pointers); a page
// holds the sprites of its illustrations only while it is its chapter's current page.

#include "resources/TextPrinters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VE {
class ISprite;
}

namespace VE::stratguide {

class CStrategyGuideWidget;

// The guide's file and the folder of its pictures.
inline constexpr const char* kGuideFile = "data/locations/MISC/STRATEGYGUIDE/guide.xml";
inline constexpr const char* kGuideTextureFolder = "data/locations/MISC/STRATEGYGUIDE/tex/";

namespace details {

struct TParagraph {
    CWordWrapTextPrinter printer{""};
    int32_t link = -1;  // the chapter the paragraph leads to; -1 for none
};

class CPage {
public:
    // The illustrations' sprites, in name order; a name without a texture is skipped with a
    // log line, so every entry holds a sprite. I/O.
    void LoadImages();
    void ReleaseImages() { illustrations.clear(); }
    bool ImagesLoaded() const { return !illustrations.empty(); }
    // Per frame: paragraphs, hover overprint and pictures into the widget's boxes
    // (StrategyGuideDrawing.cpp).
    void Draw(CStrategyGuideWidget& widget);

    std::vector<TParagraph> paragraphs;
    std::vector<std::shared_ptr<ISprite>> illustrations;
    std::vector<std::string> illustrationNames;
    std::string reference;
    int32_t selectedIllustration = -1;
    uint32_t firstShownIllustration = 0;
};

class CChapter {
public:
    // Releases the current page's pictures and loads the new one's; nothing when the index
    // is already current with its pictures in place, and, with a log line, when the chapter
    // has no such page.
    void SelectPage(uint32_t index);
    // The current page; null for a chapter without pages.
    CPage* GetCurrentPage();
    // Per frame: the current page and, outside the contents, the page number.
    void Draw(CStrategyGuideWidget& widget);

    std::string id;
    int32_t currentPage = 0;
    std::vector<std::shared_ptr<CPage>> pages;
};

// Line breaks and indentation of the file's text become single blanks: ten passes of a break
// and four blanks to a break and one, then a break and two blanks, a break and one, and
// every break each to the shorter form, the last to one blank.
std::string NormaliseParagraphText(std::string text);
// The paragraph's colour word from the file's "color": the numbers fill it from the lowest
// byte up (blue, green, red, alpha); absent or all zeros keep 0xFF000011.
uint32_t ParagraphColour(const char* text);

}  // namespace details

class CStrategyGuide {
public:
    // Reads the guide file while there is no chapter yet (a missing or unreadable file is an
    // error entry and is tried again next time), paragraphs wrapped at the width. I/O.
    void LoadGuide(float loadWidth);
    // Leaves the current chapter at its first page and opens the other at its first page;
    // nothing for the current index, and, with a log line, for an index without a chapter.
    void SetCurrentChapter(int32_t index);
    // Null while there is no chapter.
    std::shared_ptr<details::CChapter> GetCurrentChapter() const;
    int32_t GetCurrentChapterIndex() const { return m_currentChapter; }
    const std::vector<std::shared_ptr<details::CChapter>>& GetChapters() const { return m_chapters; }
    void ClearChapters();

private:
    std::vector<std::shared_ptr<details::CChapter>> m_chapters;
    int32_t m_currentChapter = 0;
};

// The process-wide guide, made empty on first use.
CStrategyGuide& GetStrategyGuide();

}  // namespace VE::stratguide
