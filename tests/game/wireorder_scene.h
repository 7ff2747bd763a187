/*
 * Builds a complete wire-order scene in memory and gives tests the means to read what happened in
 * it. A test calls Build with its level table; Build registers the sounds, creates the assets,
 * views and slots, links them to a GameManager and runs one frame, so the manager is returned in
 * its menu view with its buttons installed. SlotOf then tells which button to press, while Plays,
 * Shown and RankingRows report sounds, visibility and the ranking. GameManager::instance is
 * static, so the class empties it before and after each test.
 */
#pragma once
// A small wire-order scene built in code: the four views, the pop-up with its
// wire images, six wire slots (wire, cut wire, two tips, a button), labels,
// sounds, the explosion clip and a level table.
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/audio/null_audio.h"
#include "game/wireorder/game_manager.h"

namespace fb::test {

class WireOrderScene : public SceneTest {
protected:
    WireOrderScene() { GameManager::instance = {}; }
    ~WireOrderScene() override { GameManager::instance = {}; }

    // Without a parent the object is placed at the top of the scene.
    Object& Make(const std::string& name, Object* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }
    ObjectRef Image(const std::string& name, Object* parent) {
        Object& o = Make(name, parent);
        o.AddComponent<UIImage>();
        return ObjectRef(&o);
    }
    Ref<UIText> Text(const std::string& name, Object* parent) {
        return Ref<UIText>(&Make(name, parent).AddComponent<UIText>());
    }
    Ref<Button> MakeButton(const std::string& name, Object* parent) {
        return Ref<Button>(&Make(name, parent).AddComponent<Button>());
    }

