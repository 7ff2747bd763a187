// The language button's cycle, labels that follow the language, and the
// review request: asked at the plain controller's first rank-up only.
#include "casual_scene.h"
#include "engine/render/text_mesh.h"
#include "game/feedback/change_language_button.h"
#include "game/feedback/localized_text.h"
#include "game/feedback/store_review.h"

namespace fb::test {
namespace {

// Runs the language buttons, the localized labels and the review request in a scene that knows
// languages A, B and C, each turning "Play" into "play " plus its own letter. Row builds a button
// per language, clicks and frames move the scene on, and Shown turns the buttons' active flags
// into a string that a test can compare. The review tests count exact log lines through
// ReviewLines. The review instance is static, so the tests share it and each has to leave it
// empty.
class LanguageReviewTest : public CasualScene {
protected:
    LanguageReviewTest() {
        // No test picks a starting language: they rely on A, the first one added, being current.
        for (const char* l : {"A", "B", "C"})
            scene.localization.AddLanguage(l, {{"Play", std::string("play ") + l}});
    }
    // The static instance outlives the fixture's scene, and the rank-up test asserts that it is
    // empty in its first case.
    ~LanguageReviewTest() override { StoreReview::instance = {}; }
    // Buttons for A, B and C under one parent, only the first shown.
    std::vector<Object*> Row(bool parentInCommon = true) {
        Object& row = scene.CreateObject("Languages");
        std::vector<Object*> buttons;
        for (const char* l : {"A", "B", "C"}) {
            // The buttons share a parent even when parentInCommon is false, so only the flag tells
            // the two setups apart.
            Object& b = scene.CreateObject(l, &row);
            b.AddComponent<Button>();
            auto& c = b.AddComponent<ChangeLanguageButton>();
            c.language = l;
            c.parentInCommon = parentInCommon;
            // The list is still empty for A alone, so A starts shown and B and C hidden. This has
            // to come before the push_back.
            b.SetActive(buttons.empty());
            buttons.push_back(&b);
        }
        return buttons;
    }
    // Two shown buttons would give "AB", so comparing with a single letter also proves that the
    // others are hidden.
    static std::string Shown(const std::vector<Object*>& row) {
        std::string out;
        for (Object* b : row)
            if (b->ActiveSelf()) out += b->name;
        return out;
    }
    int ReviewLines() {
        int n = 0;
        for (const LogEntry& e : scene.log.entries)
            n += e.text == "Asked for review";
        return n;
    }
};

TEST_F(LanguageReviewTest, TheShownButtonOffersTheNextLanguageAndEachPressMovesOn) {
    std::vector<Object*> row = Row();
    Frames(1);
    EXPECT_EQ(Shown(row), "B") << "A is current, so its button moves on at once";
    struct Step {
        const char* language;
        const char* shown;
    };
    // The shown button stays one step ahead of the language: pressing B makes B current and shows
    // C. The third step ends where the first began, which covers the wrap from C to A.
    for (Step s : {Step{"B", "C"}, Step{"C", "A"}, Step{"A", "B"}}) {
        for (Object* b : row)
            if (b->ActiveSelf()) {
                b->GetComponent<Button>()->Click();
                // The click changes which button is active. Without the break the loop would reach
                // the newly shown button and press it too, going from B straight on to C.
                break;
            }
        Frames(1);  // a button shown for the first time checks the language once
        EXPECT_EQ(scene.localization.CurrentLanguage(), s.language);
        EXPECT_EQ(Shown(row), s.shown);
    }
}

TEST_F(LanguageReviewTest, WithoutACommonParentAPressOnlyChangesTheLanguage) {
    std::vector<Object*> row = Row(false);
    // A and B are now both shown, so the "B" expected after the frame means that A has hidden
    // itself.
    row[1]->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(row), "B") << "A's own first frame moves on";
    row[1]->GetComponent<Button>()->Click();
    EXPECT_EQ(scene.localization.CurrentLanguage(), "B");
    // With a common parent C would have taken over here.
    EXPECT_EQ(Shown(row), "B");
}

TEST_F(LanguageReviewTest, LabelsFollowTheLanguage) {
    Object& label = scene.CreateObject("Label");
    label.AddComponent<UIText>();
    label.AddComponent<LocalizedText>().term = "Play";
    Object& tag = scene.CreateObject("Tag");
    tag.AddComponent<TextMesh>();
    tag.AddComponent<LocalizedText>().term = "Play";
    Frames(1);
    EXPECT_EQ(label.GetComponent<UIText>()->text, "play A");
    scene.localization.SetCurrentLanguage("C");
    Frames(1);
    EXPECT_EQ(label.GetComponent<UIText>()->text, "play C");
    EXPECT_EQ(tag.GetComponent<TextMesh>()->text, "play C");
}

TEST_F(LanguageReviewTest, TheWrongToolTipIsTranslatedWhenTheTableHasIt) {
    BombGameManager& g = MakeGame([](BombGameManager&) {});
    Frames(1);
    g.ShowToolMessage(Tool::Cutter);
    EXPECT_EQ(g.tipsText->text, g.wrongToolTip) << "no table has it: shown as configured";
    // The message text is itself the lookup key. B exists already, and this call gives it an entry
    // for that text.
    scene.localization.AddLanguage("B", {{g.wrongToolTip, "tip in B"}});
    scene.localization.SetCurrentLanguage("B");
    // The message is asked for again because the test makes no claim about a text that is already
    // on display.
    g.ShowToolMessage(Tool::Cutter);
    EXPECT_EQ(g.tipsText->text, "tip in B");
}

TEST_F(LanguageReviewTest, ASecondReviewObjectRemovesItselfAndRequestsOnlyLog) {
    Object& first = scene.CreateObject("Review");
    first.AddComponent<StoreReview>();
    Object& second = scene.CreateObject("Review2");
    second.SetActive(false);
    second.AddComponent<StoreReview>();
    // The object may be gone after the frame, so from there on only this reference is asked about
    // it.
    ObjectRef secondRef(&second);
    second.SetActive(true);
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&StoreReview::instance->Owner(), &first);
    for (int i = 0; i < 3; ++i)
        StoreReview::CallForReview(scene.log);
    EXPECT_EQ(ReviewLines(), 3);
}

