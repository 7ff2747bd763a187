// The daily bomb: the day alone decides the bomb, its module order and its
// countdown; one try a day, stored as lost from its start; the streak counts
// days in a row with a defused bomb.
#include <gtest/gtest.h>

#include <set>

#include "../app/built_in_game.h"
#include "engine/calendar.h"
#include "engine/settings.h"
#include "game/controller/bomb_info.h"
#include "game/modes/bomb_game_manager_daily.h"
#include "game/modes/daily_plan.h"
#include "game/modes/daily_record.h"

namespace fb {
namespace {

using State = BombGameManager::GameState;
const int kChristmas = *ParseDate("2026-12-25");

TEST(DailyPlanTest, ADayAlwaysPlansTheSameAndDaysDiffer) {
    std::set<int> bombs;
    std::set<std::vector<int>> orders;
    for (int day = kChristmas; day < kChristmas + 30; ++day) {
        const DailyPlan a = PlanDailyBomb(day, 40), b = PlanDailyBomb(day, 40);
        EXPECT_EQ(a.bombIndex, b.bombIndex);
        EXPECT_EQ(a.orderSeed, b.orderSeed);
        EXPECT_EQ(a.timeFactor, b.timeFactor);
        EXPECT_GE(a.timeFactor, kDailyTimeFactorMin);
        EXPECT_LE(a.timeFactor, kDailyTimeFactorMax);
        bombs.insert(a.bombIndex);
        orders.insert(DailyModuleOrder(a.orderSeed, 6, 4, {}));
    }
    EXPECT_GE(bombs.size(), 15u) << "a month of days draws many different bombs";
    EXPECT_GE(orders.size(), 25u);
}

TEST(DailyPlanTest, ModuleOrderKeepsMandatoryModulesAndStaysInRange) {
    struct Case {
        int available, wanted;
        std::vector<int> mandatory;
        size_t size;
    } cases[] = {
        {6, 3, {5, 2}, 3},      // both mandatory ones are in
        {6, 1, {5, 2}, 1},      // only the first fits
        {4, 9, {}, 4},          // more wanted than the bomb has
        {4, 0, {}, 1},          // at least one
        {3, 2, {7, -1, 1}, 2},  // bad indices are skipped
        {0, 2, {}, 0},          // no modules at all
    };
    for (const Case& c : cases) {
        const std::vector<int> order = DailyModuleOrder(12345, c.available, c.wanted, c.mandatory);
        ASSERT_EQ(order.size(), c.size) << c.available << " " << c.wanted;
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size()) << "no repeats";
        for (int i : order) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, c.available);
        }
    }
    const std::vector<int> order = DailyModuleOrder(12345, 6, 3, {5, 2});
    EXPECT_TRUE(std::count(order.begin(), order.end(), 5) &&
                std::count(order.begin(), order.end(), 2));
}

TEST(DailyRecordTest, StreakCountsDaysInARowWithADefusedBomb) {
    MemorySettings s;
    const int d = kChristmas;
    // Day, defused: the streak right after each try.
    struct Try {
        int day;
        bool defused;
        int streak;
    } tries[] = {{d, true, 1},      {d + 1, true, 2}, {d + 2, true, 3},
                 {d + 3, false, 0}, {d + 4, true, 1}, {d + 6, true, 1} /* a day missed */};
    for (const Try& t : tries) {
        ASSERT_FALSE(DailyTried(ReadDailyRecord(s), t.day));
        const int before = BeginDailyTry(s, t.day);
        EXPECT_TRUE(DailyTried(ReadDailyRecord(s), t.day)) << "stored as the try starts";
        EndDailyTry(s, t.day, t.defused, 42.7f, before);
        const DailyRecord r = ReadDailyRecord(s);
        EXPECT_EQ(r.streak, t.streak) << DateText(t.day);
        EXPECT_EQ(r.timeLeft, 42);
    }
    EXPECT_EQ(ReadDailyRecord(s).bestStreak, 3);
    EXPECT_EQ(DailyStreakOn(ReadDailyRecord(s), d + 7), 1) << "alive through the next day";
    EXPECT_EQ(DailyStreakOn(ReadDailyRecord(s), d + 8), 0) << "broken by a day without a try";
    EXPECT_TRUE(DailyTried(ReadDailyRecord(s), d + 2)) << "a clock turned back earns no try";
}

