/*
 * Sends one message to both outputs and returns without waiting for the player to answer.
 */
#include "core/MessageBox.h"

#include "core/LogWriter.h"

#include <iostream>

namespace VE {

void ShowMessageBox(const std::string& text, const std::string& caption) {
    GetAppLog().BeginError() << caption << ": " << text;
    std::cerr << caption << ": " << text << std::endl;
}

}  // namespace VE
