#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/ui/ui_walk.h"

namespace fb {

namespace {

UIDrawItem ItemFor(const UIGraphic& g, const UINode& node) {
    UIDrawItem item;
    item.source = node.object;
    item.rect = node.frame.Screen();
    item.color = WithAlpha(g.color, g.color.a * node.groups.alpha);
    if (auto* image = dynamic_cast<const UIImage*>(&g)) {
        item.kind = UIDrawKind::Image;
        item.sprite = image->sprite;
        item.fillMethod = image->fillMethod;
        item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
        item.preserveAspect = image->preserveAspect;
    } else if (auto* text = dynamic_cast<const UIText*>(&g)) {
        item.kind = UIDrawKind::Text;
        item.text = text->text;
        item.fontSize = text->fontSize * node.frame.canvasScale * std::abs(node.frame.scale.y);
        item.alignment = text->alignment;
        item.wrap = text->wrap;
    }
    return item;
}

}  // namespace

std::vector<UIDrawItem> CollectUIDrawList(Scene& scene) {
    std::vector<UIDrawItem> items;
    WalkUI(scene, [&](const UINode& node) {
        for (auto& c : node.object->Components())
            if (auto* g = dynamic_cast<const UIGraphic*>(c.get()); g && g->IsActiveAndEnabled())
                items.push_back(ItemFor(*g, node));
    });
    return items;
}

}  // namespace fb
