// The exhibit as a screen reader is told it, as JSON for the page's mirror of hidden elements.
#pragma once

#include <string>

#include "shell/accessible_view.h"

// {"key", "title", "description", "focused", "stops": [{"role", "label", "value", "min", "max",
// "step", "valueText", "choices", "checked", "expanded" (null for a button that opens nothing)}]},
// roles as WAI-ARIA names them.
std::string accessibleJson(const AccessibleExhibit& exhibit);
