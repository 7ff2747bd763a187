// The failure side of the controller: the bomb's countdown with its clock and
// warnings, the game over (banner, shake, explosion, return to the menu) and
// the second-chance offer's effects on the controller.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_errors.h"
#include "game/controller/explosion_reason.h"
#include "game/controller/extra_life_window.h"
#include "game/instructions/instructions_panel.h"
#include "game/screens/screens.h"
#include "game/settings/player_settings.h"

namespace fb {

namespace {

// Puts the camera back where a shake found it when the shake ends, also when
// the shake is stopped half-way (a refused second chance stops every routine):
// the guard lives in the routine's frame, which is destroyed either way.
struct CameraRest {
    ObjectRef camera;
    Vec3 rest;
    ~CameraRest() {
        if (camera) camera->transform.localPosition = rest;
    }
};

}  // namespace

void BombGameManager::Countdown() {
    const float previous = timeLeft;
    // The slower-clock assist runs the countdown at a fraction of game time.
    timeLeft = previous - GetScene().time.deltaTime * CountdownRate(GetScene());

    if (!gameScreen) return Missing(*this, "Countdown", "gameScreen");
    if (!gameScreen->clockText) return Missing(*this, "Countdown", "gameScreen.clockText");
    std::string& clock = gameScreen->clockText->text;
    if (WholeSeconds(timeLeft) != clockTextSecond || clock != clockTextShown || clock.empty()) {
        clock = ClockText(timeLeft);
        clockTextSecond = WholeSeconds(timeLeft);
        clockTextShown = clock;
    }

    // The last six seconds begin: the clock flashes, once per bomb.
    if (previous >= 6 && timeLeft < 6) {
        if (!gameScreen->clockObject) return Missing(*this, "Countdown", "gameScreen.clockObject");
        auto* clockAnimator = gameScreen->clockObject->GetComponent<Animator>();
        if (!clockAnimator) return Missing(*this, "Countdown", "the Animator of the clock object");
        clockAnimator->SetTrigger("Flash");
    }

    if (timeLeft <= 0) {
        if (SecondChanceOffered()) {
            TimeOver();
        } else {
            if (!gameOverText) return Missing(*this, "Countdown", "gameOverText");
            gameOverText->text = GetScene().localization.Get("Time Up - Game Over Message");
            explosionReason =
                TimeUpReason(GetScene().localization, std::max(modulesToSolve - modulesSolved, 0));
            GameOver();
        }
    }

    // One beep each time the displayed second changes (also in the frame of a time-out).
    const int second = WholeSeconds(timeLeft);
    if (static_cast<float>(second) != previousSecond) {
        PlayTimerBipSound();
        previousSecond = static_cast<float>(second);
    }
}

void BombGameManager::ModuleFailed(ModuleClass& module) {
    // A failure after the bomb has ended (a hold released during the game
    // over) must not start a second one.
    if (!VerdictCounts(module)) return;
    currentGameState = GameState::Transition;
    if (!gameOverText) return Missing(*this, "ModuleFailed", "gameOverText");
    gameOverText->text = GetScene().localization.Get("Wrong - Game Over Message");
    explosionReason = FailedReason(GetScene().localization, module);
    GameOver();
}

void BombGameManager::GameOver() {
    // The line under the banner: why, as the cause set it; empty for a game
    // over that no cause named.
    if (explosionReasonText) explosionReasonText->text = explosionReason;
    explosionReason.clear();
    LowerMusic();
    HideToolMessage();
    currentGameState = GameState::Transition;
    // A running turn of the bomb or rank-bar fill ends here, so the shake runs to its end.
    StopAllRoutines();

    if (!gameOverObject) return Missing(*this, "GameOver", "gameOverObject");
    if (!showInstructionButton) return Missing(*this, "GameOver", "showInstructionButton");
    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "GameOver", "gameScreen.instructions");
    if (!gameScreen->instructions->instructionStepsParent)
        return Missing(*this, "GameOver", "instructions.instructionStepsParent");
    if (!gameScreen->clockObject) return Missing(*this, "GameOver", "gameScreen.clockObject");
    gameOverObject->SetActive(true);
    // The banner unfolds once the blast has had its moment (a banner with an animator).
    if (auto* banner = gameOverObject->GetComponent<Animator>()) banner->Play("animGameOverEnter");
    showInstructionButton->Owner().SetActive(false);
    gameScreen->instructions->instructionStepsParent->SetActive(false);
    if (Object* toolBar = ToolBar()) toolBar->SetActive(false);
    gameScreen->clockObject->SetActive(false);

    if (!rankBarUI) return Missing(*this, "GameOver", "rankBarUI");
    rankBarUI->SetValue(0);
    rankBarProgress = 0;

