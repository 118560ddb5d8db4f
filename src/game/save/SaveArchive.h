#pragma once
// The text archive that saved games are written in (archive library version 6).
//
// Tokens are separated by one space; an object id starts on a new line instead. Numbers are
// plain decimal, strings are their byte length, one space and the raw bytes. The first
// occurrence of each class type carries its tracking flag and class version (always 0);
// pointers carry a class id (the class types numbered in the order the archive first met
// them) and tracked objects an object id (numbered in the order written).
//
// Class types are small numbers chosen by the caller (below kMaxArchiveClasses); the writer
// and the reader meet them in the same order because one transfer function drives both.
// The reader trusts nothing: every count is read element by element until the text runs
// out, and no string allocates more than the bytes left. Errors throw XSaveArchiveError.

#include <cstdint>
#include <memory>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace VE::Internal {

constexpr uint32_t kMaxArchiveClasses = 32;
constexpr uint32_t kArchiveLibraryVersion = 6;
constexpr std::string_view kArchiveSignature = "serialization::archive";

class XSaveArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends the archive text to a string. Writing cannot fail.
class CArchiveWriter {
public:
    static constexpr bool kReading = false;

    // Starts the text with the signature and the library version.
    explicit CArchiveWriter(std::string& out);

    void Unsigned(uint32_t value);
    void Signed(int32_t value);
    void Bool(bool value) { Unsigned(value ? 1 : 0); }
    void String(const std::string& text);

    // Before the content of a value of an untracked class type.
    void Object(uint32_t type);
    // Before the content of a tracked object behind a pointer.
    void PointerHead(uint32_t type);
    // A tracked object behind a pointer, followed by its content.
    template <class T, class F>
    void Pointer(uint32_t type, const std::unique_ptr<T>& pointer, F content) {
        PointerHead(type);
        content(*pointer);
    }
    // A container of the class type: count, item version, the elements in stored order.
    template <class C, class F>
    void Collection(uint32_t type, const C& container, F element) {
        Object(type);
        Unsigned(uint32_t(container.size()));
        Unsigned(0);
        for (const auto& value : container) element(value);
    }

private:
    void Separator();
    void Digits(int64_t value);
    int32_t ClassId(uint32_t type);

    std::string& m_out;
    bool m_first = true;
    bool m_met[kMaxArchiveClasses] = {};
    int32_t m_classIds[kMaxArchiveClasses] = {};
    int32_t m_nextClassId = 0;
    uint32_t m_nextObjectId = 0;
};

// Reads the archive text of a string view that must outlive the reader.
class CArchiveReader {
public:
    static constexpr bool kReading = true;

    // Reads and checks the signature and the library version (at most 6).
    explicit CArchiveReader(std::string_view text);

    void Unsigned(uint32_t& value) { value = ReadUnsigned(); }
    void Signed(int32_t& value) { value = ReadSigned(); }
    void Bool(bool& value);
    void String(std::string& text);

    void Object(uint32_t type);
    void PointerHead(uint32_t type);
    template <class T, class F>
    void Pointer(uint32_t type, std::unique_ptr<T>& pointer, F content) {
        PointerHead(type);
        pointer = std::make_unique<T>();
        content(*pointer);
    }
    // Elements are made one at a time and added at the end (sets and maps keep their order,
    // a repeated key keeps its first value).
    template <class C, class F>
    void Collection(uint32_t type, C& container, F element) {
        Object(type);
        const uint32_t count = ReadUnsigned();
        CheckVersion(ReadUnsigned(), "item");
        for (uint32_t i = 0; i < count; ++i) {
            typename TElement<C>::type value{};
            element(value);
            container.insert(container.end(), std::move(value));
        }
    }

    uint32_t ReadUnsigned();
    int32_t ReadSigned();
    // Fails unless the whole text has been read.
    void ExpectEnd() const;
    // Throws XSaveArchiveError naming the byte where reading stands.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    template <class C>
    struct TElement {
        using type = typename C::value_type;
    };
    template <class K, class V>
    struct TElement<std::map<K, V>> {
        using type = std::pair<K, V>;
    };

    // The digits of the next number token, after skipping white space; "-" only when signed.
    std::string_view NumberToken(bool allowSign);
    template <class T>
    T ReadNumber();
    // Class information of a type's first occurrence, then its object id when tracked.
    void ClassInfo(uint32_t type);
    void ObjectId(uint32_t type);
    void CheckVersion(uint32_t version, const char* what) const;

    std::string_view m_text;
    size_t m_pos = 0;
    bool m_met[kMaxArchiveClasses] = {};
    bool m_tracked[kMaxArchiveClasses] = {};
    int32_t m_classIds[kMaxArchiveClasses] = {};
    int32_t m_nextClassId = 0;
    uint32_t m_nextObjectId = 0;
};

}  // namespace VE::Internal
