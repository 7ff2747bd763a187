// The player's language across restarts: the language button stores the
// choice, the next start takes it back, and a start with nothing chosen
// follows the device's preferred languages where the game has a table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/feedback/change_language_button.h"
#include "game/feedback/language_choice.h"
#include "platform/loop/device_languages.h"

namespace fb {
namespace {

// The cases show the rule: the code is the lower-cased part before the first separator, so
// "pt_BR.UTF-8" and "PT" both give "pt", and three letters pass too ("fil"). The result is empty
// when that part is missing ("-pt") or is no short language code ("C", "POSIX", "english").
TEST(LanguageChoice, LanguageCodesOfLocalesAndBrowserTags) {
    const std::map<std::string, std::string> cases = {
        {"pt-BR", "pt"}, {"pt_BR.UTF-8", "pt"}, {"PT", "pt"},
        {"es", "es"},    {"de_DE@euro", "de"},  {"fil-PH", "fil"},
        {"C", ""},       {"C.UTF-8", ""},       {"POSIX", ""},
        {"", ""},        {"-pt", ""},           {"english", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(LanguageCode(locale), code) << locale;
}

// A start, as the app makes it: tables, a settings store kept between
// starts, then the start language.
struct Start {
    std::string language;
    // Holds the text of Warning entries only; entries of other levels are dropped.
    std::vector<std::string> warnings;
};

// `kept` goes in and comes out: the start works on a copy of it, and whatever the start did to
// that copy is written back for the caller to check.
Start StartWith(MemorySettings& kept, const std::vector<std::string>& tables,
                const std::vector<std::string>& device) {
    Scene scene;
    scene.log.capture = true;
    auto settings = std::make_unique<MemorySettings>(kept);
    // The scene takes ownership of the settings on the next line. The raw pointer stays good
    // because moving a unique_ptr does not move the object it owns, but it must not outlive
    // `scene`.
    MemorySettings* store = settings.get();
    scene.settings = std::move(settings);
    // The tables carry no texts. Only their names and order count here, the first being the last
    // resort, and they must be in place before the start language is chosen from them.
    for (const std::string& t : tables)
        scene.localization.AddLanguage(t, {});
    ApplyStartLanguage(scene, device);
    kept = *store;
    Start out{scene.localization.CurrentLanguage(), {}};
    for (const LogEntry& e : scene.log.entries)
        if (e.level == LogLevel::Warning) out.warnings.push_back(e.text);
    return out;
}

TEST(LanguageChoice, TheStartLanguageIsTheStoredChoiceElseTheDevicesElseTheFirstTable) {
    const std::vector<std::string> three = {"English", "Portuguese", "Spanish"};
    const std::vector<std::string> five = {"English", "Portuguese", "Spanish", "French", "German"};
    struct Case {
        const char* what;
        // The stored number of a language, where 1 is English and 3 is Spanish; 0 means that
        // nothing was chosen.
        int stored;
        std::vector<std::string> tables, device;
        const char* language;
        bool warns;
    };
    // Two cases traced: with {"fr-FR", "es-419", "pt"} and three tables, French has no table, so
    // Spanish wins before "pt" is tried. With 4 stored and three tables, the choice has no table,
    // so the start warns and falls back to the device's "pt-BR".
    const Case cases[] = {
        {"nothing chosen, a Portuguese browser", 0, three, {"pt-BR", "en-US"}, "Portuguese", false},
        {"the first preferred language with a table wins",
         0,
         three,
         {"fr-FR", "es-419", "pt"},
         "Spanish",
         false},
        {"a French desktop once the French table exists",
         0,
         five,
         {"fr_FR.UTF-8"},
         "French",
         false},
        {"a German browser before the German table exists", 0, three, {"de-DE"}, "English", false},
        {"a locale that names no language", 0, three, {"C"}, "English", false},
        {"no device language", 0, three, {}, "English", false},
        {"the choice beats the device", 3, three, {"pt-BR"}, "Spanish", false},
        {"English chosen on a Portuguese phone", 1, three, {"pt-BR"}, "English", false},
        {"a choice whose table is gone", 4, three, {"pt-BR"}, "Portuguese", true},
        {"a number no language has", 77, three, {"es"}, "Spanish", true},
    };
    for (const Case& c : cases) {
        MemorySettings kept;
        // For 0 the key is left out altogether, so these cases run on a store that has never held
        // a choice.
        if (c.stored) kept.SetInt(kLanguageSettingKey, c.stored);
        Start start = StartWith(kept, c.tables, c.device);
        EXPECT_EQ(start.language, c.language) << c.what;
        EXPECT_EQ(!start.warnings.empty(), c.warns) << c.what;
        // The stored value is the player's: a start never writes or drops it.
        EXPECT_EQ(kept.GetInt(kLanguageSettingKey), c.stored) << c.what;
    }
}

// The built-in game: the menu's language button stores the choice, and the
// next start (a restart, a reload) comes back in it, with the button
// offering another language.
class BuiltInLanguageChoice : public ::testing::Test {
protected:
    struct Game {
        Scene scene;
        // Not owned: it points into `scene.settings` and is good as long as this Game lives.
        MemorySettings* store = nullptr;
    };
    // Starts the whole game on a copy of `kept`, so a choice made in it reaches the next start
    // only if the test copies `store` back. Settings and log capture come before the content is
    // loaded, and the start language after it, followed by one frame.
    std::unique_ptr<Game> StartGame(const MemorySettings& kept,
                                    const std::vector<std::string>& device) {
        auto game = std::make_unique<Game>();
        auto settings = std::make_unique<MemorySettings>(kept);
        game->store = settings.get();
        game->scene.settings = std::move(settings);
        game->scene.log.capture = true;
        game->scene.input.screenSize = {1080, 1920};
        RegisterBuiltInClips(game->scene);
        std::string message;
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(LoadContentFolder(game->scene, AllTypes(), FUSEBOX_ASSETS_DIR, message))
            << message;
        ApplyStartLanguage(game->scene, device);
        game->scene.Step(1.0f / 60);
        return game;
    }
    // Returns the first active child of the language row, or null when the row is missing or all
    // its children are hidden.
    static Object* ShownButton(Scene& scene) {
        Object* row = scene.Find("MenuCamera/Canvas/Menu/Language");
        if (!row) return nullptr;
        for (int k = 0; k < row->ChildCount(); ++k)
            if (row->Child(k)->ActiveSelf()) return row->Child(k);
        return nullptr;
    }
};

TEST_F(BuiltInLanguageChoice, TheChoiceIsKeptAcrossARestartAndTheButtonOffersAnother) {
    MemorySettings kept;
    auto first = StartGame(kept, {"en-US"});
    ASSERT_EQ(first->scene.localization.CurrentLanguage(), "English");
    EXPECT_FALSE(first->store->HasKey(kLanguageSettingKey)) << "nothing chosen yet";
    // Press the shown button until Spanish is the language.
    for (int presses = 0; first->scene.localization.CurrentLanguage() != "Spanish"; ++presses) {
        // Allows six presses at most, so a cycle that skips Spanish fails instead of looping
        // forever.
        ASSERT_LT(presses, 6) << "the cycle never reached Spanish";
        // Looked up again on each pass, because a press can change which button is shown.
        Object* shown = ShownButton(first->scene);
        ASSERT_NE(shown, nullptr);
        shown->GetComponent<Button>()->Click();
        first->scene.Step(1.0f / 60);
    }
    // The same number as in the table of cases above. It is what players' settings hold, so
    // renumbering the languages would change the meaning of choices already stored.
    EXPECT_EQ(first->store->GetInt(kLanguageSettingKey), 3);
    kept = *first->store;

    // The restart: an English device, the Spanish choice.
    auto second = StartGame(kept, {"en-US"});
    // The device asks for English, so Spanish can only have come from the store.
    EXPECT_EQ(second->scene.localization.CurrentLanguage(), "Spanish");
    Object* shown = ShownButton(second->scene);
    ASSERT_NE(shown, nullptr);
    auto* button = shown->GetComponent<ChangeLanguageButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->language, "Spanish") << "the shown button offers the language in use";
}

TEST_F(BuiltInLanguageChoice, APortugueseDeviceStartsInPortuguese) {
    auto game = StartGame(MemorySettings{}, {"pt-BR", "en"});
    EXPECT_EQ(game->scene.localization.CurrentLanguage(), "Portuguese");
    Object* shown = ShownButton(game->scene);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->GetComponent<ChangeLanguageButton>()->language, "Portuguese");
    // Capture was on before the content was loaded, so this covers warnings from loading as well
    // as from the language choice.
    for (const LogEntry& e : game->scene.log.entries)
        EXPECT_NE(e.level, LogLevel::Warning) << e.text;
}

// A finger needs about 44 CSS px; the smallest phone the game supports is
// 360 x 800 CSS px (one screen pixel a CSS pixel here).
TEST_F(BuiltInLanguageChoice, EveryLanguageButtonIsAFingerWideAtTheSmallestPhone) {
    auto game = StartGame(MemorySettings{}, {});
    game->scene.input.screenSize = {360, 800};
    // The game started on a larger screen; this frame runs at the new size before the rectangles
    // are read.
    game->scene.Step(1.0f / 60);
    Object* row = game->scene.Find("MenuCamera/Canvas/Menu/Language");
    ASSERT_NE(row, nullptr);
    // Keeps the loop below from passing on an empty row.
    ASSERT_GE(row->ChildCount(), 3);
    for (int k = 0; k < row->ChildCount(); ++k) {
        Object* button = row->Child(k);
        button->SetActive(true);  // a hidden button's rectangle is laid out all the same
        auto* rect = button->GetComponent<UIRect>();
        ASSERT_NE(rect, nullptr) << button->name;
        std::optional<PixelRect> r = rect->ScreenRect();
        ASSERT_TRUE(r.has_value()) << button->name;
        EXPECT_GE(r->Size().x, 44) << button->name;
        EXPECT_GE(r->Size().y, 44) << button->name;
    }
}

// LC_ALL goes before LC_MESSAGES, and that before LANG. The entries of LANGUAGE come ahead of the
// locale found, with empty ones dropped: "pt_BR:pt::en" gives three entries, then "fr_FR.UTF-8".
TEST(DesktopLocales, TheMessagesLocaleAndTheLanguageList) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::vector<std::string> locales;
    };
    const Case cases[] = {
        {{{"LANG", "pt_BR.UTF-8"}}, {"pt_BR.UTF-8"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, {"es_ES.UTF-8"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "de_DE"}}, {"de_DE"}},
        {{{"LANG", "pt_PT"}, {"LC_ALL", ""}}, {"pt_PT"}},  // an empty variable counts as unset
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "pt_BR:pt::en"}},
         {"pt_BR", "pt", "en", "fr_FR.UTF-8"}},
        {{{"LANG", "C"}, {"LANGUAGE", "pt_BR"}}, {}},  // a C locale turns the list off
        {{{"LC_ALL", "C.UTF-8"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Stands in for getenv, so the machine's own environment cannot affect the result: null
        // for an unset variable, "" for one set to nothing. The pointers lead into `c.env`, which
        // outlives the call.
        auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DesktopLocales(get), c.locales) << (c.env.count("LANG") ? c.env.at("LANG") : "");
    }
}

}  // namespace
}  // namespace fb
