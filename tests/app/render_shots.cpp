// render_shots: the game drawn in a window of any size, driven by a script of actions, writing
// screenshots and frame times: how the look is judged at phone sizes from 360 x 640 up, and how
// the frame time of a board is measured. Not a test itself: the window tests run it.
//
//   render_shots --size 360x640 [--levels DIR] [--start INDEX] [--dev] [--no-msaa] ACTION...
//     wait:SECONDS     frames of 1/60 s, each drawn
//     tap:NAME         taps a shown button (as the game state names them), then draws a frame
//     swipe:DIRECTION  left, right, up or down, played out until the board takes swipes again
//     drag:DIRECTION   the same swipe's touch alone, then a drawn frame (what follows plays in waits)
//     skin:NAME        gives and selects the store's product of that skin template (DesertSkin)
//     coins:AMOUNT     sets the coin balance (to buy a hint, say), then draws a frame
//     shot:FILE.png    writes the last drawn frame
//     check:board      fails the run unless the last frame shows the scene over the whole view (hardly
//                      a pixel of the camera's clear colour) and the hole as a dark gap
//     images:MAX       fails the run when more than MAX render targets (the store's preview) hold GPU
//                      images after the last drawn frame
//     time:FRAMES      draws FRAMES frames and prints the median time of a frame and of its drawing
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/file_bytes.h"
#include "app/glfw_window.h"
#include "app/render/frame_readback.h"
#include "app/render/frame_renderer.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "level/level_file.h"
#include "platform/engine/camera.h"
#include "platform/engine/object_template.h"
#include "platform/framework/ui/pointer_router.h"
#include "scene/headless_game.h"
#include "store/store_controller.h"
#include "store/store_database.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace Kelvane;

double Millis(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    Dunmoor::HeadlessGame& game;
    App::FrameRenderer& renderer;
    GLFWwindow* window;
    int width;
    int height;

    double Draw() {
        const Dunmoor::GamePages& pages = game.Scene().Objects().pages;
        const auto start = SteadyClock::now();
        renderer.Draw(game.GetEngine(), pages.router->canvases, width, height);
        glFinish();
        const double ms = Millis(SteadyClock::now() - start);
        glfwSwapBuffers(window);
        glfwPollEvents();
        return ms;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game.Step();
            Draw();
        }
    }
};

float Luminance(const App::FramePixels& frame, int x, int y) {
    const size_t at = (size_t(frame.height - 1 - y) * size_t(frame.width) + size_t(x)) * 4;
    return (0.2126f * frame.rgba[at] + 0.7152f * frame.rgba[at + 1] + 0.0722f * frame.rgba[at + 2]) / 255.0f;
}