    // The scene with `levels` (wireAmount, levelTime, popup seconds, points).
    GameManager& Build(std::vector<Level> table, int initialLevel = 1) {
        // This cast is not checked at run time, so the scene must have been set up with the null
        // backend.
        auto& audio = static_cast<NullAudioBackend&>(*scene.audio);
        audio.RegisterClip("Explosion", 1);
        audio.RegisterClip("Cut", 0.2f);
        audio.RegisterClip("Beep", 0.1f);
        audio.RegisterClip("Win", 0.5f);

        Object& levelAsset = scene.CreatePrefab("Levels");
        auto& config = levelAsset.AddComponent<LevelConfig>();
        config.level = std::move(table);
        Object& clipAsset = scene.CreatePrefab("Boom");
        auto& clip = clipAsset.AddComponent<AnimationClip>();
        clip.length = 0.5f;

        Object& root = Make("WireOrder");
        // The manager is added before its references are filled. They are complete only at the
        // single frame run at the end of Build, so that frame has to stay last.
        auto& g = root.AddComponent<GameManager>();
        g.levels = Ref<LevelConfig>(&config);
        g.gameOverAnimation = Ref<AnimationClip>(&clip);
        g.initialLevel = initialLevel;
        g.Menu = ObjectRef(&Make("Menu", &root));
        g.menuPlayButton = MakeButton("Play", g.Menu.Get());
        g.Game = ObjectRef(&Make("Game", &root));
        g.gameCanvas = ObjectRef(&Make("Bomb", g.Game.Get()));
        g.popUpCanvas = ObjectRef(&Make("PopUp", g.Game.Get()));
        g.popUpPlayButton = MakeButton("Go", g.popUpCanvas.Get());
        g.gameScore = ObjectRef(&Make("GameScore", g.Game.Get()));
        g.gamePoints = Text("Points", g.gameScore.Get());
        g.clockText = Text("Clock", g.gameCanvas.Get());
        g.animGameOver = ObjectRef(&Make("Explosion", g.Game.Get()));
        // The animator is added to the score object made a few lines above, so gameScore must be
        // assigned first.
        g.pointsAnimator = Ref<Animator>(&g.gameScore->AddComponent<Animator>());
        g.Score = ObjectRef(&Make("Score", &root));
        g.scorePoints = Text("Points", g.Score.Get());
        g.playAgainButton = MakeButton("Again", g.Score.Get());
        g.Ranking = ObjectRef(&Make("Ranking", &root));
        g.closeRankingButton = MakeButton("Close", g.Ranking.Get());
        // The three views each have their own ranking button. They share a name, so tell them
        // apart by their place in this list.
        g.openRankingButtons = {MakeButton("Rank", g.Menu.Get()),
                                MakeButton("Rank", g.gameCanvas.Get()),
                                MakeButton("Rank", g.Score.Get())};
        // Four rows for three fake players leave one row over.
        for (int r = 0; r < 4; ++r) {
            Object& row = Make("Row" + std::to_string(r), g.Ranking.Get());
            g.rankingFields.push_back({Text("Name", &row), Text("Score", &row)});
        }
        const char* names[] = {"Red", "Blue", "Yellow", "Green", "White", "Black"};
        // All the slot lists run in parallel: slot 2 is Order2, Wire2, Cut2, Tip2, TipBack2, Slot2
        // and the third colour. An entry missing from one list would shift its later slots against
        // the others.
        for (int s = 0; s < 6; ++s) {
            std::string n = std::to_string(s);
            g.popUpWires.push_back(Image("Order" + n, g.popUpCanvas.Get()));
            g.wires.push_back(Image("Wire" + n, g.gameCanvas.Get()));
            g.wiresCut.push_back(Image("Cut" + n, g.gameCanvas.Get()));
            g.wiresCutTips.push_back(ObjectRef(&Make("Tip" + n, g.gameCanvas.Get())));
            g.wiresCutTipsBack.push_back(Image("TipBack" + n, g.gameCanvas.Get()));
            g.wiresButtons.push_back(MakeButton("Slot" + n, g.gameCanvas.Get()));
            // The colours differ only in their red part, 0 to 0.5 in steps of 0.1, and do not look
            // like their names; they serve to tell the slots apart.
            g.colors.push_back({Color{s * 0.1f, 0, 0, 1}, names[s]});
        }
        Object& sounds = Make("Sounds", &root);
        g.bombAudioPlayer = Ref<AudioSource>(&sounds.AddComponent<AudioSource>());
        g.wiresAudioPlayer = Ref<AudioSource>(&sounds.AddComponent<AudioSource>());
        auto& win = sounds.AddComponent<AudioSource>();
        win.clip = "Win";
        g.winAudioSource = Ref<AudioSource>(&win);
        g.explosion = "Explosion";
        g.cutWire = "Cut";
        g.bombTimer = "Beep";
        g.fakePlayers = {{"Ana", 200}, {"Bia", 150}, {"Caio", 100}};
        Frames(1);  // the first frame: menu view, buttons installed
        return g;
    }

    NullAudioBackend& Audio() { return static_cast<NullAudioBackend&>(*scene.audio); }
    int Plays(const std::string& clip) {
        int n = 0;
        // Each match adds 1, so Cut, Beep, Cut gives 2 for Cut. The count covers everything the
        // backend lists as played, not just the last action.
        for (auto& c : Audio().PlayedClips())
            n += c == clip;
        return n;
    }
    // The slot holding the i-th wire to cut.
    Button& SlotOf(GameManager& g, int i) { return *g.wiresButtons[g.finalOrder[i]]; }
    // Looks at the parents as well, so an object in a hidden view counts as not shown even if it
    // is active itself.
    bool Shown(const ObjectRef& o) { return o->ActiveInHierarchy(); }
    // Gives one string per row, top to bottom, in the form "Ana 200". Every row is included,
    // whether or not it is visible.
    std::vector<std::string> RankingRows(GameManager& g) {
        std::vector<std::string> rows;
        for (auto& r : g.rankingFields)
            rows.push_back(r.name->text + " " + r.score->text);
        return rows;
    }
};

}  // namespace fb::test
