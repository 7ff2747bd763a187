// The built-in content speaks every language it offers: the tables share one
// set of terms, every term a scene, prefab or the code looks up is in each of
// them, the language button cycles through every table, and no text a player
// reads is a literal that stays in one language.
//
// Texts without a term are allowed only when they are language-free: digits,
// signs and single letters (colour and switch marks, "+1", "00:30"), the
// game's name, and each language's own name on its language button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "app/game_setup.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"
#include "game/feedback/change_language_button.h"
#include "game/feedback/localized_text.h"
#include "game/modules/pressure_meter_module.h"
#include "game/wireorder/game_manager.h"
#include "game/wireorder/localized_label.h"
#include "platform/gl/scene_renderer.h"

namespace fb {
namespace {

// Texts that are words but belong to no language.
const std::set<std::string> kLanguageFree = {"fusebox"};

// Lines the code writes from terms, again whenever the language changes
// (their own tests switch the language): the menu's daily line.
const std::set<std::string> kWrittenFromTerms = {"MenuCamera/Canvas/Menu/DailyStatus"};

// Step card templates whose labels are moved into the tables by the change
// that localizes the instruction cards; drop an entry once its labels are
// localized.
const std::set<std::string> kLocalizedElsewhere = {"InstructionStep", "CrateInstructionStep"};

void Visit(const Object& o, const std::function<void(const Object&)>& fn) {
    fn(o);
    for (const auto& child : o.Children())
        Visit(*child, fn);
}

// The term of the label on `o`, or nullptr when it follows no language.
const std::string* TermOf(const Object& o) {
    if (const auto* t = o.GetComponent<LocalizedText>()) return &t->term;
    if (const auto* l = o.GetComponent<LocalizedLabel>()) return &l->term;
    return nullptr;
}

// A configured text field that doubles as its own term.
std::string TextField(const Component& c, std::string_view field) {
    const FieldInfo* f = c.Class().FindField(field);
    return f ? f->write(&c).get<std::string>() : std::string();
}

// A text with two letters in a row reads as a word of some language.
bool HasAWord(const std::string& text) {
    bool previous = false;
    for (unsigned char c : text) {
        const bool letter = std::isalpha(c) || c >= 0x80;  // any byte of a non-ASCII letter
        if (letter && previous) return true;
        previous = letter;
    }
    return false;
}

// The terms the code names: string literals handed to the localization's
// Get or Has, and constants whose name ends in "Term".
std::set<std::string> TermsInTheCode() {
    const std::regex lookup(R"re(localization\.(?:Get|Has)\(\s*"([^"\\]*)")re");
    const std::regex constant(R"re(\bk\w*Term\s*=\s*"([^"\\]*)")re");
    std::set<std::string> terms;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(FUSEBOX_TESTS_DIR "/../src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        const std::string code{std::istreambuf_iterator<char>(in), {}};
        for (const std::regex* r : {&lookup, &constant})
            for (std::sregex_iterator m(code.begin(), code.end(), *r), end; m != end; ++m)
                terms.insert((*m)[1].str());
    }
    return terms;
}

class LocalizationContentTest : public ::testing::Test {
protected:
    void Load(Scene& scene, const std::string& name) {
        scene.log.capture = true;
        RegisterBuiltInClips(scene);
        std::string message;
        ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message, name))
            << message;
    }
    // Every object of both scenes and of every template (loaded with each
    // scene; visited once), with the name of the template it belongs to
    // (empty for the scenes' own objects).
    void VisitAll(const std::function<void(const Object&, const std::string&)>& fn) const {
        for (const Scene* scene : {&game, &wireOrder})
            for (const auto& root : scene->Roots())
                Visit(*root, [&](const Object& o) { fn(o, ""); });
        for (const auto& prefab : game.Prefabs())
            Visit(*prefab, [&](const Object& o) { fn(o, prefab->name); });
    }

    Scene game, wireOrder;
    void SetUp() override {
        Load(game, "Game");
        Load(wireOrder, "WireOrder");
    }
};

TEST_F(LocalizationContentTest, FiveTablesShareOneSetOfTerms) {
    const std::vector<std::string> languages = game.localization.Languages();
    EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()),
              (std::set<std::string>{"English", "Portuguese", "Spanish", "French", "German"}));
    std::map<std::string, std::set<std::string>> owners;  // term -> languages that have it
    for (const std::string& language : languages)
        for (const std::string& term : game.localization.Terms(language))
            owners[term].insert(language);
    for (const auto& [term, have] : owners)
        for (const std::string& language : languages)
            EXPECT_TRUE(have.count(language))
                << language << " lacks \"" << term << "\", which another table has";
}

TEST_F(LocalizationContentTest, EveryTermTheContentOrTheCodeUsesIsInEveryTable) {
    std::map<std::string, std::string> used;  // term -> where it is used
    VisitAll([&](const Object& o, const std::string&) {
        if (const std::string* term = TermOf(o)) used.emplace(*term, o.Path());
        for (const auto& c : o.Components()) {
            // Configured texts that the code looks up as their own term.
            const std::string name = c->Class().name;
            if (name == "BombGameManager" || name == "BombGameManagerCasual" ||
                name == "BombGameManagerDaily")
                used.emplace(TextField(*c, "wrongToolTip"), o.Path() + " wrongToolTip");
            if (c->Class().name == "GameManager")
                used.emplace(TextField(*c, "playerName"), o.Path() + " playerName");
        }
    });
    const std::set<std::string> code = TermsInTheCode();
    // The scan must see the lookups it is meant to see.
    for (const char* known : {"Wrong - Game Over Message", "Hold - Instructions Step", "FAIL",
                              SceneRenderer::kPausedTerm, SceneRenderer::kResumeTerm})
        EXPECT_TRUE(code.count(known)) << "the source scan missed \"" << known << '"';
    for (const std::string& term : code)
        used.emplace(term, "the code");
    for (const std::string& language : game.localization.Languages()) {
        const std::vector<std::string> terms = game.localization.Terms(language);
        const std::set<std::string> table(terms.begin(), terms.end());
        for (const auto& [term, where] : used)
            EXPECT_TRUE(table.count(term))
                << language << " lacks \"" << term << "\" (used by " << where << ")";
    }
}

TEST_F(LocalizationContentTest, EveryTextAPlayerReadsFollowsTheLanguageOrIsLanguageFree) {
    VisitAll([&](const Object& o, const std::string& prefab) {
        if (kLocalizedElsewhere.count(prefab)) return;
        const std::string* text = nullptr;
        if (const auto* label = o.GetComponent<UIText>()) text = &label->text;
        if (const auto* mesh = o.GetComponent<TextMesh>()) text = &mesh->text;
        if (!text || TermOf(o) || !HasAWord(*text) || kLanguageFree.count(*text)) return;
        if (prefab.empty() && kWrittenFromTerms.count(o.Path())) return;
        // A language button names its language in that language.
        const Object* parent = o.Parent();
        if (parent && parent->GetComponent<ChangeLanguageButton>()) return;
        ADD_FAILURE() << "\"" << *text << "\" at " << o.Path()
                      << (prefab.empty() ? "" : " in prefab " + prefab)
                      << " stays in one language: give it a LocalizedText with a term";
    });
}

TEST_F(LocalizationContentTest, TheLanguageButtonCyclesThroughEveryTable) {
    const Object* row = game.Find("MenuCamera/Canvas/Menu/Language");
    ASSERT_NE(row, nullptr);
    std::vector<std::string> cycle;
    for (const auto& button : row->Children())
        if (const auto* b = button->GetComponent<ChangeLanguageButton>())
            cycle.push_back(b->language);
    std::vector<std::string> languages = game.localization.Languages();
    std::vector<std::string> sorted = cycle;
    std::sort(sorted.begin(), sorted.end());
    std::sort(languages.begin(), languages.end());
    EXPECT_EQ(sorted, languages) << "one button per table, each table once";
}

TEST_F(LocalizationContentTest, AMeterShowsNoZoneWord) {
    // The meter has no LOW or HIGH zone a player could see, so it writes no
    // such word on itself (its card says how long to hold instead).
    int meters = 0;
    VisitAll([&](const Object& o, const std::string&) {
        const auto* meter = o.GetComponent<PressureMeterModule>();
        if (!meter || !meter->labelText) return;
        ++meters;
        EXPECT_EQ(TermOf(meter->labelText->Owner()), nullptr) << o.Path();
        EXPECT_EQ(meter->labelText->text, "") << o.Path();
    });
    EXPECT_GT(meters, 1);
}

// Plays the built-in screens of both games in one language and gathers
// every text drawn on the way: UI labels and 3D texts of active objects.
class PlayedInALanguage {
public:
    explicit PlayedInALanguage(const std::string& language) {
        BombGameManager::instance = {};
        GameManager::instance = {};
        scene.log.capture = true;
        scene.SeedAll(4);
        RegisterBuiltInClips(scene);
        scene.input.screenSize = {1080, 1920};
        std::string message;
        EXPECT_TRUE(LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message)) << message;
        EXPECT_TRUE(scene.localization.SetCurrentLanguage(language));
    }
    ~PlayedInALanguage() {
        BombGameManager::instance = {};
        GameManager::instance = {};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(1.0f / 60);
            Gather();
        }
    }
    // A finger down and up on a UI widget.
    void Tap(const std::string& path) {
        Object* o = scene.Find(path);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << path;
        const Vec2 at = UIScreenPoint(*o).value_or(Vec2(0));
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Began}};
        Frames(1);
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Ended}};
        Frames(1);
        scene.input.touches.clear();
        Frames(2);
    }

    Scene scene;
    std::map<std::string, std::string> drawn;  // text -> where it was first seen

