#include "core/AuthorNotices.h"

#include "core/LogWriter.h"

#include <set>
#include <tuple>

namespace VE {

void SayAuthorMistakeOnce(const char* kind, const std::string& file, const std::string& name, const std::string& text) {
    static std::set<std::tuple<std::string, std::string, std::string>> said;
    if (!said.emplace(kind, file, name).second) return;
    GetAppLog().BeginError() << file << ": " << text;
}

}  // namespace VE
