// A steady frame in play allocates (next to) nothing on the heap: per-frame
// lists, casts and the UI model keep their memory across frames, so the heap
// is not trimmed and regrown every frame. Counted through the global
// operator new of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "built_in_game.h"
#include "engine/ui/draw_list.h"

#if defined(__SANITIZE_ADDRESS__)
#define FB_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FB_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef FB_COUNTS_ALLOCATIONS
#define FB_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> allocations{0};
}  // namespace

#if FB_COUNTS_ALLOCATIONS
// The sanitizers bring their own operator new; elsewhere these count every
// allocation made through new, the containers' included.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace fb::test {
namespace {

TEST(SteadyFrameTest, AFrameInPlayAllocatesAlmostNothing) {
    if (!FB_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizers own operator new here";
    BuiltInGame game({1080, 1920});
    ASSERT_TRUE(game.loaded);
    game.Frames(2);
    ASSERT_TRUE(game.Tap("MenuCamera/Canvas/Menu/Play"));
    game.Frames(10);
    ASSERT_TRUE(game.Tap("LevelsCamera/Canvas/Levels/Pages/Page0/Level1"));
    game.Frames(60);
    BombGameManager* controller = game.Controller();
    ASSERT_TRUE(controller);
    if (controller->currentGameState == BombGameManager::GameState::Ready)
        controller->OnInstructionsClick();  // what the ready window's tap does
    game.Frames(120);                       // the bomb arrives and settles; caches fill
    ASSERT_EQ(controller->currentGameState, BombGameManager::GameState::Play);

    constexpr int kFrames = 120;
    const long before = allocations.load();
    ASSERT_GT(before, 1000) << "loading the game allocates: operator new is not being counted";
    for (int i = 0; i < kFrames; ++i) {
        game.Frames(1);
        CollectUIDrawList(game.scene);  // the UI model the renderer draws
    }
    const long perFrame = (allocations.load() - before) / kFrames;
    EXPECT_EQ(controller->currentGameState, BombGameManager::GameState::Play);
    // The clock's text changes once a second; nothing else should need memory.
    EXPECT_LE(perFrame, 2) << (allocations.load() - before) << " allocations in " << kFrames
                           << " frames";
}

}  // namespace
}  // namespace fb::test
