// The shipped game played by the keyboard through the headless driver, as a front end reports keys.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "board/swipe.h"
#include "platform/engine/keys.h"
#include "platform/framework/json.h"
#include "scene/game_ads.h"
#include "scene/headless_game.h"
#include "scene/test_ad_screen.h"

namespace Kelvane::Dunmoor {
namespace {

// Long enough for a page to slide in or out.
constexpr float kPageSeconds = 1.5f;

bool HasButton(const Json& state, std::string_view name) {
    for (const Json& button : state["buttons"])
        if (button["name"] == name) return true;
    return false;
}

std::string AdType(const Json& state) {
    return state["ad"].is_null() ? "none" : state["ad"]["type"].get<std::string>();
}

int HoleX(HeadlessGame& game) { return game.State()["board"]["hole"]["x"].get<int>(); }

TEST(KeyboardTest, EnterTapsPlayAndTwoLeftArrowsSolveLevelOne) {
    HeadlessGame game;
    game.Step();
    ASSERT_EQ(game.State()["phase"], "menu");
    ASSERT_EQ(game.State()["levelIndex"], 0);

    ASSERT_TRUE(game.PressKey(Key::Enter));
    Json state = game.State();
    EXPECT_EQ(state["phase"], "play");
    EXPECT_FALSE(HasButton(state, "tapToPlay"));

    // Left is a swipe left: the tile right of the hole moves into it, so the hole moves right.
    const int holeBefore = HoleX(game);
    ASSERT_TRUE(game.PressKey(Key::ArrowLeft));
    EXPECT_EQ(game.State()["phase"], "play");
    EXPECT_EQ(HoleX(game), holeBefore + 1);

    ASSERT_TRUE(game.PressKey(Key::ArrowLeft));
    state = game.State();
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_EQ(state["levelIndex"], 1);
}

TEST(KeyboardTest, AKeySwipeMovesTheSameTileAsADragTheSameWay) {
    using Way = HeadlessGame::SwipeDirection;
    const struct {
        Key key;
        Way way;
    } cases[] = {{Key::ArrowLeft, Way::Left}, {Key::A, Way::Left}, {Key::ArrowDown, Way::Down},   {Key::S, Way::Down},
                 {Key::ArrowUp, Way::Up},     {Key::W, Way::Up},   {Key::ArrowRight, Way::Right}, {Key::D, Way::Right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.key)));
        HeadlessGame byKey;
        HeadlessGame byDrag;
        byKey.Step();
        byDrag.Step();
        ASSERT_TRUE(byKey.PressKey(c.key));
        ASSERT_TRUE(byDrag.Swipe(c.way));
        // The board as moved; a refused drag is answered with a bump that a refused key swipe
        // leaving the menu is not (the drag's press left the menu on the play button first).
        for (const char* field : {"items", "hole"})
            EXPECT_EQ(byKey.State()["board"][field], byDrag.State()["board"][field]) << field;
        EXPECT_EQ(byKey.State()["phase"], byDrag.State()["phase"]);
    }
}

TEST(KeyboardTest, KeysWithoutAButtonOrOutOfTheirButtonsReachDoNothing) {
    HeadlessGame game;
    game.Step();
    const Json before = game.State();
    // R is the game page's reload, shown only in play; Escape has no page to close.
    for (const Key key : {Key::Z, Key::Backspace, Key::H, Key::R, Key::Escape}) {
        SCOPED_TRACE(std::string(NameOf(key)));
        ASSERT_TRUE(game.PressKey(key));
        const Json state = game.State();
        EXPECT_EQ(state["board"], before["board"]);
        EXPECT_EQ(state["phase"], "menu");
        EXPECT_EQ(state["pages"], before["pages"]);
    }
}

TEST(KeyboardTest, RRestartsTheLevelAsTheReloadButtonDoes) {
    HeadlessGame game;
    game.Step();
    const Json loaded = game.State()["board"];
    ASSERT_TRUE(game.PressKey(Key::ArrowLeft));
    ASSERT_NE(game.State()["board"], loaded);
    ASSERT_TRUE(HasButton(game.State(), "reloadButton"));

    ASSERT_TRUE(game.PressKey(Key::R));
    game.Seconds(kPageSeconds);
    EXPECT_EQ(game.State()["board"], loaded);
    EXPECT_EQ(game.State()["levelIndex"], 0);
}

TEST(KeyboardTest, TheOpenStoreTakesNoKeySwipeAndEscapeClosesIt) {
    HeadlessGame game;
    game.Step();
    const Json board = game.State()["board"];
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(kPageSeconds);
    ASSERT_EQ(game.State()["store"]["open"], true);

    // Held off as a drag is: not moved now, nor once the store has gone.
    game.PressKey(Key::ArrowLeft, 0.5f);
    game.PressKey(Key::Enter);
    EXPECT_EQ(game.State()["board"], board);
    EXPECT_EQ(game.State()["store"]["open"], true);

    ASSERT_TRUE(game.PressKey(Key::Escape));
    game.Seconds(kPageSeconds);
    Json state = game.State();
    EXPECT_EQ(state["store"]["open"], false);
    EXPECT_EQ(state["board"], board);
    EXPECT_TRUE(HasButton(state, "tapToPlay"));
    EXPECT_FALSE(Swipe::OffSwipe(game.GetEngine()));

    ASSERT_TRUE(game.PressKey(Key::ArrowLeft));
    EXPECT_NE(game.State()["board"], board);
}

TEST(KeyboardTest, EscapeClosesTheLevelMap) {
    HeadlessGame game;
    game.Step();
    ASSERT_TRUE(game.TapButton("levelMapButton"));
    game.Seconds(kPageSeconds);
    ASSERT_TRUE(HasButton(game.State(), "levelMapCloseButton"));
    ASSERT_TRUE(game.PressKey(Key::Escape));
    game.Seconds(kPageSeconds);
    EXPECT_FALSE(HasButton(game.State(), "levelMapCloseButton"));
    EXPECT_TRUE(HasButton(game.State(), "tapToPlay"));
}

TEST(KeyboardTest, EscapeClosesAShownTestAdAndNothingBeneathTakesAKeyWhileItShows) {
    GameSceneOptions options;
    options.ads = GameAdsOptions{.mode = "always"};
    HeadlessGame game(std::move(options));
    game.Step();
    const Json board = game.State()["board"];
    Json state = game.State();
    for (int frame = 0; AdType(state) != "appOpen" && frame < 30 * 60; ++frame) {
        game.Step();
        state = game.State();
    }
    ASSERT_EQ(AdType(state), "appOpen");

    game.PressKey(Key::Enter);
    game.PressKey(Key::ArrowLeft, 0.5f);
    state = game.State();
    EXPECT_EQ(AdType(state), "appOpen");
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_EQ(state["board"], board);

    ASSERT_TRUE(game.PressKey(Key::Escape));
    state = game.State();
    EXPECT_EQ(AdType(state), "banner");
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_TRUE(HasButton(state, "tapToPlay"));
}

}  // namespace
}  // namespace Kelvane::Dunmoor
