// GL 1.1's 2D textures on the layer: texture objects, their images and parameters, and the one
// texture unit's state. The front end keeps the unit's state with the other attributes, so that
// glPushAttrib saves it; this part keeps the objects and tells the device what to sample.
#pragma once

namespace portable_gl {

struct TextureUnit {
    bool enabled = false;      // GL_TEXTURE_2D
    unsigned bound = 0;        // the bound texture's name; 0 is the default texture
    unsigned envMode = 0x2100; // GL_MODULATE
};

// The unit's state as it is now (held by the front end).
TextureUnit& textureUnit();

// Before a draw: hands the device the bound texture if texturing is on and the texture is
// complete (an image, and filters that need no mipmaps), as GL does; otherwise none.
void textureForDraw();

} // namespace portable_gl
