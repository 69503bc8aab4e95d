// A fixture for GL tests that go through every exhibit of the catalogue: the exhibits are
// built once, and each test starts and ends in the state a fresh context has.
#pragma once

#include <gtest/gtest.h>
#include <vector>

#include "roster/roster.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"

class EveryExhibitTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (SceneRegistry::instance().count() == 0)
            buildCataloguePlaylist();
    }
    void SetUp() override { gltest::resetState(); }
    void TearDown() override { gltest::resetState(); }

    // The exhibits in the order a lesson shows them.
    static const std::vector<Scene*>& scenes() { return teachingOrder(); }
};
