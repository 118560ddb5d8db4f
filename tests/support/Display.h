#pragma once
// Drawing tests need an X display for the OpenGL driver. Without one they skip, but not in
// CI (the environment variable CI set): there a missing display fails the test, so that a CI
// run can never pass with the drawing left untested.

#include <gtest/gtest.h>

#include <cstdlib>

// For a fixture's SetUp: returns from it skipping the test, or with a fatal failure in CI
// (a fatal one, so that the test body does not run without a device).
#define VE_REQUIRE_DISPLAY()                                                                           \
    do {                                                                                               \
        if (!std::getenv("DISPLAY")) {                                                                 \
            if (std::getenv("CI")) FAIL() << "CI is set but DISPLAY is not: drawing cannot be tested"; \
            GTEST_SKIP() << "no X display";                                                            \
        }                                                                                              \
    } while (0)
