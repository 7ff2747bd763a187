#include "platform/gl/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace fb {
namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(BakeFontAtlas(kFontPath, 32, &font, &error)) << error;
    }
    static FontAtlas font;

    TextLayout Layout(std::string_view text, Vec2 box = {0, 0},
                      TextAnchor anchor = TextAnchor::UpperLeft, float size = 32) {
        return LayoutText(font, text, size, box, anchor);
    }
};

FontAtlas FontAtlasTest::font;

TEST_F(FontAtlasTest, BakesAsciiLatin1AndExtrasIntoOneAtlas) {
    EXPECT_GT(font.width, 0);
    EXPECT_EQ(font.pixels.size(), static_cast<size_t>(font.width) * font.height);
    EXPECT_TRUE(std::any_of(font.pixels.begin(), font.pixels.end(), [](uint8_t p) { return p; }));
    EXPECT_NEAR(font.ascent - font.descent, 32, 0.5f);
    for (uint32_t c : {uint32_t('A'), uint32_t('~'), 0xE7u /* c cedilla */, 0xF1u /* n tilde */,
                       0xE3u /* a tilde */, 0xBFu /* inverted ? */, 0x20ACu /* euro */}) {
        const Glyph* g = font.Find(c);
        ASSERT_NE(g, nullptr) << "code point " << c;
        EXPECT_GT(g->advance, 0);
        EXPECT_GT(g->max.x, g->min.x);
        EXPECT_GE(g->uvMin.x, 0);
        EXPECT_LE(g->uvMax.x, 1);
    }
    EXPECT_EQ(font.Find(0x4E2D), nullptr);
}

// The atlas is cut to the rows its glyphs use, and every glyph's UVs point at
// texels of its own size inside it (UVs computed for a taller atlas would not).
TEST_F(FontAtlasTest, AtlasIsCutToItsGlyphsAndUvsMatchTheCut) {
    float lowest = 0;
    for (const Glyph& g : font.glyphs) {
        if (g.max.x <= g.min.x) continue;  // the space has no texels
        EXPECT_GE(g.uvMax.y, 0) << g.codepoint;
        EXPECT_LE(g.uvMin.y, 1) << g.codepoint;
        EXPECT_NEAR((g.uvMin.y - g.uvMax.y) * static_cast<float>(font.height), g.max.y - g.min.y,
                    1.01f)
            << g.codepoint;
        lowest = std::max(lowest, g.uvMin.y * static_cast<float>(font.height));
    }
    EXPECT_LT(static_cast<float>(font.height) - lowest, 2 + 3 + 4) << "empty rows at the bottom";
    EXPECT_LT(font.height, font.width);
}

