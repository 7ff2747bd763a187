#pragma once
// DebrisBurst: pieces of a bomb thrown out by its explosion. When shown, it
// makes `count` small boxes under its object, each in one of `colors`, thrown
// from the object's position with a random speed up to `speed`, mostly
// upwards and outwards, tumbling, falling with `gravity`; in the last third of
// `lifetime` each shrinks to nothing. Directions come from a fixed-seed
// generator of its own: every blast repeats, and the shared generator that
// deals the game is left alone. The pieces are plain boxes (no
// collider): they can never take a tap meant for the game.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace fb {

class DebrisBurst : public Component {
    FB_COMPONENT(DebrisBurst, Component)
public:
    int count = 14;
    std::vector<Color> colors;             // empty: a dark grey
    float speed = 7;                       // world units per second, the fastest piece
    float size = 0.3f;                     // world units, the largest piece's edge
    float lifetime = 1.2f;                 // seconds
    float gravity = 9;                     // world units per second squared, downwards
    static constexpr int kMaxCount = 200;  // cap on `count`
    static void Describe(Describer<DebrisBurst>& d);

    int LivePieces() const { return static_cast<int>(pieces.size()); }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    struct Piece {
        ObjectRef object;
        Vec3 velocity{0, 0, 0};
        Vec3 spinAxis{0, 1, 0};
        float spinDegrees = 0;  // per second
        Vec3 scale{1, 1, 1};
    };
    void Throw();

    std::vector<Piece> pieces;
    float age = 0;
    int throws = 0;        // varies the pieces from one throw to the next
    bool pending = false;  // the throw waits for the first frame step
};

}  // namespace fb
