#pragma once
// The page's WebGL2 context on the canvas, with the renderer's GL functions
// taken from emscripten's own WebGL bindings.
#include <string>

namespace fb {

// Creates a WebGL2 context on the canvas `selector` (depth, antialiasing, no
// alpha), makes it current and loads the GL functions. False with why.
bool OpenWebGl(const char* selector, std::string& error);

}  // namespace fb
