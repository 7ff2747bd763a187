/*
 * Defines the modes, tools, module kinds and Endless difficulties, and pairs each enumeration with
 * a table of names. One EnumEntries overload per enumeration returns a view of its table, so that
 * code can go between a value and its content name. The two lists are kept in step by hand: a new
 * enumerator needs a row in its table as well, and the compiler does not ask for it.
 */
#pragma once
// Enumerations shared by every subsystem of the game, with their content names.
#include <span>

#include "engine/reflect.h"

namespace fb {

enum class GameMode { None = 0, Levels = 1, Endless = 2, Daily = 3 };

enum class Tool { Hand = 0, Cutter = 1, Screwdriver = 2 };

// One bit per kind of module; the values are used one at a time.
enum class ModuleType {
    None = 0,
    Button = 1,
    CoveredButton = 2,
    Wire = 4,
    Keypad = 8,
    Clock = 16,
    Batteries = 32,
    RemovablePart = 64,
    PressureMeter = 128,
    Switch = 256,
    PullPin = 512,
    Screws = 1024,
    Toggle = 2048,
    KeyButton = 4096,
    ColoredButton = 8192,
    HoldButton = 16384,
};

// An index into Endless mode's difficulty pools.
enum class PackageDifficulty { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3, Impossible = 4 };

// The unnamed parameter only selects the overload by its type; its value is ignored.
inline std::span<const EnumEntry<GameMode>> EnumEntries(GameMode) {
    // Static because the returned span does not own the entries: it would dangle over an ordinary
    // local array.
    static const EnumEntry<GameMode> e[] = {{"None", GameMode::None},
                                            {"Levels", GameMode::Levels},
                                            {"Endless", GameMode::Endless},
                                            {"Daily", GameMode::Daily}};
    return e;
}

inline std::span<const EnumEntry<Tool>> EnumEntries(Tool) {
    static const EnumEntry<Tool> e[] = {
        {"Hand", Tool::Hand}, {"Cutter", Tool::Cutter}, {"Screwdriver", Tool::Screwdriver}};
    return e;
}

inline std::span<const EnumEntry<ModuleType>> EnumEntries(ModuleType) {
    using M = ModuleType;
    // The rows follow the order of the enumeration, which makes a missing kind easy to spot.
    static const EnumEntry<M> e[] = {
        {"None", M::None},
        {"Button", M::Button},
        {"CoveredButton", M::CoveredButton},
        {"Wire", M::Wire},
        {"Keypad", M::Keypad},
        {"Clock", M::Clock},
        {"Batteries", M::Batteries},
        {"RemovablePart", M::RemovablePart},
        {"PressureMeter", M::PressureMeter},
        {"Switch", M::Switch},
        {"PullPin", M::PullPin},
        {"Screws", M::Screws},
        {"Toggle", M::Toggle},
        {"KeyButton", M::KeyButton},
        {"ColoredButton", M::ColoredButton},
        {"HoldButton", M::HoldButton},
    };
    return e;
}

inline std::span<const EnumEntry<PackageDifficulty>> EnumEntries(PackageDifficulty) {
    using P = PackageDifficulty;
    static const EnumEntry<P> e[] = {{"Easy", P::Easy},
                                     {"Medium", P::Medium},
                                     {"Hard", P::Hard},
                                     {"VeryHard", P::VeryHard},
                                     {"Impossible", P::Impossible}};
    return e;
}

}  // namespace fb