// The scene covers the view, and the hole shows the dark under the board.
bool CheckBoard(Dunmoor::HeadlessGame& game, const App::FrameRenderer& renderer, int width, int height) {
    const App::FramePixels frame = App::ReadFrame(width, height);
    const int64_t total = int64_t(width) * height;
    const int64_t covered = App::CountPixelsUnlike(frame, renderer.ScreenBackground());
    const Camera* camera = game.Scene().Objects().cameraComponent;
    if (!camera || !Dunmoor::CellBehaviour::EmptyCell(game.GetEngine())) {
        std::fprintf(stderr, "render_shots: check:board: no camera or no hole\n");
        return false;
    }
    const GridCoord hole = Dunmoor::CellBehaviour::EmptyCellPosition(game.GetEngine());
    const Vec3 at = camera->WorldToScreenPoint(Vec3(float(hole.x), 0.0f, float(hole.z)));
    const int x = std::clamp(int(at.x), 0, width - 1), y = std::clamp(int(at.y), 0, height - 1);
    const float holeLight = Luminance(frame, x, y);
    std::printf(
        "render_shots: check:board: %lld of %lld pixels drawn over the clear colour; the hole at (%d, %d) "
        "has luminance %.2f\n",
        static_cast<long long>(covered), static_cast<long long>(total), x, y, holeLight);
    return covered > total * 95 / 100 && holeLight < 0.15f;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;
    std::string levels;
    int start = 0;
    Dunmoor::GameSceneOptions options;
    options.randomSeed = 7;
    std::vector<std::string> actions;
    bool multisampling = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (arg == "--levels" && i + 1 < argc) levels = argv[++i];
        else if (arg == "--start" && i + 1 < argc) start = std::stoi(argv[++i]);
        else if (arg == "--dev") options.developerMode = true;
        else if (arg == "--no-msaa") multisampling = false;
        else actions.push_back(arg);
    }
    options.screenSize = {float(width), float(height)};
    const auto font = App::ReadFileBytes(DUNMOOR_FONT_FILE);
    if (!font) {
        std::fprintf(stderr, "render_shots: no font at %s\n", DUNMOOR_FONT_FILE);
        return 1;
    }
    App::PointerFeed pointer;
    App::GlfwWindow window;
    std::string error;
    if (!window.Open(width, height, "render_shots", pointer, error)) {
        std::fprintf(stderr, "render_shots: %s\n", error.c_str());
        return 3;
    }
    Dunmoor::HeadlessGame game(options,
                               levels.empty() ? Dunmoor::ShippedLevels() : Dunmoor::LoadLevelsDatabase(levels));
    if (start > 0) game.StartAtLevel(start);
    App::FrameRenderer renderer(*font);
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "render_shots: %s\n", error.c_str());
        return 1;
    }
    renderer.SetMultisampling(multisampling);
    Run run{game, renderer, window.Handle(), width, height};
    run.Frames(1);
    int exitCode = 0;
    for (const std::string& action : actions) {
        const size_t colon = action.find(':');
        const std::string verb = action.substr(0, colon);
        const std::string value = colon == std::string::npos ? std::string() : action.substr(colon + 1);
        if (verb == "wait") {
            run.Frames(std::max(1, int(std::stof(value) * 60.0f)));
        } else if (verb == "tap") {
            if (!game.TapButton(value)) std::fprintf(stderr, "render_shots: no button %s shown\n", value.c_str());
            run.Draw();
        } else if (verb == "swipe") {
            using Direction = Dunmoor::HeadlessGame::SwipeDirection;
            const Direction direction = value == "left"    ? Direction::Left
                                        : value == "right" ? Direction::Right
                                        : value == "up"    ? Direction::Up
                                                           : Direction::Down;
            game.Swipe(direction);
            run.Draw();
        } else if (verb == "drag") {
            const Vec2 centre = game.ScreenSize() * 0.5f;
            const float d = Dunmoor::HeadlessGame::kSwipePixels;
            const Vec2 step = value == "left"    ? Vec2(-d, 0.0f)
                              : value == "right" ? Vec2(d, 0.0f)
                              : value == "up"    ? Vec2(0.0f, d)
                                                 : Vec2(0.0f, -d);
            game.Drag(centre, centre + step, Dunmoor::HeadlessGame::kSwipeFrames);
            run.Draw();
        } else if (verb == "skin") {
            bool found = false;
            Store::StoreController& store = Store::StoreController::Of(game.GetEngine());
            for (Store::ProductData& product : store.Database()->products) {
                if (!product.productTemplate || product.productTemplate->name != value) continue;
                found = store.BuyProduct(product, true, true);
            }
            if (!found) std::fprintf(stderr, "render_shots: no skin %s to select\n", value.c_str());
            run.Frames(1);
        } else if (verb == "coins") {
            Dunmoor::GameController::SetCoins(game.GetEngine(), std::stoi(value));
            run.Frames(1);
        } else if (verb == "check" && value == "board") {
            if (!CheckBoard(game, renderer, width, height)) exitCode = 1;
        } else if (verb == "images") {
            const size_t held = renderer.OffscreenImageCount();
            if (held > size_t(std::stoi(value))) {
                std::fprintf(stderr, "render_shots: %zu render targets hold GPU images, more than %s\n", held,
                             value.c_str());
                exitCode = 1;
            }
        } else if (verb == "shot") {
            if (!App::WritePng(value, App::ReadFrame(width, height))) exitCode = 1;
            else std::printf("render_shots: %s (%dx%d)\n", value.c_str(), width, height);
        } else if (verb == "time") {
            std::vector<double> frames, draws;
            for (int i = 0, n = std::max(1, std::stoi(value)); i < n; ++i) {
                const auto begin = SteadyClock::now();
                game.Step();
                draws.push_back(run.Draw());
                frames.push_back(Millis(SteadyClock::now() - begin));
            }
            std::printf(
                "render_shots: %dx%d, %zu frames: median frame %.2f ms, of which drawing %.2f ms; %zu triangles\n",
                width, height, frames.size(), Median(frames), Median(draws), renderer.TrianglesDrawn());
        } else {
            std::fprintf(stderr, "render_shots: unknown action %s\n", action.c_str());
            return 2;
        }
    }
    renderer.Release();
    return exitCode;
}