TEST(DailyRecordTest, ATryLeftUnfinishedCountsAsLostAndBadValuesReadSafely) {
    MemorySettings s;
    EndDailyTry(s, kChristmas - 1, true, 10, 4);  // a streak of 5 up to yesterday
    EXPECT_EQ(BeginDailyTry(s, kChristmas), 5);
    // The game closes here: the try is a loss and the streak is broken.
    EXPECT_EQ(DailyStreakOn(ReadDailyRecord(s), kChristmas), 0);
    s.SetInt(daily_keys::kTimeLeft, -30);
    s.SetInt(daily_keys::kStreak, -2);
    const DailyRecord r = ReadDailyRecord(s);
    EXPECT_EQ(r.timeLeft, 0);
    EXPECT_EQ(r.streak, 0);
}

// The built-in game's menu, on a chosen day.
struct DailyGame {
    explicit DailyGame(int day) : game({1080, 1920}) {
        game.scene.calendarDay = day;
        game.Frames(2);
    }
    BombGameManagerDaily& Controller() {
        return *dynamic_cast<BombGameManagerDaily*>(game.Controller());
    }
    std::string Status() {
        return game.scene.Find("MenuCamera/Canvas/Menu/DailyStatus")->GetComponent<UIText>()->text;
    }
    test::BuiltInGame game;
};

struct DailyBomb {
    std::string bomb;
    std::vector<int> order;
    float countdown;
    bool operator==(const DailyBomb&) const = default;
};

DailyBomb PlayDaily(DailyGame& g) {
    EXPECT_TRUE(g.game.Tap("MenuCamera/Canvas/Menu/Daily"));
    g.game.Frames(2);
    BombGameManagerDaily& c = g.Controller();
    EXPECT_EQ(c.gameMode, GameMode::Daily);
    EXPECT_NE(c.currentGameState, State::Menu);
    if (!c.currentBomb) return {};
    return {c.currentBomb->Owner().name, c.modulesOrder, c.levelTime};
}

TEST(DailyBombGameTest, TheMenuButtonPlaysTheDaysBombOnceAndShowsTheResult) {
    // Other players' games, one at a time (the controller is the scene's one instance).
    auto played = [](int day) {
        DailyGame other(day);
        return PlayDaily(other);
    };
    const DailyBomb elsewhere = played(kChristmas), nextDay = played(kChristmas + 1);
    DailyGame first(kChristmas);
    EXPECT_NE(first.Status().find("ready"), std::string::npos) << first.Status();
    first.game.scene.localization.SetCurrentLanguage("German");
    first.game.Frames(1);
    EXPECT_NE(first.Status().find("bereit"), std::string::npos) << "the line follows the language";
    first.game.scene.localization.SetCurrentLanguage("English");
    first.game.Frames(1);
    const DailyBomb today = PlayDaily(first);
    ASSERT_FALSE(today.bomb.empty());
    EXPECT_EQ(elsewhere, today) << "every player meets the same bomb on a date";
    EXPECT_NE(nextDay, today) << "the next day brings another";

    // Defuse it: back to the menu with the result and a streak of one.
    BombGameManagerDaily& c = first.Controller();
    if (c.currentGameState == State::Ready) c.OnInstructionsClick();
    first.game.Frames(2);
    ASSERT_EQ(c.currentGameState, State::Play);
    first.game.SolveBomb();
    first.game.Frames(60 * 5);
    EXPECT_EQ(c.currentGameState, State::Menu);
    EXPECT_EQ(first.game.scene.settings->GetInt(daily_keys::kDefused), 1);
    EXPECT_EQ(first.game.scene.settings->GetInt(daily_keys::kStreak), 1);
    EXPECT_NE(first.Status().find("defused"), std::string::npos) << first.Status();
    EXPECT_EQ(first.game.scene.settings->GetInt("PlayerOverallProgressNormal"), 0)
        << "the daily bomb raises no level progress";

    // A second try the same day is refused with a notice, which then gives way.
    first.game.Tap("MenuCamera/Canvas/Menu/Daily");
    first.game.Frames(2);
    EXPECT_EQ(c.currentGameState, State::Menu);
    EXPECT_NE(first.Status().find("tomorrow"), std::string::npos) << first.Status();
    first.game.Frames(60 * 3);
    EXPECT_NE(first.Status().find("defused"), std::string::npos) << first.Status();
}

TEST(DailyBombGameTest, LeavingTheBombLosesTheTry) {
    DailyGame g(kChristmas);
    PlayDaily(g);
    g.game.scene.input.keysDown = {Key::Escape};
    g.game.Frames(1);
    g.game.scene.input.keysDown.clear();
    g.game.Frames(2);
    EXPECT_EQ(g.Controller().currentGameState, State::Menu);
    EXPECT_EQ(g.Controller().BombObject(), nullptr);
    EXPECT_NE(g.Status().find("lost"), std::string::npos) << g.Status();
    g.game.Tap("MenuCamera/Canvas/Menu/Daily");
    EXPECT_EQ(g.Controller().currentGameState, State::Menu);
}

}  // namespace
}  // namespace fb
