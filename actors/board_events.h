#pragma once
// The two board-wide moments of a level's end, kept per engine so that the pieces of one scene
// never hear another scene's board. The board raises them (LevelController::OnFinalAnimation and
// OnDisableEnvironment are their faces); its cells and the rail, scenery and mine pieces listen.
//
//   BoardEvents::Of(GetEngine()).OnDisableEnvironment += Handler::Bind<&Piece::Hide>(this);  // enabled
//   BoardEvents::Of(GetEngine()).OnDisableEnvironment -= Handler::Bind<&Piece::Hide>(this);  // disabled
//
// A handler may remove itself (or others) while an event is raised: that raise still calls every
// handler that was subscribed when it began. The events live as long as the engine, after every
// scene object, so a piece may unsubscribe in its OnDisable or OnDestroy at the scene's end too.
#include "platform/engine/engine.h"
#include "platform/engine/multicast_event.h"

namespace Kelvane::Dunmoor {

class BoardEvents : public EngineService {
public:
    using CellEvent = MulticastEvent<>;

    // Raised once when the completion sequence starts; every cell of the board listens.
    CellEvent OnFinalAnimation;
    // Raised once the cart has ridden the route; rail cells and the board pieces listen.
    CellEvent OnDisableEnvironment;

    // The engine's events, made on first use.
    static BoardEvents& Of(Engine& engine) {
        if (BoardEvents* events = engine.FindService<BoardEvents>()) return *events;
        return engine.AddService<BoardEvents>();
    }
};

}  // namespace Kelvane::Dunmoor
