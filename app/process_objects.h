// The process-wide objects that are built before main, declared for the code that uses them.
#pragma once

#include <vector>

#include "app/event_dispatch.h"
#include "geom/trackball.h"
