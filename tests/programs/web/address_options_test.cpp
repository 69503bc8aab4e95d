// The page's address read as the catalogue's options: what a parameter sets, and the notice a
// bad one gives while the others still apply.
#include "programs/web/address_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "roster/roster.h"

namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

// The cases fix three rules. A missing motion gives System. A value other than full or reduced,
// the empty one included, leaves System and adds one notice naming the parameter. A second motion
// keeps the first value and names the repeat. In every case kiosk=1 still applies wherever it
// stands in the query.
TEST(AddressOptionsTest, MotionIsReadAsTheCatalogueReadsItAndABadValueIsNamed) {
    struct Case {
        Query query;
        MotionChoice motion;
        bool kiosk;
        std::vector<std::string> notices;
    } cases[] = {
        {{}, MotionChoice::System, false, {}},
        {{{"motion", "full"}}, MotionChoice::Full, false, {}},
        {{{"motion", "reduced"}}, MotionChoice::Reduced, false, {}},
        {{{"kiosk", "1"}, {"motion", "full"}}, MotionChoice::Full, true, {}},
        {{{"motion", "slow"}, {"kiosk", "1"}},
         MotionChoice::System,
         true,
         {"motion=slow: --motion 'slow' is not full or reduced"}},
        {{{"motion", ""}},
         MotionChoice::System,
         false,
         {"motion=: --motion '' is not full or reduced"}},
        {{{"motion", "full"}, {"motion", "reduced"}},
         MotionChoice::Full,
         false,
         {"motion=reduced: --motion is given twice"}},
    };
    for (const Case& c : cases) {
        // A readable copy of the query, used only in failure messages:
        // {{"motion","slow"},{"kiosk","1"}} gives "motion=slow&kiosk=1&".
        std::string line;
        for (const auto& [name, value] : c.query)
            line += name + "=" + value + "&";
        const AddressOptions read = optionsFromAddress(c.query, catalogueKeys());
        EXPECT_EQ(read.options.motion, c.motion) << line;
        EXPECT_EQ(read.options.kiosk, c.kiosk) << line;
        EXPECT_EQ(read.notices, c.notices) << line;
    }
}

} // namespace
