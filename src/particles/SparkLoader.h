#pragma once
// A scene's particle effects: the groups of its effect file ("particles.xml" in the scene's
// "particles" folder) by name, and the one operation that turns a group into a live
// particle group.
//
//   QRT::CSparkLoader loader;            // one per scene, empty
//   loader.LoadText(fileText);           // when the scene loads its folder
//   std::shared_ptr<SPK::Group> group =  // when a particle animator is attached
//       loader.CreateGroup("sparks", "", "", "*", "*", "*", device);

#include "particles/GroupData.h"

#include <map>
#include <memory>
#include <string>

namespace QRT {

// The effect editor's preview settings. Until a file is loaded the near and far limits
// are 0.05 and 1000; a loaded file without a window size gets 1024 x 768.
class CPreviewPreferences : public Generated::MPreviewPreferences {
public:
    CPreviewPreferences();
    void Load(pugi::xml_node element) override;
};

class CSparkLoader {
public:
    CSparkLoader() = default;
    // The empty loader with LoadText(text) run.
    explicit CSparkLoader(const std::string& text);
    virtual ~CSparkLoader() = default;
    CSparkLoader(const CSparkLoader&) = delete;
    CSparkLoader& operator=(const CSparkLoader&) = delete;

    // Reads the groups of a whole file (UTF-8, or UTF-16 with its byte-order mark): the
    // "Group" children of the top-level "System" element, each replacing a group of the same
    // name; the groups of earlier texts stay. A text without "System" adds nothing; one that
    // is not well-formed XML gets an error entry in the application log and gives what was
    // read before the fault. Allocates.
    void LoadText(const std::string& text);

    // The first group for the empty name, else the group of that name; null when none.
    const CGroupData* FindGroup(const std::string& name) const { return FindByName(m_groups, name); }
    // By name, in byte order.
    const TDataMap<CGroupData>& GetGroups() const { return m_groups; }
    const CPreviewPreferences& GetPreview() const { return m_preview; }

    // A new particle group made from the group of that name (none: empty) with the model of
    // the model name (none: empty), the emitters and modifiers selected, the interpolators
    // selected attached to the model, and the renderer of the renderer name (none: no
    // renderer). Empty model and renderer names take the group's first; a selection of
    // exactly "*" takes every object of its kind in name order, another selection the names
    // between its ";" (empty names dropped, a repeated name makes one more object).
    // Selected names the group lacks, and objects that cannot be made, are skipped. Sorting
    // follows the group's enableSorting; friction, distance and bounding-box computation
    // have nothing to drive in the particle layer. Allocates.
    std::shared_ptr<SPK::Group> CreateGroup(const std::string& groupName, const std::string& modelName,
                                            const std::string& rendererName, const std::string& emitters,
                                            const std::string& modifiers, const std::string& interpolators,
                                            irr::IrrlichtDevice* device) const;

private:
    void ParseSystem(const pugi::xml_document& document);

    TDataMap<CGroupData> m_groups;
    CPreviewPreferences m_preview;
};

}  // namespace QRT
