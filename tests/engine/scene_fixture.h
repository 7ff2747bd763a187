#pragma once
// A scene with a captured log, and helpers to step frames at a fixed frame time.
#include <gtest/gtest.h>

#include "engine/scene.h"

namespace fb::test {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        scene.log.capture = true;
        scene.SeedAll(1);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }

    Scene scene;
};

}  // namespace fb::test
