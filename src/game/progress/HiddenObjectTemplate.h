#pragma once
// The run-time record of one hidden object: its file record, the five script methods the
// game binds to the scene's script class, and its localised title. The keyed store loads a
// scene folder's "hiddens.xml".
//
// Ownership: templates are held by shared pointers (the storages, the game and its
// drag-and-drop rules share them); the title belongs to the string tables.

#include "core/FlatStorage.h"
#include "core/Guid.h"
#include "generated/MHiddenRecords.h"
#include "script/ScriptMethod.h"

#include <memory>
#include <string>

namespace VE {

class CHiddenObjectTemplate : public Generated::MHiddenObject {
public:
    // The record, then the title: the string of (uid, "TITLE"); none when there is none.
    void Load(pugi::xml_node element) override;

    // The list label: the title when there is a non-empty one, else the list name.
    const std::string& Label() const { return title && !title->empty() ? *title : _name; }

    // The script methods, named prefix + uid in 32 hexadecimal digits; empty until bound.
    CScriptMethod dropMethod;        // "HO_DROP_"
    CScriptMethod dragMethod;        // "HO_DRAG_"
    CScriptMethod badDropMethod;     // "HO_BADDROP_"
    CScriptMethod clickOnceMethod;   // "HO_CLICKONCE_"
    CScriptMethod afterActivation;   // "HO_AFTER_ACTIVATION_"
    const std::string* title = nullptr;
};

using THiddenObjectGuid = GuidT<GUID_HIDDENOBJECT>;
using TTemplatePtr = std::shared_ptr<CHiddenObjectTemplate>;

class CHiddenObjectStorage : public CFlatStorage<THiddenObjectGuid, std::shared_ptr<CHiddenObjectTemplate>> {
public:
    // The folder's "hiddens.xml": every "Object" of the root "Scene" in document order, a
    // later record replacing an earlier one of its uid. False (with a log line) when the file
    // is missing or a record is bad; the records read before stay. I/O.
    bool Load(const TPathTemplate& folder) override;
    // The resource path of the file last read; empty before a read.
    const std::string& File() const { return m_file; }

private:
    std::string m_file;
};

}  // namespace VE