// The request is a static operation: it is written with or without a review
// object in the scene.
TEST_F(LanguageReviewTest, OnlyThePlainControllersFirstRankUpAsksForAReview) {
    struct Case {
        bool twoModes, reviewObject;
    };
    // The case without a review object must come first: the object made in the second case stays
    // in the scene and serves the third.
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        const bool twoModes = c.twoModes;
        SCOPED_TRACE(std::string(twoModes ? "two-mode" : "plain") +
                     (c.reviewObject ? ", review object" : ", no review object"));
        if (c.reviewObject && !StoreReview::instance)
            scene.CreateObject("Review").AddComponent<StoreReview>();
        ASSERT_EQ(static_cast<bool>(StoreReview::instance), c.reviewObject);
        // Drops the previous case's lines; otherwise the third case would still count the second
        // one's request.
        scene.log.entries.clear();
        BombGameManager* g = twoModes ? static_cast<BombGameManager*>(&MakeCasual())
                                      : &MakeGame([](BombGameManager&) {});
        Frames(1);
        // The two-mode controller is reached through its menu and first level button, while the
        // plain one starts level 0 directly.
        if (twoModes) {
            Press(*g->menuScreen->playButton);
            Frames(1);
            selectors[0]->levelButton->Click();
        } else {
            g->StartGame(0);
        }
        for (int b = 0; b < 3; ++b)
            DefuseBomb(*g);
        ASSERT_EQ(g->currentGameState, State::RankUp);
        EXPECT_EQ(ReviewLines(), twoModes ? 0 : 1);
        // The next case makes its own controller in this same scene, so the old one has to go
        // first.
        scene.Destroy(&g->Owner());
        Frames(1);
    }
}

}  // namespace
}  // namespace fb::test
