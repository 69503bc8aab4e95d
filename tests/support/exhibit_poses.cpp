// The poses, and the settings of a scene's own controls they give.
#include "support/exhibit_poses.h"

#include <algorithm>
#include <string>

#include "stage/scene.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {
// The standard widgets every panel starts with come before a scene's own controls.
const size_t standardWidgets = 5;
} // namespace

const Pose poses[3] = {
    {"as it starts", -1, -1, -1, 0, 0, 0, 0},
    {"first values", 0.3, 1.0, 1, 2, 2500, 30, -20},
    {"second values", 0.8, 4.0, 9, 3, 7000, -60, 45},
};

std::vector<ControlSetting> settingsFor(Scene& scene, const Pose& pose) {
    std::vector<ControlSetting> settings;
    const auto& widgets = scene.panel()->widgets;
    bool pressedOne = false;
    // Buttons only act: every one after the first (the ones that take away) is pressed
    // once before the first (the one that adds) is pressed as often as the pose says.
    for (size_t i = standardWidgets; i < widgets.size(); ++i)
        if (auto* button = dynamic_cast<Button*>(widgets[i].get()); button && pressedOne)
            settings.push_back({int(i - standardWidgets), "1"});
        else if (button)
            pressedOne = true;
    pressedOne = false;
    for (size_t i = standardWidgets; i < widgets.size(); ++i) {
        const int index = int(i - standardWidgets);
        Widget* w = widgets[i].get();
        if (dynamic_cast<Slider*>(w) && pose.slider >= 0) {
            settings.push_back({index, std::to_string(pose.slider)});
        } else if (dynamic_cast<Dial*>(w) && pose.dial >= 0) {
            settings.push_back({index, std::to_string(pose.dial)});
        } else if (auto* row = dynamic_cast<ChoiceRow*>(w); row && pose.choice >= 0) {
            settings.push_back(
                {index, std::to_string(std::min(pose.choice, row->choiceCount - 1))});
        } else if (dynamic_cast<Button*>(w) && !pressedOne && pose.buttonPresses > 0) {
            // Only the first button: it adds (wheels), the others take away again.
            settings.push_back({index, std::to_string(pose.buttonPresses)});
            pressedOne = true;
        }
    }
    return settings;
}
