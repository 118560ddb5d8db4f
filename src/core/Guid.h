#pragma once
// Typed 128-bit identifiers of the game's records.
// A GuidT<Tag> is four 32-bit words; the tag keeps a scene GUID and a widget GUID apart at
// compile time while they share one representation, one order and one text form.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace VE {

struct GUID_SCENE {};
struct GUID_QUEST {};
struct GUID_INVENTORY_ITEM {};
struct GUID_WIDGET {};
struct GUID_HIDDENOBJECT {};
struct GUID_SOUND {};
struct GUID_ANIMATOR {};
struct GUID_BEZIER_PATH {};
struct GUID_PAIR_HIDDEN {};
struct GUID_CARDINAL_HIDDEN {};
struct GUID_TEXTURE {};
struct GUID_SCRIPT {};

// The untagged words; GuidT adds only the tag.
struct TGuidWords {
    uint32_t w0 = 0, w1 = 0, w2 = 0, w3 = 0;

    bool IsNull() const { return (w0 | w1 | w2 | w3) == 0; }
};

// Text form: 36 characters, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
void WriteGuidWords(std::ostream& out, const TGuidWords& guid);
// Reads one token; a token of other than five "-"-separated groups gives the null GUID.
// No token at all also leaves the stream failed.
std::istream& ReadGuidWords(std::istream& in, TGuidWords& guid);
// The first white-space-delimited token of the text, parsed; no token gives the null GUID.
// Allocates nothing: the data-file readers parse every GUID attribute with it.
TGuidWords ParseGuidWords(std::string_view text);
// One token already cut out: five "-"-separated hexadecimal groups, else the null GUID.
TGuidWords ParseGuidToken(std::string_view token);
// Exactly the written form (8-4-4-4-12 hexadecimal digits) into the words; false, and the
// words untouched, for any other text.
bool ParseCanonicalGuid(std::string_view text, TGuidWords& guid);
// The four words as 32 lower-case hexadecimal digits run together.
std::string CompactGuidText(const TGuidWords& guid);
// Unsigned, word by word, first word first: also the byte order of the texts. Inline: the
// GUID-keyed maps compare with it at every step.
inline bool GuidWordsLess(const TGuidWords& a, const TGuidWords& b) {
    if (a.w0 != b.w0) return a.w0 < b.w0;
    if (a.w1 != b.w1) return a.w1 < b.w1;
    if (a.w2 != b.w2) return a.w2 < b.w2;
    return a.w3 < b.w3;
}

template <class Tag>
struct GuidT : TGuidWords {
    using TagType = Tag;

    GuidT() = default;
    GuidT(uint32_t a, uint32_t b, uint32_t c, uint32_t d) : TGuidWords{a, b, c, d} {}
    explicit GuidT(const TGuidWords& words) : TGuidWords(words) {}

    friend bool operator==(const GuidT& a, const GuidT& b) {
        return a.w0 == b.w0 && a.w1 == b.w1 && a.w2 == b.w2 && a.w3 == b.w3;
    }
    friend bool operator!=(const GuidT& a, const GuidT& b) { return !(a == b); }
    friend bool operator<(const GuidT& a, const GuidT& b) { return GuidWordsLess(a, b); }
    friend bool operator>(const GuidT& a, const GuidT& b) { return GuidWordsLess(b, a); }
    friend bool operator<=(const GuidT& a, const GuidT& b) { return !GuidWordsLess(b, a); }
    friend bool operator>=(const GuidT& a, const GuidT& b) { return !GuidWordsLess(a, b); }
};

template <class Tag>
void WriteGuid(std::ostream& out, const GuidT<Tag>& guid) {
    WriteGuidWords(out, guid);
}

template <class Tag>
std::istream& ReadGuid(std::istream& in, GuidT<Tag>& guid) {
    return ReadGuidWords(in, guid);
}

std::string GuidToString(const TGuidWords& guid);

template <class Tag>
GuidT<Tag> StringToGuid(const std::string& text) {
    return GuidT<Tag>(ParseGuidWords(text));
}

// Name of a script handler that belongs to a record: "WIDGETCLICK_" + 32 hex digits.
inline std::string MakeRecordHandlerName(const TGuidWords& guid, const std::string& prefix) {
    return prefix + CompactGuidText(guid);
}

template <class Tag>
std::ostream& operator<<(std::ostream& out, const GuidT<Tag>& guid) {
    WriteGuidWords(out, guid);
    return out;
}

}  // namespace VE
