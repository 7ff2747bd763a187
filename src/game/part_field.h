#pragma once
// The controllers of both games keep their state in parts: plain classes the
// controller derives from, so that content and scripts name every field on the
// controller itself. A pointer to a part's member converts to one of the
// controller's, which is what the controller's record needs:
//     d.Field("timeLeft", AsField<BombGameManager>(&BombGameManager::timeLeft));
namespace fb {

template <class Controller, class T, class Part>
constexpr T Controller::*AsField(T Part::*member) {
    return member;
}

}  // namespace fb
