#pragma once
// What an instruction card says for a module, in the player's language: the
// verb of its kind (PRESS, CUT, TURN ...), the time a hold lasts ("HOLD 2s"),
// a clock's hour or a switch's name. Every verb is a term of the
// localization tables (the keys below).
#include <string>

#include "game/shared_types.h"

namespace fb {

class Localization;
class ModuleClass;

namespace card_terms {
inline constexpr const char* kPress = "Press - Instructions Step";
inline constexpr const char* kHold = "Hold - Instructions Step";
inline constexpr const char* kCut = "Cut - Instructions Step";
inline constexpr const char* kTurn = "Turn - Instructions Step";
inline constexpr const char* kRemove = "Remove - Instructions Step";
inline constexpr const char* kPull = "Pull - Instructions Step";
inline constexpr const char* kCode = "Code - Instructions Step";
inline constexpr const char* kUnscrew = "Unscrew - Instructions Step";
inline constexpr const char* kInOrder = "In Order - Instructions Step";
inline constexpr const char* kOpenCrate = "Open The Crate - Instructions Step";
// Every term a card looks up (the crate title's through its LocalizedText).
inline constexpr const char* kAll[] = {kPress, kHold, kCut,     kTurn,    kRemove,
                                       kPull,  kCode, kUnscrew, kInOrder, kOpenCrate};
}  // namespace card_terms

// The card item that presents a module: its own kind, but a removable part
// that is not a toy part shows as a coloured button.
ModuleType CardKind(ModuleClass& module);

// Seconds as a card writes them: "2s", "2.5s".
std::string SecondsText(float seconds);

// The card's text for one module (a switch: its name, upper case).
std::string CardText(ModuleClass& module, const Localization& localization);

}  // namespace fb
