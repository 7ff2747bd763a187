/*
 * Registers a text label's content, colour, size, placement and width limit as named fields;
 * measuring is left to the renderer.
 */
#include "engine/render/text_mesh.h"

namespace fb {

FB_DEFINE_COMPONENT(TextMesh)

void TextMesh::Describe(Describer<TextMesh>& d) {
    d.Field("text", &TextMesh::text);
    d.Field("color", &TextMesh::color);
    d.Field("characterSize", &TextMesh::characterSize);
    d.Field("anchor", &TextMesh::anchor);
    d.Field("alignment", &TextMesh::alignment);
    d.Field("maxWidth", &TextMesh::maxWidth);
}

}  // namespace fb
