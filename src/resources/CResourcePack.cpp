/*
 * Serves resources out of one pack file mapped into memory. Open maps the file and reads its
 * index, and GetResource passes the entry it finds there, with the mapping, to ReadPackEntry. File
 * lookups run through FindLocalized, which prefers platform and language variants to the plain
 * name. It uses m_lowered and m_variant as scratch space, so two lookups on one pack must not
 * overlap. A pack that fails to open keeps an empty index and the reason in m_openError.
 */
#include "resources/CResourcePack.h"

#include "core/LogWriter.h"
#include "platform/AsciiCase.h"
#include "platform/FileSystem.h"
#include "resources/PackEntryReader.h"
#include "resources/ResourcePath.h"
#include "resources/ResourceString.h"

#include <sys/mman.h>

namespace VE::Internal {

CResourcePack::CResourcePack(const std::string& packPath) : CResourcePack(packPath, ::mmap) {}

CResourcePack::CResourcePack(const std::string& packPath, Platform::CMappedFile::TMapFunction map)
    : m_file(map),
      m_platform(Platform::ToLowerAscii(Platform::GetPlatformName())),
      m_lang(Platform::ToLowerAscii(Platform::GetLang())) {
    Open(packPath);
    GetAppLog() << "ResPack Localization: Edition=" << kEditionCode << "; Lang=" << Platform::GetLang();
}

// A failed read may have filled part of the index, so a fresh one replaces it and later lookups
// cannot reach entries of a closed mapping.
void CResourcePack::Fail(std::string entry) {
    m_file.Close();
    m_index = CPackIndex();
    m_openError = std::move(entry);
}

void CResourcePack::Open(const TPathTemplate& path) {
    m_packPath = path.GetString();
    m_openError.clear();
    GetAppLog() << "[ResPack] opening " << m_packPath;
    switch (m_file.Open(m_packPath)) {
    case Platform::CMappedFile::EResult::Mapped: break;
    case Platform::CMappedFile::EResult::OpenFailed: return Fail("Can't open pack " + m_packPath);
    case Platform::CMappedFile::EResult::MapFailed:
        // The mapping error is logged before Fail closes the file.
        GetAppLog() << m_file.Error();
        return Fail("[ResPack] Broken pack file (file mapping failed) " + m_packPath);
    }
    // The index is read straight from the mapping, so this has to follow a successful Open of the
    // file.
    if (const auto error = m_index.Read(m_file.Data(), m_file.Size()); error != CPackIndex::EError::None)
        return Fail("[ResPack] Broken pack file (" + std::string(DescribePackError(error)) + ") " + m_packPath);
    GetAppLog() << "[ResPack] Folder entries loaded successfully";
    GetAppLog() << "[ResPack] File mapped successfully";
    GetAppLog() << "[ResPack] index_pos = " << m_index.GetIndexPosition();
    GetAppLog() << "[ResPack] Respack opened successfully";
}

void CResourcePack::GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) {
    const Entry_t* entry = FindLocalized(path.GetString(), nullptr);
    if (!entry) {
        GetAppLog().BeginError() << "ResPack::GetResource: File entry not found - " << path.GetString();
        // Emptied so that the caller does not mistake an earlier resource's bytes for this one.
        buffer.reset();
        size = 0;
        return;
    }
    ReadPackEntry({m_file.Data(), m_index.GetIndexPosition()}, *entry, path.GetString(), buffer, size);
}

std::string CResourcePack::GetResourceString(const TPathTemplate& path) { return ReadResourceString(*this, path); }

bool CResourcePack::FileExists(const TPathTemplate& path) { return FindLocalized(path.GetString(), nullptr) != nullptr; }

bool CResourcePack::FolderExists(const TPathTemplate& path) { return m_index.FindFolder(path.GetString()) != nullptr; }

std::string CResourcePack::LocalizeResourceName(const TPathTemplate& path) {
    std::string variant;
    FindLocalized(path.GetString(), &variant);
    // With no variant found the name comes back normalised in its own case, whether or not the
    // pack has it.
    return variant.empty() ? NormaliseResourcePath(path.GetString()) : variant;
}

const CResourcePack::Entry_t* CResourcePack::FindLocalized(const std::string& path, std::string* variant) {
    Platform::ToLowerAscii(NormalisePathText(path), m_lowered);
    // This view and the pieces cut from it point into m_lowered, which has to stay unchanged until
    // the search ends; the loop writes only m_variant.
    const std::string_view lowered = m_lowered;
    // Most names have no variant: the entry's lookup tells when it exists, one lookup of the
    // stem when it does not, before four names are made.
    const CPackIndex::TLookup plain = m_index.LookUp(lowered);
    if (plain.entry && !plain.stemHasVariants) return plain.entry;
    const size_t extension = ExtensionStart(lowered);
    if (m_index.HasNamesAfterComma(lowered.substr(0, extension))) {
        // The first variant in the pack wins, even when the plain entry exists too.
        for (size_t i = 0; i < kNameVariantCount; ++i) {
            WriteNameVariant(i, lowered.substr(0, extension), lowered.substr(extension), m_platform, m_lang, m_variant);
            if (const Entry_t* entry = m_index.FindLoweredEntry(m_variant)) {
                // Logged and returned in the path's own case.
                const TNameVariant named = MakeNameVariants(NormaliseResourcePath(path), m_lang)[i];
                GetAppLog() << "ResPack::LocalizeResourceName - changed " << named.kind << " " << named.path;
                if (variant) *variant = named.path;
                return entry;
            }
        }
    }
    // No variant matched: this is the plain entry, or null when the pack lacks that as well.
    return plain.entry;
}

bool CResourcePack::EnumFolders(const TPathTemplate& path, std::set<std::string>& names) {
    const Folder_t* folder = m_index.FindFolder(path.GetString());
    if (!folder) return false;
    // Names are added to what the set already holds; lowering them makes names that differ only in
    // case fall together.
    for (const auto& [name, sub] : folder->subFolders) names.insert(Platform::ToLowerAscii(name));
    return true;
}

bool CResourcePack::EnumFiles(const TPathTemplate& path, std::set<std::string>& names) {
    const Folder_t* folder = m_index.FindFolder(path.GetString());
    // An unknown folder answers false and leaves the set as it was, while a known but empty one
    // answers true.
    if (!folder) return false;
    for (const auto& [name, entry] : folder->files) names.insert(Platform::ToLowerAscii(name));
    return true;
}

}  // namespace VE::Internal
