/*
 * Writes and reads the text archive: numbers as decimal tokens set apart by white space, strings
 * as a length and raw bytes. Writer and reader count alike: a class type takes the next class id
 * when first met, a tracked object the next object id. The reader therefore knows which id must
 * come next and refuses another. Its calls must follow the order of the writer's, since the text
 * names no fields; text that breaks the format ends in an exception from Fail.
 */
#include "game/save/SaveArchive.h"

#include <charconv>
#include <type_traits>

namespace VE::Internal {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

CArchiveWriter::CArchiveWriter(std::string& out) : m_out(out) {
    String(std::string(kArchiveSignature));
    Unsigned(kArchiveLibraryVersion);
}

void CArchiveWriter::Separator() {
    if (!m_first) m_out += ' ';
    m_first = false;
}

void CArchiveWriter::Digits(int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_out.append(digits, end);
}

void CArchiveWriter::Unsigned(uint32_t value) {
    Separator();
    Digits(value);
}

void CArchiveWriter::Signed(int32_t value) {
    Separator();
    Digits(value);
}

void CArchiveWriter::String(const std::string& text) {
    // The length tells where the text ends, so it may hold spaces and line breaks: "a b" is
    // written as "3 a b".
    Unsigned(uint32_t(text.size()));
    m_out += ' ';
    m_out += text;
}

int32_t CArchiveWriter::ClassId(uint32_t type) {
    // m_met is left for the caller to set; until then another call would hand out another id.
    if (!m_met[type]) m_classIds[type] = m_nextClassId++;
    return m_classIds[type];
}

void CArchiveWriter::Object(uint32_t type) {
    const bool first = !m_met[type];
    // The id is not written here, but must be used up so that later ids match the reader's count.
    ClassId(type);
    if (!first) return;
    m_met[type] = true;
    Unsigned(0);  // not tracked
    Unsigned(0);  // class version
}

void CArchiveWriter::PointerHead(uint32_t type) {
    const bool first = !m_met[type];
    Signed(ClassId(type));
    if (first) {
        m_met[type] = true;
        Unsigned(1);  // tracked
        Unsigned(0);  // class version
    }
    // The line break stands in for the separator. With class id 4 and object id 7, a first object
    // gives "4 1 0", a line break and "7"; the next gives "4", a line break and "8".
    m_out += '\n';
    Digits(m_nextObjectId++);
}

CArchiveReader::CArchiveReader(std::string_view text) : m_text(text) {
    std::string signature;
    String(signature);
    if (signature != kArchiveSignature) Fail("invalid signature");
    const uint32_t library = ReadUnsigned();
    if (library > kArchiveLibraryVersion) Fail("unsupported archive library version " + std::to_string(library));
}

void CArchiveReader::Fail(const std::string& what) const {
    // The position counts from the start of the archive text; in a whole save file the place is 20
    // bytes further on.
    throw XSaveArchiveError(what + " at byte " + std::to_string(m_pos));
}

std::string_view CArchiveReader::NumberToken(bool allowSign) {
    while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
    if (m_pos == m_text.size()) Fail("archive text ends early");
    const size_t start = m_pos;
    if (allowSign && m_text[m_pos] == '-') ++m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
    const std::string_view token = m_text.substr(start, m_pos - start);
    // A number ends at white space or at the end of the text; "12x" is no number.
    if (token.empty() || token == "-" || (m_pos < m_text.size() && !IsSpace(m_text[m_pos]))) {
        m_pos = start;
        Fail("malformed number");
    }
    return token;
}

template <class T>
T CArchiveReader::ReadNumber() {
    const size_t start = m_pos;
    const std::string_view token = NumberToken(std::is_signed_v<T>);
    T value = 0;
    // The token holds only digits and perhaps a sign, so what can still fail is the range:
    // 4294967296 does not fit uint32_t.
    if (std::from_chars(token.data(), token.data() + token.size(), value).ec != std::errc()) {
        m_pos = start;
        Fail("number out of range");
    }
    return value;
}

uint32_t CArchiveReader::ReadUnsigned() { return ReadNumber<uint32_t>(); }

int32_t CArchiveReader::ReadSigned() { return ReadNumber<int32_t>(); }

void CArchiveReader::Bool(bool& value) {
    const uint32_t number = ReadUnsigned();
    if (number > 1) Fail("boolean other than 0 or 1");
    value = number == 1;
}

void CArchiveReader::String(std::string& text) {
    // The sum in the check is taken in 64 bits, so a length of 4294967295 gives 4294967296 and not
    // 0.
    const uint32_t length = ReadUnsigned();
    // The one separator byte, then exactly the stated bytes; checked before allocating.
    if (m_text.size() - m_pos < 1 + uint64_t(length)) Fail("archive text ends early");
    text.assign(m_text.substr(m_pos + 1, length));
    m_pos += 1 + size_t(length);
}

void CArchiveReader::CheckVersion(uint32_t version, const char* what) const {
    if (version > 0) Fail(std::string(what) + " version " + std::to_string(version) + " above 0");
}

void CArchiveReader::ClassInfo(uint32_t type) {
    m_met[type] = true;
    m_classIds[type] = m_nextClassId++;
    // Whether objects of this type carry ids is taken from the text, and ObjectId goes by it.
    Bool(m_tracked[type]);
    CheckVersion(ReadUnsigned(), "class");
}

void CArchiveReader::ObjectId(uint32_t type) {
    if (!m_tracked[type]) return;
    // Each tracked object is new: a reference to an object read before would share it.
    if (ReadUnsigned() != m_nextObjectId) Fail("unexpected object id");
    ++m_nextObjectId;
}

void CArchiveReader::Object(uint32_t type) {
    if (!m_met[type]) ClassInfo(type);
    ObjectId(type);
}

void CArchiveReader::PointerHead(uint32_t type) {
    // A null pointer (-1) or another class is refused: the saved game has neither.
    const int32_t classId = ReadSigned();
    if (classId != (m_met[type] ? m_classIds[type] : m_nextClassId)) Fail("unexpected class id");
    // Follows the id check because ClassInfo moves m_nextClassId on.
    if (!m_met[type]) ClassInfo(type);
    ObjectId(type);
}

void CArchiveReader::ExpectEnd() const {
    // White space counts too: even a line break at the end is refused.
    if (m_pos != m_text.size()) Fail("bytes after the end of the archive");
}

}  // namespace VE::Internal
