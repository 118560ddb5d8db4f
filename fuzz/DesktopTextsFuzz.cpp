// The desktop's texts the program reads: the X resource database ("Xft.dpi") and the XDG
// user-dirs file (the documents folder). Whatever the bytes, the text size is 0 or a
// plausible number and the documents folder is empty or an absolute path.

#include "platform/Desktop.h"
#include "platform/Paths.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t dpi = VE::Platform::ParseXftDpi(text);
    if (dpi < 0 || dpi >= 100000) __builtin_trap();
    const std::string folder = VE::Platform::GetDocumentsFolderSetting(text, "/home/user");
    if (!folder.empty() && folder[0] != '/') __builtin_trap();
    return 0;
}
