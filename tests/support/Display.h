#pragma once
// Drawing tests need an X display for the OpenGL driver. Without one they skip, but not in
// CI (the environment variable CI set): there a missing display fails the test, so that a CI
// run can never pass with the drawing left untested.

#include <gtest/gtest.h>

#include <cstdlib>

namespace VE::Test {

// True when DISPLAY is set; otherwise false, after recording a failure when CI is set.
inline bool HasDisplay() {
    if (std::getenv("DISPLAY")) return true;
    if (std::getenv("CI")) ADD_FAILURE() << "CI is set but DISPLAY is not: the drawing tests cannot run";
    return false;
}

}  // namespace VE::Test