private:
    // The step cards are localized by their own change; their labels are not
    // gathered until then.
    static bool OnAStepCard(const Object& o) {
        for (const Object* a = &o; a; a = a->Parent())
            for (const auto& c : a->Components())
                if (c->Class().name == "InstructionUIHelper") return true;
        return false;
    }
    void Gather() {
        for (const UIDrawItem& item : CollectUIDrawList(scene))
            if (!item.text.empty()) drawn.emplace(item.text, "a UI label");
        for (const auto& root : scene.Roots())
            Visit(*root, [&](const Object& o) {
                if (const auto* mesh = o.GetComponent<TextMesh>();
                    mesh && o.ActiveInHierarchy() && !mesh->text.empty() && !OnAStepCard(o))
                    drawn.emplace(mesh->text, o.Path());
            });
    }
};

TEST(LocalizationPlayTest, APlayerInFrenchOrGermanSeesNoEnglishOnAnyScreen) {
    for (const char* language : {"French", "German"}) {
        PlayedInALanguage play(language);
        Localization& tables = play.scene.localization;
        play.Frames(3);                           // the menu
        play.Tap("MenuCamera/Canvas/Menu/Play");  // level selection
        play.Tap("LevelsCamera/Canvas/Levels/Pages/Page0/Level1");
        play.Frames(120);                          // the first bomb in play
        play.Tap("MainCamera/Canvas/Game/Leave");  // back to the levels
        play.Tap("LevelsCamera/Canvas/Levels/Menu");
        play.Tap("MenuCamera/Canvas/Menu/Endless");  // the ready window
        play.Frames(10);
        play.scene.input.keysDown = {Key::Escape};
        play.Frames(1);
        play.scene.input.keysDown.clear();
        play.Tap("MenuCamera/Canvas/Menu/WireOrder");  // the wire-order game
        play.Frames(2);
        play.Tap("MainCamera/Canvas/Menu/Play");            // the order pop-up
        play.Tap("MainCamera/Canvas/Game/PopUp/Panel/Go");  // the bomb
        play.Frames(60 * 14);                               // time runs out: the score
        play.Tap("MainCamera/Canvas/Score/Ranking");        // the ranking
        ASSERT_TRUE(tables.SetCurrentLanguage("English"));
        std::map<std::string, std::string> english;  // English text -> its term
        for (const std::string& term : tables.Terms("English"))
            english.emplace(tables.Get(term), term);
        ASSERT_TRUE(tables.SetCurrentLanguage(language));
        EXPECT_GT(play.drawn.size(), 40u) << "the run reached the screens";
        for (const auto& [text, where] : play.drawn) {
            auto it = english.find(text);
            if (it == english.end() || tables.Get(it->second) == text) continue;
            ADD_FAILURE() << language << ": \"" << text << "\" (" << where
                          << ") is the English text of \"" << it->second << '"';
        }
    }
}

}  // namespace
}  // namespace fb
