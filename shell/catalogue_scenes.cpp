#include "shell/catalogue_scenes.h"

#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/control_panel.h"
#include "widgets/scene_list.h"

void prepareCatalogueScenes(double uiScale) {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.keepDesignedWidth = true;
    for (auto& entry : registry.scenesByKey) {
        entry.second->panel()->uiScale = uiScale;
        entry.second->panel()->fitCaptionsToWindow = true;
        entry.second->panel()->sceneList->opensOnPress = true;
    }
}

void foldSceneListUnlessPressed() {
    Scene* scene = SceneRegistry::instance().current();
    if (scene && !scene->panel()->isSceneList(hoveredInteractor))
        scene->panel()->sceneList->pressedElsewhere();
}
