// The one place the stb libraries' code is compiled: rectangle packing, font baking and PNG
// writing, built from the headers alike on the desktop and in the browser.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
