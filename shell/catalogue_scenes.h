// What the catalogue's windows (the desktop window and the web page) do with the scenes beyond
// the viewer's window: one place, so the two behave alike.
#pragma once

#include <string>
#include <vector>

#include "shell/catalogue_options.h"

class Scene;

// Puts the playlist the options ask for (their --scenes, or every known key) in the registry
// and makes their start the scene on show.
void queueCataloguePlaylist(const CatalogueOptions& options,
                            const std::vector<std::string>& knownKeys);

// Every registered scene as the catalogue shows it: the designed width kept on any window
// shape, controls drawn and answering `uiScale` times larger, captions kept inside narrow
// windows, and the scene list opening on a press (touch screens have no hover).
void prepareCatalogueScenes(double uiScale);

// After a press: unless it landed on the scene list, a list a press had opened folds.
void foldSceneListUnlessPressed();

// The exhibit's title at the top of the viewport, over a frame just drawn (the kiosk's).
void drawCatalogueTitle(Scene& scene, double uiScale);
