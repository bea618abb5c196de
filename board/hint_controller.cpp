#include "board/hint_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "board/game_controller.h"
#include "board/level_controller.h"
#include "level/level.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "rules/hint_search.h"

namespace Kelvane::Dunmoor {

namespace {

// Degrees about +y that turn the arrow's +x to the swipe's step (clockwise seen from above).
float YawOf(SwipeDirection swipe) {
    switch (swipe) {
        case SwipeDirection::Right: return 0.0f;
        case SwipeDirection::Down: return 90.0f;
        case SwipeDirection::Left: return 180.0f;
        case SwipeDirection::Up: return 270.0f;
    }
    return 0.0f;
}

// Degrees the flags lean away from the camera, into the view.
constexpr float kStartFlagLean = 45.0f;
constexpr float kFinishFlagLean = 30.0f;

bool OnFirstLevel(Engine& engine) {
    const GameController* flow = GameController::Find(engine);
    return flow && flow->levelIndexSave && GameController::CurrentLevelIndex(engine) == 0;
}

}  // namespace

std::optional<SwipeDirection> NextHelpfulSwipe(const LevelController& board) {
    if (!board.model || !board.level || !board.model->HasOneHole() || !board.model->IsCompact()) return std::nullopt;
    // The level's answer leads from its board as received; the slides made lead here from there.
    const BoardModel start(*board.level, LevelLayout::Shuffled);
    const Hint hint = FindHint(*board.model, start,
                               ParseSwipes(board.level->answer).value_or(std::vector<SwipeDirection>{}), board.history);
    if (hint.swipe && !board.model->CanSlide(*hint.swipe)) return std::nullopt;
    return hint.swipe;
}

HintController& HintController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<HintController>("HintController");
}

HintController* HintController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<HintController>(); }

void HintController::Awake() {
    SceneInstances::Of(GetEngine()).Register(*this);
    SetShown(arrow, false);
    SetShown(startFlag, false);
    SetShown(finishFlag, false);
}

void HintController::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

LevelController* HintController::BoardInPlay(Engine& engine) {
    LevelController* board = LevelController::Find(engine);
    if (!board || !board->model || !board->level || board->isStart || board->IsCompleting()) return nullptr;
    return board;
}

void HintController::AskForHint(Engine& engine) {
    HintController* self = Find(engine);
    LevelController* board = BoardInPlay(engine);
    if (!self || !board) return;
    // The arrow already answers this board: asking again costs nothing and changes nothing.
    if (self->shown_ && (self->shown_->free || self->PaidHintStillHolds(*board))) return;
    // Searched once, before anything is paid: a board with no hint costs nothing.
    const std::optional<SwipeDirection> swipe = NextHelpfulSwipe(*board);
    if (!swipe) return;
    if (CurrencyStore::HasAmount(engine, CurrencyType::Coins, kHintPrice)) {
        CurrencyStore::Subtract(engine, CurrencyType::Coins, kHintPrice);
        self->ShowHint(*board, *swipe);
        return;
    }
    // The result comes later, from the ads manager's queue: it reaches whichever controller is
    // then in this scene, never one that has gone.
    if (!self->videoCallback_)
        self->videoCallback_ = [&engine](bool rewarded) {
            if (HintController* hints = Find(engine)) hints->OnHintVideoResult(rewarded);
        };
    AdsManager::Of(engine).ShowRewardedVideo(self->videoCallback_, /*showErrorMessage*/ true);
}

void HintController::OnHintVideoResult(bool rewarded) {
    // A video closed early gives nothing; one that ends after the level has gone gives nothing
    // either, as there is no board in play to help with.
    LevelController* board = BoardInPlay(GetEngine());
    if (!rewarded || !board) return;
    if (const std::optional<SwipeDirection> swipe = NextHelpfulSwipe(*board)) ShowHint(*board, *swipe);
}

void HintController::ShowHint(const LevelController& board, SwipeDirection swipe) {
    paid_ = Shown{board.model->Hole() - StepOf(swipe), swipe, false};
    paidLevel_ = board.level;
    paidKey_ = board.model->IsCompact() ? board.model->Key() : BoardKey{};
    paidMoves_ = board.history.size();
}

