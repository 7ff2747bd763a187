/*
 * Groups modules by a key of card kind, letter and name, and numbers the members of each group of
 * two or more.
 */
#include "game/instructions/lookalike_marks.h"

#include <map>

#include "game/instructions/card_text.h"
#include "game/modules/module_class.h"
#include "game/modules/module_mark.h"

namespace fb {

std::string LookalikeKey(ModuleClass& module) {
    ModuleType kind = CardKind(module);
    if (kind == ModuleType::Toggle) kind = ModuleType::Switch;  // one look on the bomb
    const ModuleLook look = module.Look();
    return std::to_string(static_cast<int>(kind)) + "|" + look.letter + "|" + look.name;
}

int MarkLookalikeModules(const std::vector<Ref<ModuleClass>>& modules) {
    std::map<std::string, std::vector<ModuleClass*>> byKey;
    for (const auto& ref : modules)
        if (ModuleClass* module = ref.Get()) byKey[LookalikeKey(*module)].push_back(module);
    int marked = 0;
    for (auto& [key, group] : byKey) {
        // With keys A, B, A in module order, the two A modules get 1 and 2 and B stays unmarked,
        // so the result is 2.
        if (group.size() < 2) continue;
        for (size_t i = 0; i < group.size(); ++i) {
            ModuleMark* mark = group[i]->Owner().GetComponent<ModuleMark>();
            // Reusing a mark keeps a second call from stacking another on the module.
            if (!mark) mark = &group[i]->Owner().AddComponent<ModuleMark>();
            mark->Show(std::to_string(i + 1));
            ++marked;
        }
    }
    return marked;
}

}  // namespace fb
