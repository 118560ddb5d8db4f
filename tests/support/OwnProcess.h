#pragma once
// A case that needs a process to itself: one that starts or ends what a process sets up only
// once (the script interpreter, OpenAL's choice of output), or that builds the whole
// application, which starts the interpreter and finalises it. Run alone, as CTest runs every
// case, it runs in this process. Run with other cases (the program run whole, or filtered to
// several), it runs again in a process of its own, this program filtered to the case, and its
// result there (passed, failed with the process's output, skipped with its reason) is its
// result here; the case then ends at once.
//   TEST(Suite, Case) {
//       if (!RunsInThisProcess()) return;
//       ...
// A fixture that prepares such a case asks in its SetUp, before anything else, and leaves it
// unprepared when the answer is no; the case's own question gets the same answer and starts no
// second process.

namespace VE::Test {

bool RunsInThisProcess();

}  // namespace VE::Test
