#pragma once
// The one way a screen, a window or a helper reaches the controller of bomb
// play (modules use ModuleClass::Controller, which holds one of these). The
// controller is `BombGameManager::instance`; when it is empty, the link writes
// one error line, naming the operation that first found it empty, and stays
// silent after that, so a scene without a controller is not reported every frame.
#include <string_view>

namespace fb {

class BombGameManager;
class Component;

// The controller, or nullptr with one error line while `reported` is false
// (which it then sets): "<operation>: BombGameManager.instance is empty[;
// <consequence>]". For components that keep their own flag (ModuleClass).
BombGameManager* ReachController(const Component& who, bool& reported, std::string_view operation,
                                 std::string_view consequence = {});

class ControllerLink {
public:
    // The controller, or nullptr (with the one error line of this link):
    // "<operation>: BombGameManager.instance is empty[, <consequence>]".
    BombGameManager* Get(const Component& who, std::string_view operation,
                         std::string_view consequence = {}) {
        return ReachController(who, reported, operation, consequence);
    }
    // The controller or nullptr, without a report: for components that also
    // work in scenes without one (a demo, the wire-order game).
    static BombGameManager* Find();

private:
    bool reported = false;
};

}  // namespace fb
