// Reading a scene file's name without parsing it: a load leaves other scenes'
// files unparsed, so a wrong answer here would load the wrong files.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/content/json_text.h"

namespace fb {
namespace {

TEST(PeekSceneNameTest, NamesOnlyPlainSceneFiles) {
    struct Case {
        std::string text;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {R"({"scene": "Game", "objects": []})", "Game"},
        {" \n{\"objects\": [{\"name\": \"A\", \"children\": [{}]}],\n \"scene\": \"W\"}\n", "W"},
        // Brackets and quotes inside strings do not count.
        {R"({"scene": "S", "objects": [{"name": "a]}\"{["}]})", "S"},
        {R"({"scene": "S"})", "S"},
        // Anything the parser has to judge is left to it.
        {R"({"objects": []})", std::nullopt},
        {R"({"scene": "S\u0041", "objects": []})", std::nullopt},
        {R"({"scene": 3, "objects": []})", std::nullopt},
        {R"({"scene": "S", "scene": "T", "objects": []})", std::nullopt},
        {R"({"scene": "S", "prefab": {}, "objects": []})", std::nullopt},
        {R"({"scene": "S", "objects": [{"name": "A"})", std::nullopt},
        {R"({"scene": "S", "objects": [{"name": "A"]})", std::nullopt},
        {R"({"scene": "S", "objects": []} [])", std::nullopt},
        {R"({"scene": "S", "objects": ["open]})", std::nullopt},
        {std::string(R"({"scene": "S", "objects": [)") + '\0' + "]}", std::nullopt},
        {R"({"scene": "S", "objects": [],})", std::nullopt},
        {"", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeekSceneName(c.text), c.name) << c.text;
    // The scene being loaded is told at once: its file is parsed whole anyway.
    EXPECT_EQ(PeekSceneName(R"({"scene": "S", "objects": [)", "S"), "S");
    EXPECT_EQ(PeekSceneName(R"({"scene": "S", "objects": [)", "T"), std::nullopt);
}

}  // namespace
}  // namespace fb
