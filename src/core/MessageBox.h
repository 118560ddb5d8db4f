#pragma once
// A message to the player with an OK button. This platform has no dialog for it: the text
// becomes an error entry in the application log and a line on standard error.

#include <string>

namespace VE {

// (I/O)
void ShowMessageBox(const std::string& text, const std::string& caption);

}  // namespace VE
