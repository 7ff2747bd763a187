/*
 * Opens a WebGL 2 context on the canvas and resolves the renderer's GL functions from a static
 * table of names and addresses. The context is made current before LoadGlFunctions runs with
 * FindWebGl as its lookup. The first step that fails ends the opening and leaves its reason in
 * error.
 */
#include "platform/web/web_gl.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/gl/gl_functions.h"

namespace fb {

namespace {

struct GlEntry {
    const char* name;
    void* function;
};

// Only the functions the renderer calls, so that no other GL binding is linked.
#define FB_WEB_GL_ENTRY(type, name) {#name, reinterpret_cast<void*>(&::name)},
const GlEntry kWebGl[] = {FB_GL_FUNCTIONS(FB_WEB_GL_ENTRY)};
#undef FB_WEB_GL_ENTRY

void* FindWebGl(const char* name) {
    for (const GlEntry& e : kWebGl)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}

}  // namespace

bool OpenWebGl(const char* selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills every attribute with its default first, so the fields not set below hold defined
    // values.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    // A valid handle is positive; failures come back as zero or a negative result code.
    if (context <= 0) {
        error = "this browser cannot draw the game (WebGL 2 is not available)";
        return false;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the WebGL 2 context cannot be used";
        return false;
    }
    return LoadGlFunctions(FindWebGl, &error);
}

}  // namespace fb
