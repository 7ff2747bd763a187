/*
 * Defines the GL pointers, null at first, and fills them by name through the caller's lookup; one
 * flag records whether every required one was found.
 */
#include "platform/gl/gl_functions.h"

namespace fb {

#define FB_GL_DEFINE(type, name) type name = nullptr;
FB_GL_FUNCTIONS(FB_GL_DEFINE)
FB_GL_OPTIONAL_FUNCTIONS(FB_GL_DEFINE)
#undef FB_GL_DEFINE

static bool loaded = false;

bool LoadGlFunctions(GlProcLookup lookup, std::string* error) {
    // Cleared first, so a failed reload doesn't leave an earlier success standing.
    loaded = false;
#define FB_GL_LOAD(type, name)                                                            \
    name = reinterpret_cast<type>(lookup(#name));                                         \
    if (!name) {                                                                          \
        if (error) *error = "GL: function " #name " not found; is a GL context current?"; \
        return false;                                                                     \
    }
    // Returns at the first missing name, before the optional lookups.
    FB_GL_FUNCTIONS(FB_GL_LOAD)
#undef FB_GL_LOAD
#define FB_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(lookup(#name));
    FB_GL_OPTIONAL_FUNCTIONS(FB_GL_LOAD_OPTIONAL)
#undef FB_GL_LOAD_OPTIONAL
    loaded = true;
    return true;
}

bool GlFunctionsLoaded() {
    return loaded;
}

void ForgetGlFunctions() {
    // The pointers keep their old addresses, so a null test can't replace GlFunctionsLoaded().
    loaded = false;
}

}  // namespace fb