    // A refused second chance was signalled by TimeOver already.
    if (!timeUpSignalled) {
        GameOverShake();
        PlayExplosionSound();
    }
    timeUpSignalled = false;
    ShowExplosion();
    CallLater("ExplodeBomb", 0.5f);
    CallLater("RestartGame", 2);
}

void BombGameManager::ExplodeBomb() {
    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "ExplodeBomb", "gameScreen.instructions");
    gameScreen->instructions->ClearInstructions();
    if (!currentBomb) return Missing(*this, "ExplodeBomb", "currentBomb");
    GetScene().Destroy(&currentBomb->Owner());
}

void BombGameManager::ShowExplosion() {
    const Object* effect = explosionEffect.Get();
    if (!effect || !currentBomb) return;
    Object& bomb = currentBomb->Owner();
    if (Object* blast = GetScene().Instantiate(*effect, bomb.Position(), Quat(1, 0, 0, 0)))
        blast->SetActive(true);
    // What was the bomb is now fire and debris. Only the look goes: the modules
    // and their colliders stay until ExplodeBomb, so nothing reads a half-gone bomb.
    for (MeshRenderer* mesh : bomb.GetComponentsInChildren<MeshRenderer>())
        mesh->SetEnabled(false);
    for (TextMesh* label : bomb.GetComponentsInChildren<TextMesh>())
        label->SetEnabled(false);
}

void BombGameManager::GameOverShake() {
    Vibrate(800);
    StartRoutine(ShakeCamera(0.15f, 0.15f));
}

Routine BombGameManager::ShakeCamera(float intensity, float duration) {
    if (!gameScreen || !gameScreen->camera) {
        Missing(*this, "ShakeCamera", "gameScreen.camera");
        co_return;
    }
    // The offsets replace x and y: the camera rests at local x = 0 and y = 0.
    CameraRest guard{ObjectRef(&gameScreen->camera->Owner()),
                     gameScreen->camera->Owner().transform.localPosition};
    Scene& scene = GetScene();
    float elapsed = 0;
    while (elapsed < duration) {
        const float rx = scene.random.Range(-1.0f, 1.0f);
        const float ry = scene.random.Range(-1.0f, 1.0f);
        guard.camera->transform.localPosition = Vec3(rx * intensity, ry * intensity, guard.rest.z);
        elapsed += scene.time.deltaTime;
        co_await NextFrame{};
        if (!guard.camera) co_return;  // the camera was destroyed meanwhile
    }
}

bool BombGameManager::SecondChanceOffered() const {
    return !secondChanceUsed && std::find(secondChanceModes.begin(), secondChanceModes.end(),
                                          gameMode) != secondChanceModes.end();
}

void BombGameManager::TimeOver() {
    currentGameState = GameState::ExtraEvent;
    PlayExplosionSound();
    GameOverShake();
    timeUpSignalled = true;
    if (!gameScreen || !gameScreen->extraLifeWindow)
        return Missing(*this, "TimeOver", "gameScreen.extraLifeWindow");
    gameScreen->extraLifeWindow->Owner().SetActive(true);
}

void BombGameManager::UseSecondChance(float extraTime) {
    ++reviveCounter;
    ++reviveRunCounter;
    if (!gameScreen || !gameScreen->extraLifeWindow)
        return Missing(*this, "UseSecondChance", "gameScreen.extraLifeWindow");
    gameScreen->extraLifeWindow->Owner().SetActive(false);
    timeLeft = extraTime;
    if (!gameScreen->clockObject)
        return Missing(*this, "UseSecondChance", "gameScreen.clockObject");
    auto* clockAnimator = gameScreen->clockObject->GetComponent<Animator>();
    if (!clockAnimator)
        return Missing(*this, "UseSecondChance", "the Animator of the clock object");
    clockAnimator->SetTrigger("Reset");
    // The same bomb goes on at the same module; only the countdown restarts.
    currentGameState = GameState::Play;
    secondChanceUsed = true;
    timeUpSignalled = false;
}

// A refused offer is the time-up loss the offer put off: the banner with the
// time-up text and its reason, the bomb gone at 0.5 s and the menu (or the
// mode's screen) at 2 s, through the concrete controller's GameOver.
void BombGameManager::RefuseSecondChance() {
    // Only an open offer can be refused, once (the button and the ring's end
    // in one frame would otherwise end the bomb twice).
    if (currentGameState != GameState::ExtraEvent) return;
    if (gameScreen && gameScreen->extraLifeWindow)
        gameScreen->extraLifeWindow->Owner().SetActive(false);
    currentGameState = GameState::Transition;
    if (!gameOverText) return Missing(*this, "RefuseSecondChance", "gameOverText");
    gameOverText->text = GetScene().localization.Get("Time Up - Game Over Message");
    explosionReason =
        TimeUpReason(GetScene().localization, std::max(modulesToSolve - modulesSolved, 0));
    GameOver();
}

}  // namespace fb
