/*
 * Fills a store of hidden objects from a scene folder's XML: each element becomes a new template,
 * which finds its own localised title and is then stored under its uid.
 */
#include "game/progress/HiddenObjectTemplate.h"

#include "core/LogWriter.h"
#include "data/IntlString.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

void CHiddenObjectTemplate::Load(pugi::xml_node element) {
    MHiddenObject::Load(element);
    // The base load must come first, as it reads the uid the title is looked up by.
    title = GetLocalizedString(uid, "TITLE");
}

bool CHiddenObjectStorage::Load(const TPathTemplate& folder) {
    const TPathTemplate path = folder.Join("hiddens.xml");
    // Set before the check, so File() names the path even when the file is missing.
    m_file = path.GetString();
    if (!ResourceFileExists(path)) {
        GetAppLog() << "Resource not found: " << path.GetString();
        return false;
    }
    return RunXmlLoadStep(
        [&] {
            CXmlReader reader(path, "Scene");
            for (pugi::xml_node element : reader.GetRoot().children("Object")) {
                auto object = std::make_shared<CHiddenObjectTemplate>();
                object->Load(element);
                Set(object->uid, object);
            }
        },
        [](const XXmlError& error) { GetAppLog() << "Clues loading error:\n" << error.what(); });
}

}  // namespace VE
