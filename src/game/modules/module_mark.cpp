#include "game/modules/module_mark.h"

#include "engine/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "game/modules/module_class.h"

namespace fb {

FB_DEFINE_COMPONENT(ModuleMark)

namespace {

constexpr const char* kTagName = "Mark";
constexpr float kTagSide = 0.17f;               // module units; the plates are 0.5 to 1.2 wide
constexpr float kTagInset = 0.03f;              // from the plate's edges
constexpr float kPlateFront = -0.04f;           // the plates' front face (they face -z)
const Color kTagColor{0.95f, 0.76f, 0.29f, 1};  // the cards' mark badge
const Color kInkColor{0.10f, 0.10f, 0.10f, 1};

// The module's plate size in its own units: the first child called Plate or
// Tray; a plate of 0.8 when it has none.
Vec2 PlateSize(const Object& module) {
    for (const char* name : {"Plate", "Tray"})
        if (const Object* plate = module.FindChild(name))
            return {plate->transform.localScale.x, plate->transform.localScale.y};
    return {0.8f, 0.8f};
}

}  // namespace

void ModuleMark::Describe(Describer<ModuleMark>& d) {
    d.State("text", &ModuleMark::text);
}

void ModuleMark::Show(const std::string& newText) {
    text = newText;
    Object& module = Owner();
    Object* tag = module.FindChild(kTagName);
    if (!tag) {
        // Top-left corner of the plate, clear of every module's working parts.
        Vec2 plate = PlateSize(module);
        tag = &GetScene().CreateObject(kTagName, &module);
        tag->transform.localPosition = {-0.5f * plate.x + kTagInset + 0.5f * kTagSide,
                                        0.5f * plate.y - kTagInset - 0.5f * kTagSide,
                                        kPlateFront - 0.006f};
        Object& back = GetScene().CreateObject("Tag", tag);
        back.transform.localScale = {kTagSide, kTagSide, 0.01f};
        auto& backRenderer = back.AddComponent<MeshRenderer>();
        backRenderer.mesh = MeshKind::Cube;
        backRenderer.SetColor(kTagColor);
        Object& label = GetScene().CreateObject("Text", tag);
        label.transform.localPosition = {0, 0, -0.007f};
        auto& labelText = label.AddComponent<TextMesh>();
        labelText.characterSize = 0.13f;
        labelText.color = kInkColor;
        labelText.anchor = TextAnchor::MiddleCenter;
        labelText.alignment = TextAlignment::Center;
    }
    if (auto* label = tag->GetComponentInChildren<TextMesh>()) label->text = text;
}

std::string ModuleMark::Of(const ModuleClass& module) {
    const ModuleMark* mark = module.Owner().GetComponent<ModuleMark>();
    return mark ? mark->text : std::string();
}

}  // namespace fb
