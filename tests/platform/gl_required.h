#pragma once
// Tests that draw need a GL context. CI always has one (SDL's offscreen driver
// over Mesa) and sets FUSEBOX_REQUIRE_GL, so there a missing context fails the
// test instead of hiding it as a skip; elsewhere such a test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace fb::test {

inline bool GlRequired() {
    const char* required = std::getenv("FUSEBOX_REQUIRE_GL");
    return required && *required && std::string_view(required) != "0";
}

}  // namespace fb::test

// Ends the test (or its SetUp) when there is no GL context: a failure where GL
// is required, a skip elsewhere. `why` is what opening the context reported.
#define FB_WITHOUT_GL(why)                                                       \
    do {                                                                         \
        if (::fb::test::GlRequired()) {                                          \
            FAIL() << "no GL context, and FUSEBOX_REQUIRE_GL is set: " << (why); \
        }                                                                        \
        GTEST_SKIP() << "no GL context: " << (why);                              \
    } while (0)