TEST_F(FontAtlasTest, BakeErrorsSayWhatWentWrong) {
    FontAtlas out;
    std::string error;
    EXPECT_FALSE(BakeFontAtlas("/no/such/font.ttf", 32, &out, &error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(BakeFontAtlasFromMemory({1, 2, 3, 4, 5, 6, 7, 8}, 32, &out, &error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    EXPECT_FALSE(BakeFontAtlasFromMemory({}, 32, &out, &error));

    // A truncated file is refused before the rasterizer reads past its end.
    std::ifstream file(kFontPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(BakeFontAtlasFromMemory(bytes, 32, &out, &error));
}

TEST_F(FontAtlasTest, MoreCharactersAndLargerSizesAreWider) {
    TextLayout wire = Layout("Wire"), wires = Layout("Wires");
    EXPECT_GT(wires.size.x, wire.size.x);
    EXPECT_EQ(wire.quads.size(), 4u);
    EXPECT_EQ(wire.lineCount, 1);
    EXPECT_NEAR(Layout("Wire", {}, TextAnchor::UpperLeft, 64).size.x, 2 * wire.size.x, 1e-3f);
    EXPECT_NEAR(wire.size.y, 32, 0.5f);
}

TEST_F(FontAtlasTest, WrapsAtSpacesToFitTheBox) {
    float twoWords = Layout("alpha beta").size.x;
    TextLayout wrapped = Layout("alpha beta gamma", {twoWords + 1, 200});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, twoWords + 1);
    EXPECT_NEAR(wrapped.size.y, 32 + font.LineHeight(), 0.5f);
    EXPECT_EQ(wrapped.quads.size(), 14u);  // the space at the break draws nothing
    // "gamma" starts a new line at the left edge, one line lower.
    const GlyphQuad& a1 = wrapped.quads[0];   // 'a' of alpha
    const GlyphQuad& g = wrapped.quads[9];    // 'g' of gamma
    const GlyphQuad& a2 = wrapped.quads[10];  // 'a' of gamma
    EXPECT_NEAR(g.min.x, a1.min.x, 3);
    EXPECT_NEAR(a1.min.y - a2.min.y, font.LineHeight(), 1e-3f);

    // A word wider than the box gets a line of its own; '\n' always breaks.
    EXPECT_EQ(Layout("a incomprehensibilities b", {60, 100}).lineCount, 3);
    EXPECT_EQ(Layout("one\ntwo").lineCount, 2);
    EXPECT_EQ(Layout("one\n\ntwo").lineCount, 3);
    EXPECT_EQ(
        LayoutText(font, "alpha beta gamma", 32, {10, 10}, TextAnchor::UpperLeft, false).lineCount,
        1);
}

// Every anchor moves the same block of text by the free space in the box.
TEST_F(FontAtlasTest, AnchorsPlaceTheTextInTheBox) {
    const Vec2 box(400, 300);
    TextLayout reference = Layout("Defuse", box, TextAnchor::UpperLeft);
    const Vec2 free = box - reference.size;
    // 'D' sits just under the top of the box (capitals leave room for accents).
    EXPECT_LE(reference.quads[0].max.y, box.y);
    EXPECT_GT(reference.quads[0].max.y, box.y - 8);
    for (int a = 0; a < 9; ++a) {
        TextLayout moved = Layout("Defuse", box, static_cast<TextAnchor>(a));
        Vec2 expected(free.x * static_cast<float>(a % 3) / 2,
                      -free.y * static_cast<float>(a / 3) / 2);
        ASSERT_EQ(moved.quads.size(), reference.quads.size());
        for (size_t q = 0; q < moved.quads.size(); ++q) {
            EXPECT_NEAR(moved.quads[q].min.x - reference.quads[q].min.x, expected.x, 1e-3f);
            EXPECT_NEAR(moved.quads[q].min.y - reference.quads[q].min.y, expected.y, 1e-3f);
        }
    }
    // Centred lines of different widths share one centre.
    TextLayout two = Layout("a\nwide line", box, TextAnchor::MiddleCenter);
    float centreA = (two.quads[0].min.x + two.quads[0].max.x) / 2;
    float left = two.quads[1].min.x, right = two.quads.back().max.x;
    EXPECT_NEAR(centreA, box.x / 2, 4);
    EXPECT_NEAR((left + right) / 2, box.x / 2, 4);
}

TEST_F(FontAtlasTest, UnknownCodePointsDrawTheFallbackGlyph) {
    // CJK, an emoji, a malformed byte and a tab.
    TextLayout layout = Layout("a\xE4\xB8\xAD\xF0\x9F\x98\x80\xFF\tb");
    EXPECT_EQ(layout.quads.size(), 5u);
    EXPECT_EQ(Layout("").quads.size(), 0u);
    EXPECT_EQ(Layout("", {100, 100}).lineCount, 1);
    EXPECT_TRUE(LayoutText(FontAtlas{}, "abc", 32, {}, TextAnchor::UpperLeft).quads.empty());
}

// Every string value under a "text" key or in a table's "terms", at any depth.
void CollectShownTexts(const nlohmann::json& j, bool shown, std::vector<std::string>& out) {
    if (j.is_string() && shown) out.push_back(j.get<std::string>());
    if (j.is_array())
        for (const auto& item : j)
            CollectShownTexts(item, shown, out);
    if (j.is_object())
        for (const auto& [key, value] : j.items())
            CollectShownTexts(value, shown || key == "text" || key == "terms", out);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(FontAtlasTest, EveryLetterOfTheFiveLanguagesAndOfTheContentIsBaked) {
    // The letters the game's languages write, capitals included, whether or
    // not today's tables use them.
    const char* letters =
        "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸàâæçéèêëîïôœùûüÿ«»’"  // French
        "ÄÖÜẞäöüß„“”"                          // German
        "ÁÍÑÓÚáíñóú¿¡"                         // Spanish
        "ÃÕãõ";                                // Portuguese
    std::vector<std::string> texts{letters};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FUSEBOX_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        CollectShownTexts(nlohmann::json::parse(ReadAll(entry.path())), false, texts);
    }
    for (const std::string& text : texts)
        for (uint32_t c : DecodeUtf8(text))
            EXPECT_TRUE(c == '\n' || font.Find(c))
                << "U+" << std::hex << c << " in \"" << text << '"';
}

TEST_F(FontAtlasTest, ThePagesCutFontKeepsEveryBakedCharacter) {
    // cmake/web.cmake cuts the font to a list of ranges; a character baked
    // here but cut there would draw as the fallback glyph in the browser only.
    const std::string cmake = ReadAll(FUSEBOX_TESTS_DIR "/../cmake/web.cmake");
    std::smatch list;
    ASSERT_TRUE(std::regex_search(cmake, list, std::regex("--unicodes=([0-9A-Fa-fU+,\\-]+)")));
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    std::stringstream items(list[1].str());
    for (std::string item; std::getline(items, item, ',');) {
        const size_t dash = item.find('-');
        const uint32_t first = std::stoul(item.substr(2, dash - 2), nullptr, 16);
        const uint32_t last =
            dash == std::string::npos ? first : std::stoul(item.substr(dash + 3), nullptr, 16);
        ranges.emplace_back(first, last);
    }
    for (const Glyph& g : font.glyphs)
        EXPECT_TRUE(
            std::any_of(ranges.begin(), ranges.end(),
                        [&](auto r) { return g.codepoint >= r.first && g.codepoint <= r.second; }))
            << "U+" << std::hex << g.codepoint << " is baked but cut from the page's font";
}

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        const char* text;
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"a\xC3\xA7\xC3\xA3o", {'a', 0xE7, 0xE3, 'o'}},          // "ação"
        {"\xE2\x82\xAC", {0x20AC}},                              // euro sign
        {"\xF0\x9F\x98\x80", {0x1F600}},                         // emoji
        {"\xC3", {0xFFFD}},                                      // truncated
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.codepoints) << c.text;
}

}  // namespace
}  // namespace fb
