#pragma once
// What scripts export to the user's system beside the application's own services (web links,
// wallpaper, screensavers: app/OsServices.h): widget pictures into the documents folder.
// Names from scripts or data never reach outside that folder.

#include <string>

namespace VE {
class CWidget;
}

namespace VE::Scripting {

// The colour part (".j") of the widget's JPEG picture, copied unchanged to "<widget id>.jpg" in
// the documents folder; nothing for another kind of picture. I/O.
void SaveImage(CWidget* widget);
// The widget's picture written as "<name>.jpg" in the documents folder. I/O.
void SaveImageByName(CWidget* widget, const std::string& name);

// Whether the click areas of the two widgets overlap by more than the fraction of the smaller.
bool WidgetIntersection(CWidget* a, CWidget* b, float fraction);

}  // namespace VE::Scripting
