// Where every scene's light 0 stands and how bright its highlights are: the scene sets the light
// up from these, and models that work out their highlights themselves read them too.
#pragma once

#include "core/vec.h"

// Light 0 in eye coordinates, and its specular strength.
inline constexpr Vec3 sceneLightPosition = {0.0, 10.0, 10.0};
inline constexpr double sceneLightSpecular = 0.8;
