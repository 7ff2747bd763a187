// The wire-order flow: start-up, levels, the two countdowns, cutting, win and loss.
#include "game/wireorder/game_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/countdown_clock.h"
#include "game/shown.h"
#include "game/sound_effect.h"
#include "game/wireorder/settings_manager.h"
#include "game/wireorder/wire_look.h"

namespace fb {

FB_DEFINE_COMPONENT(GameManager)

Ref<GameManager> GameManager::instance;

namespace {

// A wire part takes its colour: a picture is tinted, a 3D part paints its
// insulation and prints the colour's letter on its tag.
void Tint(const ObjectRef& object, Color color) {
    // An object may carry either component, both or neither; with neither the call changes
    // nothing.
    if (!object) return;
    if (auto* image = object->GetComponent<UIImage>()) image->color = color;
    if (auto* look = object->GetComponent<WireLook>()) look->Show(color);
}

}  // namespace

void WireOrderRound::ColorData::Describe(Describer<ColorData>& d) {
    d.Field("colorData", &ColorData::colorData);
    d.Field("colorName", &ColorData::colorName);
}

void WireOrderViews::Players::Describe(Describer<Players>& d) {
    d.Field("name", &Players::name);
    d.Field("score", &Players::score);
}

void WireOrderViews::RankingFields::Describe(Describer<RankingFields>& d) {
    d.Field("name", &RankingFields::name);
    d.Field("score", &RankingFields::score);
}

void GameManager::Describe(Describer<GameManager>& d) {
    // In C++ the address of an inherited member has the base class's type, so each one goes
    // through AsField to be described as a member of GameManager.
    const auto own = [](auto member) { return AsField<GameManager>(member); };
    d.Field("Menu", own(&GameManager::Menu));
    d.Field("Game", own(&GameManager::Game));
    d.Field("Score", own(&GameManager::Score));
    d.Field("Ranking", own(&GameManager::Ranking));
    d.Field("menuPlayButton", own(&GameManager::menuPlayButton));
    d.Field("popUpCanvas", own(&GameManager::popUpCanvas));
    d.Field("popUpWires", own(&GameManager::popUpWires));
    d.Field("popUpPlayButton", own(&GameManager::popUpPlayButton));
    d.Field("gameCanvas", own(&GameManager::gameCanvas));
    // This value lasts only until a level starts: StartLevel replaces it with the points from the
    // level table.
    d.Field("pointsPerLevel", own(&GameManager::pointsPerLevel), 0, LevelConfig::kMaxLevelPoints);
    d.Field("initialLevel", own(&GameManager::initialLevel));
    d.Check(&GameManager::CheckInitialLevel);
    d.Field("gameScore", own(&GameManager::gameScore));
    d.Field("gamePoints", own(&GameManager::gamePoints));
    d.Field("pointsAnimator", own(&GameManager::pointsAnimator));
    d.Field("winAudioSource", own(&GameManager::winAudioSource));
    d.Field("clockText", own(&GameManager::clockText));
    d.Field("wires", own(&GameManager::wires));
    d.Field("wiresButtons", own(&GameManager::wiresButtons));
    d.Field("wiresCut", own(&GameManager::wiresCut));
    d.Field("wiresCutTips", own(&GameManager::wiresCutTips));
    d.Field("wiresCutTipsBack", own(&GameManager::wiresCutTipsBack));
    d.Field("colors", own(&GameManager::colors));
    d.Field("animGameOver", own(&GameManager::animGameOver));
    d.Field("gameOverAnimation", own(&GameManager::gameOverAnimation));
    d.Field("scorePoints", own(&GameManager::scorePoints));
    d.Field("playAgainButton", own(&GameManager::playAgainButton));
    d.Field("facebookShare", own(&GameManager::facebookShare));
    d.Field("bombAudioPlayer", own(&GameManager::bombAudioPlayer));
    d.Field("wiresAudioPlayer", own(&GameManager::wiresAudioPlayer));
    d.Field("explosion", own(&GameManager::explosion));
    d.Field("cutWire", own(&GameManager::cutWire));
    d.Field("bombTimer", own(&GameManager::bombTimer));
    d.Field("levels", own(&GameManager::levels));
    d.Field("openRankingButtons", own(&GameManager::openRankingButtons));
    d.Field("closeRankingButton", own(&GameManager::closeRankingButton));
    d.Field("playerName", own(&GameManager::playerName));
    d.Field("rankingFields", own(&GameManager::rankingFields));
    d.Field("fakePlayers", own(&GameManager::fakePlayers));
    d.Field("menuBackScene", own(&GameManager::menuBackScene));
    d.State("currentCamera", own(&GameManager::currentCamera));
    d.State("currentScore", own(&GameManager::currentScore));
    d.State("time", own(&GameManager::time));
    d.State("popUpTime", own(&GameManager::popUpTime));
    d.State("timeSeeingPopup", own(&GameManager::timeSeeingPopup));
    d.State("wireAmount", own(&GameManager::wireAmount));
    d.State("wireCut", own(&GameManager::wireCut));
    d.State("initialPoints", own(&GameManager::initialPoints));
    d.State("enableCountdown", own(&GameManager::enableCountdown));
    d.State("enablePopupCountdown", own(&GameManager::enablePopupCountdown));
    d.State("nextWire", own(&GameManager::nextWire));
    d.State("currentLevel", own(&GameManager::currentLevel));
    d.State("previousSecond", own(&GameManager::previousSecond));
    d.State("maxWireAmount", own(&GameManager::maxWireAmount));
    d.State("initialOrder", own(&GameManager::initialOrder));
    d.State("finalOrder", own(&GameManager::finalOrder));
    d.State("losing", own(&GameManager::losing));
    d.Operation("OnClickPlayPopup", &GameManager::OnClickPlayPopup);
    d.Operation("NextLevel", &GameManager::NextLevel);
    d.Operation("OnClickPlayMenu", &GameManager::OnClickPlayMenu);
    d.Operation("PlayAgain", &GameManager::PlayAgain);
    d.Operation("RestartFromGame", &GameManager::RestartFromGame);
    d.Operation("RestartFromMenu", &GameManager::RestartFromMenu);
    d.Operation("FacebookShare", &GameManager::FacebookShare);
    d.Operation("ResetPoints", &GameManager::ResetPoints);
    d.Operation("SetMenuCameraOn", &GameManager::SetMenuCameraOn);
    d.Operation("SetGameCameraOn", &GameManager::SetGameCameraOn);
    d.Operation("SetWireOrderPopupOn", &GameManager::SetWireOrderPopupOn);
    d.Operation("SetBombCanvasOn", &GameManager::SetBombCanvasOn);
    d.Operation("SetScoreCameraOn", &GameManager::SetScoreCameraOn);
    d.Operation("SetRankingCameraOn", &GameManager::SetRankingCameraOn);
    d.Operation("SetRankingCameraOff", &GameManager::SetRankingCameraOff);
}

// ---- Start-up ---------------------------------------------------------------------

void GameManager::OnCreate() {
    instance = Ref<GameManager>(this);
}

void GameManager::OnDestroy() {
    // A newer manager may have taken the reference over, and then it must stay.
    if (instance.Get() == this) instance = {};
}

void GameManager::OnFirstFrame() {
    // Runs once, before initialLevel is used as an index: 3 in the content becomes index 2.
    // PlayFromMenu later relies on the shifted value.
    initialLevel -= 1;  // content counts levels from 1
    currentLevel = initialLevel;
    ShowPoints();
    InstallButtons();
    SetMenuCameraOn();
    PopulateRanking();
}

void GameManager::InstallButtons() {
    // Clearing the listeners first leaves one action per button, so a press cannot run it twice.
    // Buttons the content leaves out are skipped.
    auto install = [](const Ref<Button>& button, std::function<void()> action) {
        if (!button) return;
        button->RemoveAllListeners();
        button->AddListener(std::move(action));
    };
    install(popUpPlayButton, [this] { OnClickPlayPopup(); });
    install(playAgainButton, [this] { PlayAgain(); });
    install(menuPlayButton, [this] { PlayFromMenu(); });
    install(facebookShare, [] {});
    for (const Ref<Button>& button : openRankingButtons)
        install(button, [this] { SetRankingCameraOn(); });
    install(closeRankingButton, [this] { SetRankingCameraOff(); });
}

void GameManager::OnFrame() {
    // The cutting countdown is checked before the popup's. When the popup runs out in this frame
    // it switches the cutting countdown on too late for this check, so the player gets the full
    // level time from the next frame.
    if (enableCountdown) Countdown();
    if (enablePopupCountdown) PopUpCountdown();
    if (GetScene().input.KeyDown(Key::Escape)) BackKeyPressed();
}

void GameManager::BackKeyPressed() {
    // An open ranking takes the key first: it closes and nothing of the level is touched.
    if (Ranking && Ranking->ActiveSelf()) return SetRankingCameraOff();
    if (currentCamera == Cameras::Menu) {
        // With no scene named, the back key does nothing on the menu.
        if (!menuBackScene.empty()) GetScene().RequestScene(menuBackScene);
        return;
    }
    // Leaving the game or the score view: the level's clocks and sequences stop.
    StopAllRoutines();
    enableCountdown = false;
    enablePopupCountdown = false;
    // `losing` is true from the start of LoseState until the score is recorded. Stopping the
    // routine during the game-over animation would skip its last step, so the score is recorded
    // here instead. From the score view the flag is already false and nothing is recorded twice.
    if (losing) RecordScore(SettingsManager::GetHighScore(GetScene()));
    SetShown(animGameOver, false);
    SetMenuCameraOn();
}

// ---- Levels -----------------------------------------------------------------------

bool GameManager::LevelInRange(const char* operation, int index) const {
    std::string where = std::string("GameManager.") + operation;
    // This check has to pass before the level getters below are called, since they use `levels`
    // without testing it.
    if (!levels) {
        EmptyReference(*this, where, "levels");
        return false;
    }
    // The index counts from 0 but the message from 1: index 5 in a table of five is reported as
    // level 6.
    if (index < 0 || index >= static_cast<int>(levels->level.size())) {
        GetScene().log.Error(where + ": level " + std::to_string(index + 1) +
                                 " is not in levels (" + std::to_string(levels->level.size()) +
                                 " levels; initialLevel counts from 1)",
                             Owner().Path());
        return false;
    }
    return true;
}

float GameManager::GetLevelTime(int index) const {
    return levels->GetLevelTime(index);
}
float GameManager::GetLevelTimeToShowWireOrder(int index) const {
    return levels->GetTimeToShowWireOrder(index);
}
int GameManager::GetLevelPoints(int index) const {
    return levels->GetLevelPoints(index);
}
int GameManager::GetLevelWireAmount(int index) const {
    // A level cannot ask for more wires than there are slots: 12 in the table with 8 slots gives
    // 8.
    return std::min(levels->GetWireAmount(index), maxWireAmount);
}
std::vector<Level> GameManager::GetLevels() const {
    // Without a table the list is empty, which NextLevel turns into index 0, and StartLevel then
    // reports the missing table.
    return levels ? levels->GetLevelArray() : std::vector<Level>{};
}

// Returns the numbers 0 to n-1, each once, in random order. With n = 3 the draws 2, 2, 0, 1 give 2
// 0 1. The redraw ends because fewer than n values are taken at any draw, and it relies on Range
// leaving out its upper bound. For n = 0 the result is empty.
std::vector<int> GameManager::RandomArray(int n) {
    // Positions are filled in order, each drawn again until it is new.
    std::vector<int> out;
    Random& random = GetScene().random;
    for (int i = 0; i < n; ++i) {
        int value = random.Range(0, n);
        while (std::find(out.begin(), out.end(), value) != out.end())
            value = random.Range(0, n);
        out.push_back(value);
    }
    return out;
}

void GameManager::StartLevel(int index) {
    // Both this check and the size check below come before any state of the round is changed, so a
    // refused level leaves the previous values in place.
    if (!LevelInRange("StartLevel", index)) return;
    // The slot arrays and the colours must cover every wire a level may have.
    const size_t slots = static_cast<size_t>(maxWireAmount);
    for (auto [size, name] : {std::pair{wires.size(), "wires"},
                              {wiresButtons.size(), "wiresButtons"},
                              {wiresCut.size(), "wiresCut"},
                              {wiresCutTips.size(), "wiresCutTips"},
                              {wiresCutTipsBack.size(), "wiresCutTipsBack"},
                              {popUpWires.size(), "popUpWires"},
                              {colors.size(), "colors"}})
        if (size < slots)
            return GetScene().log.Error("GameManager.StartLevel: " + std::string(name) + " has " +
                                            std::to_string(size) + " entries, fewer than the " +
                                            std::to_string(slots) + " wire slots",
                                        Owner().Path());
    wireCut = 0;
    timeSeeingPopup = 0;
    time = GetLevelTime(index);
    // Set to the starting second so that the first frame of Countdown does not compare with the
    // last round's value and beep for nothing.
    previousSecond = CountdownClock::WholeSeconds(time);
    SetInitialClockText();
    popUpTime = GetLevelTimeToShowWireOrder(index);
    wireAmount = std::max(0, GetLevelWireAmount(index));
    pointsPerLevel = GetLevelPoints(index);
    // Two independent shuffles over all the slots, of which the first wireAmount entries are used.
    // For cutting step i, initialOrder[i] is the colour to cut and finalOrder[i] the slot where
    // that wire hangs. With 2 0 1 and 1 2 0, the player first cuts colour 2 in slot 1, then colour
    // 0 in slot 2.
    initialOrder = RandomArray(maxWireAmount);
    finalOrder = RandomArray(maxWireAmount);
    nextWire = initialOrder[0];

    // Everything is hidden first, because the previous level may have used more wires than this
    // one or left some of them cut.
    for (size_t s = 0; s < wires.size(); ++s) {
        for (auto* list : {&wiresCut, &wiresCutTips, &wiresCutTipsBack, &wires, &popUpWires})
            SetShown((*list)[s], false);
        // The buttons stay off while the order is shown; OnClickPlayPopup turns on those in use.
        if (wiresButtons[s]) wiresButtons[s]->Owner().SetActive(false);
    }
    for (int i = 0; i < wireAmount; ++i) {
        const int c = initialOrder[i];
        const int s = finalOrder[i];
        const Color color = colors[c].colorData;
        // The popup is indexed by step and the bomb by slot: the popup lists the colours in
        // cutting order, while the wires hang in shuffled places.
        SetShown(popUpWires[i], true);
        Tint(popUpWires[i], color);
        // The cut pieces are coloured now while still hidden, so OnWireClick only has to show
        // them.
        Tint(wiresCut[s], color);
        Tint(wiresCutTipsBack[s], color);  // both ends of a cut wire keep its colour
        SetShown(wires[s], true);
        Tint(wires[s], color);
        if (wiresButtons[s]) {
            // A listener left from an earlier level would fire with its old colour and could count
            // as a wrong cut. The new one captures the colour index, not the slot, since that is
            // what OnWireClick compares.
            wiresButtons[s]->RemoveAllListeners();
            wiresButtons[s]->AddListener([this, c] { OnWireClick(c); });
        }
    }

    Log& log = GetScene().log;
    log.Line("LEVEL: " + std::to_string(currentLevel + 1));
    std::string order;
    // Lists the whole shuffle, so a level with fewer wires than slots also logs colours that are
    // not on the bomb. The wires in use come first.
    for (int c : initialOrder)
        order += (order.empty() ? "" : " ") + colors[c].colorName;
    log.Line(order);
}

void GameManager::SetInitialClockText() {
    if (!clockText) return EmptyReference(*this, "GameManager.SetInitialClockText", "clockText");
    clockText->text = CountdownClock::ClockText(time);
}

void GameManager::PopUpCountdown() {
    const float dt = GetScene().time.deltaTime;
    popUpTime -= dt;
    timeSeeingPopup += dt;
    // Running out of time takes the same path as pressing the button. That path clears
    // enablePopupCountdown, so it happens once.
    if (popUpTime <= 0) OnClickPlayPopup();
}

void GameManager::OnClickPlayPopup() {
    // The bounds matter because this is also a described operation, which may be called before a
    // level has filled finalOrder.
    for (int i = 0; i < wireAmount && i < static_cast<int>(finalOrder.size()); ++i) {
        const size_t s = static_cast<size_t>(finalOrder[i]);
        if (s < wiresButtons.size() && wiresButtons[s]) wiresButtons[s]->Owner().SetActive(true);
    }
    // Cleared here for the button press too; otherwise the popup's clock would run on and call
    // this again in the middle of the cutting.
    enablePopupCountdown = false;
    SetBombCanvasOn();
    enableCountdown = true;
}

void GameManager::Countdown() {
    time -= GetScene().time.deltaTime;
    if (clockText) clockText->text = CountdownClock::ClockText(time);
    const int second = CountdownClock::WholeSeconds(time);
    // One beep per change of the whole second, however large: a slow frame that goes from 9 to 6
    // beeps once.
    if (second != previousSecond) {
        PlayTimerBip();
        previousSecond = second;
    }
    if (time <= 0) {
        // Switched off before the routine starts, so the next frame cannot begin a second loss.
        enableCountdown = false;
        StartRoutine(LoseState("Timeup"));
    }
}

// ---- Cutting, winning, losing ---------------------------------------------------

void GameManager::OnWireClick(int wireIndex) {
    // Only while the cutting countdown runs: a tap on a wire still shown while
    // the bomb explodes must neither explode it twice nor defuse it afterwards.
    if (!enableCountdown) return;
    // Both numbers are colour indices, so the slot that was tapped plays no part in the test.
    if (wireIndex != nextWire) {
        StartRoutine(LoseState("Wrong wire"));
        return;
    }
    PlayWireCut();
    // The colour matched step wireCut, so the same position in finalOrder gives its slot. With
    // finalOrder 1 2 0 and one wire already cut, this is slot 2. It must be read before wireCut
    // goes up.
    const size_t s = static_cast<size_t>(finalOrder[wireCut]);
    SetShown(wires[s], false);
    SetShown(wiresCutTips[s], true);
    SetShown(wiresCutTipsBack[s], true);
    SetShown(wiresCut[s], true);
    // A second tap on the same wire would no longer match nextWire and would lose the game, so its
    // button goes at once.
    if (wiresButtons[s]) wiresButtons[s]->Owner().SetActive(false);
    wireCut += 1;
    if (wireCut == wireAmount) {
        wireCut = 0;
        WinState();
    } else {
        // Reached only while wires remain, so the index stays within the wires of this level.
        nextWire = initialOrder[wireCut];
    }
}

void GameManager::WinState() {
    // Stops the clock before the pause that follows, so time cannot run out on a defused bomb. It
    // also makes OnWireClick ignore further taps.
    enableCountdown = false;
    IncreasePoints(pointsPerLevel);
    StartRoutine(PointsWinAnimation());
    GetScene().log.Line("DISARMED BOMB " + std::to_string(currentLevel + 1));
}

// The move to the next level hangs on the one-second wait, not on the animator: without one, the
// problem is reported and the game goes on. The back key stops this routine, so no level starts
// behind the menu.
Routine GameManager::PointsWinAnimation() {
    if (pointsAnimator)
        pointsAnimator->SetTrigger("win");
    else
        EmptyReference(*this, "GameManager.PointsWinAnimation", "pointsAnimator");
    if (winAudioSource) winAudioSource->Play();
    co_await WaitSeconds{1};
    NextLevel();
}

// The text is taken by value because a coroutine outlives the call that starts it; a reference
// could dangle after the first wait.
Routine GameManager::LoseState(std::string lostAt) {
    (void)lostAt;  // the sequence is the same for every cause
    PlayExplosion();
    const int savedHighScore = SettingsManager::GetHighScore(GetScene());
    enableCountdown = false;
    // Tells BackKeyPressed that a score is still waiting to be recorded while the animation runs.
    losing = true;
    SetShown(animGameOver, true);
    if (gameOverAnimation)
        co_await WaitSeconds{gameOverAnimation->Length()};
    else  // the game still reaches the score view, at once
        EmptyReference(*this, "GameManager.LoseState", "gameOverAnimation");
    SetScoreCameraOn();
    RecordScore(savedHighScore);
}

void GameManager::RecordScore(int savedHighScore) {
    losing = false;
    // Only a higher score is written: 120 against a stored 120 leaves the store alone. The ranking
    // is filled after this step, so it can take in the new score.
    if (savedHighScore < currentScore) SettingsManager::SaveHighScore(GetScene(), currentScore);
    PopulateRanking();
    GetScene().log.Line("LOSE");
}

void GameManager::NextLevel() {
    SetShown(animGameOver, false);
    const int last = static_cast<int>(GetLevels().size()) - 1;
    // The last level repeats: with five levels index 4 stays 4, and the points keep adding up. The
    // lower bound turns the -1 of an empty table into 0.
    currentLevel = std::max(0, std::min(currentLevel + 1, last));
    SetGameCameraOn();
    StartLevel(currentLevel);
}

// ---- Points and restarts ---------------------------------------------------------

void GameManager::ShowPoints() {
    const std::string text = std::to_string(currentScore);
    if (gamePoints) gamePoints->text = text;
    if (scorePoints) scorePoints->text = text;
}

// The first level counts from 1; whether the table has it is known only once
// the levels are read, at the first frame.
std::string GameManager::CheckInitialLevel() const {
    // Meant for the value as the content gives it, counted from 1. OnFirstFrame lowers it, after
    // which a first level of 1 is held as 0 and would fail this test.
    if (initialLevel >= 1 && initialLevel <= LevelConfig::kMaxLevels) return {};
    return "initialLevel " + std::to_string(initialLevel) + " is not within 1 .. " +
           std::to_string(LevelConfig::kMaxLevels);
}

// The score saturates at the ends of int instead of wrapping round.
void GameManager::IncreasePoints(int pointAmount) {
    // Widened before the addition, because overflow of int is undefined in C++. A score of
    // 2147483600 plus 100 ends at 2147483647.
    const long long sum = static_cast<long long>(currentScore) + pointAmount;
    currentScore = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    ShowPoints();
}

void GameManager::ResetPoints() {
    currentScore = initialPoints;
    ShowPoints();
}

void GameManager::PlayFromMenu() {
    // Starts from the first level but keeps the score; PlayAgain is the caller that resets the
    // points beforehand.
    currentLevel = initialLevel;
    SetGameCameraOn();
    StartLevel(currentLevel);
}

void GameManager::PlayAgain() {
    ResetPoints();
    PlayFromMenu();
}

void GameManager::OnClickPlayMenu() {
    PlayFromMenu();
}
void GameManager::RestartFromGame() {
    PlayFromMenu();
}
void GameManager::RestartFromMenu() {
    SetMenuCameraOn();
}

// ---- Sounds -----------------------------------------------------------------------

void GameManager::PlayTimerBip() {
    // The beep shares its source with the explosion. When time runs out both can start in the same
    // frame, and playing them as one-shots lets them overlap.
    PlayEffect(*this, "GameManager.PlayTimerBip", bombAudioPlayer, "bombAudioPlayer", bombTimer);
}

void GameManager::PlayWireCut() {
    PlayEffect(*this, "GameManager.PlayWireCut", wiresAudioPlayer, "wiresAudioPlayer", cutWire);
}

void GameManager::PlayExplosion() {
    PlayEffect(*this, "GameManager.PlayExplosion", bombAudioPlayer, "bombAudioPlayer", explosion);
}

}  // namespace fb
