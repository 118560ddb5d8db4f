/*
 * Error entries pass a first-time check on a string key before they reach the application log.
 */
#include "core/AuthorNotices.h"

#include "core/LogWriter.h"
#include "core/SaidOnce.h"

namespace VE {

void SayAuthorMistakeOnce(const char* kind, const std::string& file, const std::string& name, const std::string& text) {
    // The newlines keep "ab", "c" and "a", "bc" different keys; `text` is left out, so a changed
    // wording alone stays silent.
    if (!SaidOnce().First(std::string(kind) + '\n' + file + '\n' + name)) return;
    GetAppLog().BeginError() << file << ": " << text;
}

void SayErrorOnce(const std::string& text) {
    if (SaidOnce().First(text)) GetAppLog().BeginError() << text;
}

}  // namespace VE
