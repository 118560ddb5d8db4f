#pragma once
// An author's mistakes in the game's data files that the game reads past as it always has (a
// picture no texture definition has, an attribute no record has, a number pair written with a
// comma...): each is said as one error entry of the application log, so that the log's error
// links lead to it among the routine lines, naming the file and the name it concerns. A
// mistake is said once for the whole run, however often its file is read again or the mistake
// repeats in it.

#include <string>

namespace VE {

// Writes the error entry "<file>: <text>" to the application log the first time this kind of
// mistake meets this file and name; later calls with the same three say nothing. `kind` tells mistakes about
// the same name apart ("img", "unknown attribute"); `text` names the name itself.
void SayAuthorMistakeOnce(const char* kind, const std::string& file, const std::string& name, const std::string& text);

// Writes the error entry `text` the first time it comes in the run: a fault of a file that is
// met again at every use of the file (a picture that does not decode), the text naming the file.
void SayErrorOnce(const std::string& text);

}  // namespace VE
