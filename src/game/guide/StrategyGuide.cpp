/*
 * Reads the guide's XML file into chapters, pages and paragraphs and keeps track of which chapter
 * and page is open. LoadGuide builds the whole tree first and then checks the links, because their
 * range depends on the number of chapters. Pages start with picture names only; SelectPage loads
 * the sprites of the page it opens and drops those of the page it leaves. SetCurrentChapter is the
 * way from chapter to chapter and keeps m_currentChapter a valid index whenever there are
 * chapters.
 */
#include "game/guide/StrategyGuide.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/TextureSprites.h"
#include "generated/AttributeCodec.h"
#include "interfaces/ISprite.h"
#include "xml/XmlRecordLoader.h"

#include <boost/algorithm/string/replace.hpp>

namespace VE::stratguide {

namespace details {

namespace {

constexpr uint32_t kDefaultColour = 0xFF000011;

}  // namespace

std::string NormaliseParagraphText(std::string text) {
    // Each pass cuts three blanks from an indentation of four or more, so 13 blanks shrink to 10,
    // 7, 4 and 1. Ten passes and the two lines after them clear up to 33 blanks; the break itself
    // then becomes the blank between the words.
    for (int pass = 0; pass < 10; ++pass) boost::replace_all(text, "\n    ", "\n ");
    boost::replace_all(text, "\n  ", "\n");
    boost::replace_all(text, "\n ", "\n");
    boost::replace_all(text, "\n", " ");
    return text;
}

uint32_t ParagraphColour(const char* text) {
    if (!text) return kDefaultColour;
    const TColor_t parsed = ParseColor(text);
    const uint32_t word = uint32_t(parsed.alpha) << 24 | uint32_t(parsed.blue) << 16 | uint32_t(parsed.green) << 8 |
                          uint32_t(parsed.red);
    // The default replaces only a word of zero: opaque black, 0xFF000000, is kept.
    return word ? word : kDefaultColour;
}

void CPage::LoadImages() {
    illustrations.clear();
    for (const std::string& name : illustrationNames) {
        const std::string path = std::string(kGuideTextureFolder) + name;
        // A missing texture leaves no gap: of three names with the second missing, the third gets
        // index 1, so picture indices count sprites and not names.
        if (std::shared_ptr<ISprite> sprite = GetTextureSprite(path))
            illustrations.push_back(std::move(sprite));
        else
            GetAppLog() << "StratGuide ERR: no texture " << path << ", picture skipped";
    }
}

CPage* CChapter::GetCurrentPage() {
    if (currentPage < 0 || size_t(currentPage) >= pages.size()) return nullptr;
    return pages[size_t(currentPage)].get();
}

void CChapter::SelectPage(uint32_t index) {
    if (index >= pages.size()) {
        GetAppLog() << "StratGuide ERR: no page " << index << " in chapter=" << id;
        return;
    }
    CPage* current = GetCurrentPage();
    // A fresh chapter already has currentPage 0 but no sprites, so an equal index alone is not
    // enough to return. A page without picture names has nothing to load.
    if (current && uint32_t(currentPage) == index &&
        (current->ImagesLoaded() || current->illustrationNames.empty()))
        return;
    if (current) current->ReleaseImages();
    currentPage = int32_t(index);
    pages[index]->LoadImages();
}

}  // namespace details

namespace {

using details::CChapter;
using details::CPage;
using details::TParagraph;

TParagraph LoadParagraph(pugi::xml_node element, bool contents, float loadWidth) {
    TParagraph paragraph;
    CWordWrapTextPrinter& printer = paragraph.printer;
    printer.SetStyle(1);
    const char* font = FindPropertyText(element, "font");
    printer.SetFont(font ? font : contents ? "campanile32_en" : "script");
    printer.bilinear = true;
    // Only the text before the first nested element is read; a paragraph that starts with an
    // element gets an empty text.
    printer.SetText(details::NormaliseParagraphText(element.first_child().value()));
    printer.SetMaxWidth(loadWidth);
    printer.colour = details::ParagraphColour(FindPropertyText(element, "color"));
    printer.extraLineSpacing = contents ? 0.0f : -5.0f;
    const char* align = FindPropertyText(element, "align");
    printer.alignment = align ? StringToInt(align) : 0;
    const char* link = FindPropertyText(element, "href");
    paragraph.link = link ? StringToInt(link) : -1;
    return paragraph;
}

std::shared_ptr<CPage> LoadPage(pugi::xml_node element, const std::string& chapterId, float loadWidth) {
    auto page = std::make_shared<CPage>();
    for (pugi::xml_node image : element.children("img")) {
        const std::string source = image.attribute("src").value();
        if (source.empty())
            GetAppLog().BeginError() << "StratGuide ERR: Bad [img src=''] chapter=" << chapterId;
        else
            page->illustrationNames.push_back(source);
    }
    if (pugi::xml_node reference = element.child("ref")) {
        page->reference = reference.attribute("src").value();
        if (page->reference.empty())
            GetAppLog().BeginError() << "StratGuide ERR: Bad [ref src=''] chapter=" << chapterId;
    }
    // The contents look goes by the id "toc" here, while ShowChapter goes by index 0, so the
    // contents must be the first chapter and carry that id.
    for (pugi::xml_node paragraph : element.children("p"))
        page->paragraphs.push_back(LoadParagraph(paragraph, chapterId == "toc", loadWidth));
    UpdateSound();  // music keeps streaming while a long guide loads
    return page;
}

// Links that lead to no chapter are dropped, so a click on them opens nothing.
void DropLinksOutOfRange(const std::vector<std::shared_ptr<CChapter>>& chapters) {
    for (const auto& chapter : chapters)
        for (const auto& page : chapter->pages)
            for (TParagraph& paragraph : page->paragraphs)
                if (paragraph.link < -1 || paragraph.link >= int32_t(chapters.size())) {
                    // With nine chapters the links -1 to 8 stay and 9 becomes -1. The log line
                    // comes before the reset because it prints the old number.
                    GetAppLog() << "StratGuide ERR: link to chapter " << paragraph.link
                                << " that the guide lacks, ignored; chapter=" << chapter->id;
                    paragraph.link = -1;
                }
}

}  // namespace

void CStrategyGuide::LoadGuide(float loadWidth) {
    if (!m_chapters.empty()) return;
    if (!ResourceFileExists(kGuideFile)) {
        GetAppLog().BeginError() << "ERR strategy guide not found: " << kGuideFile;
        return;
    }
    RunXmlLoadStep(kGuideFile, [&] {
        CXmlReader reader(kGuideFile, "strategyguide");
        const pugi::xml_node root = reader.GetRoot();
        if (!root || !reader.GetParseError().empty()) {
            GetAppLog().BeginError() << "ERR strategy guide bad XML root node: " << kGuideFile;
            // Leaves only this step: the two calls after it find an empty list and change nothing.
            return;
        }
        for (pugi::xml_node element : root.children("chapter")) {
            auto chapter = std::make_shared<CChapter>();
            chapter->id = element.attribute("id").value();
            for (pugi::xml_node page : element.children("page"))
                chapter->pages.push_back(LoadPage(page, chapter->id, loadWidth));
            if (chapter->pages.empty())
                GetAppLog() << "StratGuide ERR: chapter without [page] ignored; chapter=" << chapter->id;
            // A chapter without pages still takes its place in the list, since links name chapters
            // by position; SetCurrentChapter refuses to open it.
            m_chapters.push_back(std::move(chapter));
        }
    });
    DropLinksOutOfRange(m_chapters);
    SetCurrentChapter(0);
}

void CStrategyGuide::SetCurrentChapter(int32_t index) {
    if (m_chapters.empty() || index == m_currentChapter) return;
    if (index < 0 || size_t(index) >= m_chapters.size() || m_chapters[size_t(index)]->pages.empty()) {
        GetAppLog() << "StratGuide ERR: no chapter " << index << " with pages, ignored";
        return;
    }
    // The chapter being left goes back to its first page. It may have no pages, as chapter 0 is
    // current from the start without a check.
    CChapter& left = *m_chapters[size_t(m_currentChapter)];
    if (!left.pages.empty()) left.SelectPage(0);
    m_currentChapter = index;
    m_chapters[size_t(index)]->SelectPage(0);
}

std::shared_ptr<details::CChapter> CStrategyGuide::GetCurrentChapter() const {
    if (m_chapters.empty()) return nullptr;
    return m_chapters[size_t(m_currentChapter)];
}

void CStrategyGuide::ClearChapters() {
    m_chapters.clear();
    // The index goes back to 0 with the list, so it fits whatever the next LoadGuide reads.
    m_currentChapter = 0;
}

CStrategyGuide& GetStrategyGuide() {
    static CStrategyGuide guide;
    return guide;
}

}  // namespace VE::stratguide
