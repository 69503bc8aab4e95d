/*
 * Sets up the shared SceneRegistry for the catalogue: queues the playlist and picks the start
 * scene, sizes and reconfigures the panel of every registered scene, folds a press-opened scene
 * list, and overlays the title on a drawn frame. prepareCatalogueScenes walks scenesByKey, so it
 * reaches scenes outside the playlist too. The press and drawing helpers read the event-dispatch
 * globals hoveredInteractor and ViewportSize.
 */
#include "shell/catalogue_scenes.h"

#include <GL/freeglut.h>

#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/control_panel.h"
#include "widgets/scene_list.h"
#include "widgets/title_caption.h"

void queueCataloguePlaylist(const CatalogueOptions& options,
                            const std::vector<std::string>& knownKeys) {
    SceneRegistry& registry = SceneRegistry::instance();
    for (const std::string& key : playlistKeys(options, knownKeys))
        registry.appendToPlaylist(key);
    // Scans from the end and keeps overwriting, so when the start key appears more than once the
    // lowest index wins. When nothing matches, currentIndex keeps whatever it held.
    for (int i = registry.count() - 1; i >= 0; --i)
        if (registry.at(i)->key() == options.start)
            registry.currentIndex = i;
}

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
    // Decides from hoveredInteractor, so it belongs after the press has gone through the mouse
    // handler, as the session does it.
    Scene* scene = SceneRegistry::instance().current();
    if (scene && !scene->panel()->isSceneList(hoveredInteractor))
        scene->panel()->sceneList->pressedElsewhere();
}

void drawCatalogueTitle(Scene& scene, double uiScale) {
    // The frame gives the scene's projection back; the caption is laid out in pixels.
    glMatrixMode(GL_PROJECTION);
    // Pushing and popping the projection around the pixel-space caption hands the scene's own
    // projection back unchanged.
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, ViewportSize.width, 0, ViewportSize.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    drawTitleCaption(scene.title(), ViewportSize.width, ViewportSize.height, uiScale);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
