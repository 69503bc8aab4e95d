// The query parameters become the catalogue's command-line arguments, so the page and the
// desktop catalogue accept and refuse exactly the same values.
#include "programs/web/address_options.h"

namespace {

// name is the catalogue option without its leading dashes.
struct Parameter {
    const char* name;
    bool flag; // 1 turns the option on, 0 leaves it off; a value is passed on as given
};

// Besides the page's own parameters and contrast, only these names reach the catalogue's parser.
const Parameter parameters[] = {{"scenes", false},     {"start", false},    {"tour", false},
                                {"idle-reset", false}, {"ui-scale", false}, {"kiosk", true},
                                {"hide-cursor", true}, {"motion", false}};

const Parameter* parameterNamed(const std::string& name) {
    for (const Parameter& parameter : parameters)
        if (name == parameter.name)
            return &parameter;
    return nullptr;
}

} // namespace

// Page parameters are skipped without a notice.
bool isPageParameter(const std::string& name) {
    return name == "clock" || name == "bench" || name == "bench-span";
}

AddressOptions optionsFromAddress(const std::vector<std::pair<std::string, std::string>>& query,
                                  const std::vector<std::string>& knownKeys) {
    AddressOptions result;
    std::vector<std::string> accepted;
    // Each parameter is tried after those already accepted, in the query's order. For example,
    // kiosk=yes gets the notice "kiosk=yes: kiosk is 1 (on) or 0 (off)", and tour=30 is tried as
    // --tour 30.
    for (const auto& [name, value] : query) {
        if (isPageParameter(name))
            continue;
        const std::string shown = name + "=" + value;
        // contrast=high is the catalogue's --high-contrast; normal, the default, adds nothing.
        if (name == "contrast") {
            if (value == "high")
                accepted.push_back("--high-contrast");
            else if (value != "normal")
                result.notices.push_back(shown + ": contrast is high or normal");
            continue;
        }
        const Parameter* parameter = parameterNamed(name);
        if (!parameter) {
            result.notices.push_back(shown + ": unknown parameter");
            continue;
        }
        // The trial parses everything accepted so far plus this one, so a value the parser refuses
        // only in combination with an earlier one is left out, while the earlier one stays.
        std::vector<std::string> args = accepted;
        if (parameter->flag) {
            if (value != "0" && value != "1") {
                result.notices.push_back(shown + ": " + name + " is 1 (on) or 0 (off)");
                continue;
            }
            // kiosk=0 is valid and simply adds nothing.
            if (value == "0")
                continue;
            args.push_back("--" + name);
        } else {
            args.push_back("--" + name);
            args.push_back(value);
        }
        CatalogueOptions trial;
        const std::string problem = parseCatalogueOptions(args, knownKeys, trial);
        if (!problem.empty()) {
            result.notices.push_back(shown + ": " + problem);
            continue;
        }
        accepted = args;
    }
    // Its result is not checked, because accepted was last assigned only after a trial parse of
    // exactly these arguments found no problem.
    parseCatalogueOptions(accepted, knownKeys, result.options);
    return result;
}
