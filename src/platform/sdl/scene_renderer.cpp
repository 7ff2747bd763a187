/*
 * Draws a scene in two passes over a black frame: first the world, once for each enabled camera,
 * then the UI on top. Init needs a current GL context, since it uploads the font atlas as a
 * coverage texture, and has to succeed before Draw. Cameras are gathered afresh on each Draw, so
 * changes in the hierarchy show at once.
 */
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "platform/sdl/gl_functions.h"

namespace fb {

namespace {

// Every enabled camera on an active object, lowest depth first.
void CollectCameras(const Object& o, std::vector<Camera*>& out) {
    // An inactive object ends the walk here, so cameras further down its branch are skipped too.
    if (!o.ActiveInHierarchy()) return;
    for (auto& c : o.Components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->Enabled()) out.push_back(cam);
    for (auto& child : o.Children()) CollectCameras(*child, out);
}

}  // namespace

bool SceneRenderer::Init(const std::string& fontPath, std::string* error) {
    if (!draw3d.Init(error) || !draw2d.Init(error)) return false;
    if (!BakeFontAtlas(fontPath, 48, &font, error)) return false;
    fontTexture.CreateCoverage(font.width, font.height, font.pixels.data());
    return true;
}

void SceneRenderer::Shutdown() {
    meshes.clear();
    // Assigning an empty texture releases the old one; GL deletes it only while its functions are
    // still loaded.
    fontTexture = GlTexture();
}

void SceneRenderer::Draw(Scene& scene, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawWorld(scene, width, height);
    DrawUI(scene, width, height);
}

void SceneRenderer::DrawWorld(Scene& scene, int width, int height) {
    std::vector<Camera*> cameras;
    for (auto& root : scene.Roots()) CollectCameras(*root, cameras);
    // Stable, so cameras of equal depth keep their hierarchy order: depths 1, 0, 0 draw as second,
    // third, first.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    for (Camera* cam : cameras) {
        if (cam->clearColorBuffer) {
            glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // The picture so far stays, and with depth reset this camera draws over it whatever
            // the distances.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        draw3d.Begin(cam->ViewMatrix(), cam->ProjectionMatrix(aspect), DirectionalLight{});
        draw3d.End();
    }
}

void SceneRenderer::DrawUI(Scene&, int width, int height) {
    draw2d.Begin(width, height);
    draw2d.End();
}

}  // namespace fb
