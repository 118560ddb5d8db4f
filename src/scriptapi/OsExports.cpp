/*
 * Both exports follow one path: check the widget, turn a name into a target in the documents
 * folder, then write there. One copies bytes that the resource pack already holds, the other has
 * the widget's sprite save itself. A refused name ends either of them before a write. They return
 * nothing, so the caller learns of a failure only from the log. The overlap query updates the
 * widgets' matrices before it hands over to the scenery code.
 */
#include "scriptapi/OsExports.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/PathTemplate.h"
#include "scenery/WidgetOverlap.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "interfaces/IResourcePack.h"
#include "interfaces/ISprite.h"
#include "scenery/Widget.h"

#include <string_view>

namespace VE::Scripting {

namespace {

// "<documents>/<name>.jpg", or empty with a log line when the name is no plain file name.
std::string DocumentsPicture(const std::string& name, const char* what) {
    // Checked before the join, so that a name with folder parts cannot become part of the target
    // path.
    if (!Platform::IsPlainFileName(name)) {
        GetAppLog() << what << ": refused file name " << name;
        return {};
    }
    return JoinPathStrings(Platform::GetDocumentsFolder(), name + ".jpg");
}

}  // namespace

void SaveImage(CWidget* widget) {
    if (!widget) {
        GetAppLog().BeginError() << "Can't save widget's image - widget is null!";
        return;
    }
    IResourcePack* pack = GetResourcePack();
    const std::shared_ptr<CTextureInfo>& texture = widget->GetTextureInfo();
    if (!pack || !texture) return;
    const std::string picture = texture->GetPath().GetString() + ".j";
    // A texture path "ui/a" asks the pack for "ui/a.j"; without such an entry the call ends with
    // no log line.
    if (!pack->FileExists(picture)) return;
    const std::string target = DocumentsPicture(widget->GetId(), "SaveImage");
    if (target.empty()) return;
    TResourceBuffer bytes;
    uint32_t size = 0;
    pack->GetResource(picture, bytes, size);
    // The view carries its size because picture bytes may hold zeros and need not end in one.
    const Platform::TWriteResult written =
        Platform::WriteFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes.get()), size));
    if (!written.ok) GetAppLog().BeginError() << "SaveImage: " << target << " not written - " << written.error;
}

void SaveImageByName(CWidget* widget, const std::string& name) {
    if (!widget) {
        GetAppLog().BeginError() << "Can't save widget's image - widget is null!";
        return;
    }
    if (name.empty()) {
        GetAppLog().BeginError() << "Can't save widget's image - name is null!";
        return;
    }
    // Resolved before the sprite is fetched, so a bad name is logged even for a widget without a
    // picture.
    const std::string target = DocumentsPicture(name, "SaveImageByName");
    if (target.empty()) return;
    ISprite* sprite = widget->GetSprite();
    if (!sprite) {
        GetAppLog().BeginError() << "Can't save widget's image - widget has no picture!";
        return;
    }
    if (!sprite->SaveToFile(target)) GetAppLog().BeginError() << "SaveImageByName: " << target << " not written";
}

// A question about the widgets' coordinates: a setter of their places just before counts.
bool WidgetIntersection(CWidget* a, CWidget* b, float fraction) {
    for (CWidget* widget : {a, b})
        if (widget) widget->UpdateMatrix();
    // The bare name would also find this wrapper; the qualifier selects the scenery function.
    return VE::WidgetIntersection(a, b, fraction);
}

}  // namespace VE::Scripting
