// JSON of the accessible exhibit: strings escaped as JSON asks, numbers finite.
#include "programs/web/accessible_json.h"

#include <cmath>
#include <cstdio>

namespace {

void quoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

void number(std::string& out, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", std::isfinite(value) ? value : 0.0);
    out += text;
}

} // namespace

std::string accessibleJson(const AccessibleExhibit& exhibit) {
    std::string out = "{\"key\":";
    quoted(out, exhibit.key);
    out += ",\"title\":";
    quoted(out, exhibit.title);
    out += ",\"description\":";
    quoted(out, exhibit.description);
    out += ",\"focused\":" + std::to_string(exhibit.focused) + ",\"stops\":[";
    for (size_t i = 0; i < exhibit.stops.size(); ++i) {
        const AccessibleStop& stop = exhibit.stops[i];
        // Every stop but the first is preceded by a comma.
        out += i ? ",{\"role\":" : "{\"role\":";
        quoted(out, ariaRole(stop.role));
        out += ",\"label\":";
        quoted(out, stop.label);
        out += ",\"value\":";
        number(out, stop.value);
        out += ",\"min\":";
        number(out, stop.minimum);
        out += ",\"max\":";
        number(out, stop.maximum);
        out += ",\"step\":";
        number(out, stop.step);
        out += ",\"valueText\":";
        quoted(out, stop.valueText);
        out += ",\"choices\":[";
        for (size_t c = 0; c < stop.choices.size(); ++c) {
            if (c)
                out += ',';
            quoted(out, stop.choices[c]);
        }
        // Stops that are not expandable get null, which is neither true nor false.
        out += "],\"checked\":" + std::to_string(stop.checked) + ",\"expanded\":" +
               (!stop.expandable ? "null"
                : stop.expanded  ? "true"
                                 : "false") +
               "}";
    }
    return out + "]}";
}