bool HintController::PaidHintStillHolds(const LevelController& board) const {
    if (!paid_ || board.level != paidLevel_ || board.isStart || board.history.size() != paidMoves_) return false;
    return !board.model->IsCompact() || board.model->Key() == paidKey_;
}

void HintController::Update() {
    Engine& engine = GetEngine();
    const LevelController* board = LevelController::Find(engine);
    const bool boardShown = board && board->model && board->level && !board->IsCompleting();
    if (paid_ && !(boardShown && PaidHintStillHolds(*board))) paid_.reset();

    // The tutorial: the first level's board from its first showing (behind the menu, where the
    // first swipe both leaves the menu and moves the tile) until the first move.
    tutorialOn_ = boardShown && OnFirstLevel(engine);
    std::optional<Shown> next = paid_;
    if (tutorialOn_ && board->history.empty() && !next) {
        // The answer's first word alone: nothing is made for it, frame after frame.
        const std::string_view answer = board->level->answer;
        const std::optional<SwipeDirection> first = ParseSwipeDirection(answer.substr(0, answer.find(' ')));
        if (first && board->model->CanSlide(*first)) next = Shown{board->model->Hole() - StepOf(*first), *first, true};
    }

    const bool changed =
        next.has_value() != shown_.has_value() ||
        (next && (next->tile != shown_->tile || next->swipe != shown_->swipe || next->free != shown_->free));
    if (changed) shownSince_ = engine.GetClock().TimePrecise();
    shown_ = next;
    SetShown(arrow, shown_.has_value());
    if (shown_) Place(*shown_, shown_->free);

    const bool flags = tutorialOn_ && board;
    SetShown(startFlag, flags);
    SetShown(finishFlag, flags);
    if (flags) {
        // Beside the track where it meets the board: the lead-in below the start, left of the
        // rails and flying away from them, clear of the cart waiting there; the lead-out above the
        // finish, right of the rails and flying over them.
        const GridCoord start = board->level->start;
        const GridCoord finish = board->level->finish;
        // Each leans away from the camera, which looks down steeply at the near end of the
        // board, where an upright flag would show only its top.
        if (startFlag) {
            startFlag->GetTransform().SetPosition({float(start.x) - 0.36f, 0.0f, float(start.z) - 1.1f});
            startFlag->GetTransform().SetEulerAngles({kStartFlagLean, 0.0f, 0.0f});
        }
        if (finishFlag) {
            finishFlag->GetTransform().SetPosition({float(finish.x) + 0.36f, 0.0f, float(finish.z) + 0.62f});
            finishFlag->GetTransform().SetEulerAngles({kFinishFlagLean, 0.0f, 0.0f});
        }
    }
}

void HintController::Place(const Shown& shown, bool tutorial) {
    if (!arrow) return;
    const double seconds = GetEngine().GetClock().TimePrecise() - shownSince_;
    float along = 0.0f;
    if (tutorial) {
        // A swipe played out: from the tile's centre towards the hole, easing out, then again.
        const float t = float(std::fmod(seconds, double(kTutorialSwipeSeconds))) / kTutorialSwipeSeconds;
        const float u = std::min(1.0f, t / 0.75f);
        along = kTutorialSwipeDistance * (1.0f - (1.0f - u) * (1.0f - u)) - 0.2f;
    } else {
        // A gentle nudge towards the hole and back.
        const float phase = float(std::fmod(seconds, double(kNudgeSeconds))) / kNudgeSeconds;
        along = kNudgeDistance * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * phase));
    }
    const GridCoord step = StepOf(shown.swipe);
    const Vec3 centre = shown.tile.ToWorld() + Vec3(0.0f, kArrowHeight, 0.0f);
    arrow->GetTransform().SetPosition(centre + Vec3(float(step.x), 0.0f, float(step.z)) * along);
    arrow->GetTransform().SetEulerAngles({0.0f, YawOf(shown.swipe), 0.0f});
}

void HintController::SetShown(SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace Kelvane::Dunmoor
