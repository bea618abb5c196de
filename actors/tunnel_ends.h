#pragma once
// The tunnel's two ends: the mines of the board on show, kept per engine so that two scenes
// never take each other's mines. A mine taken from its pool fills the first free end, one sent
// back to its pool (or destroyed) frees its end, and the board keeps at most two mines out at a
// time: each level load sends every mine back before it takes the new level's, so the ends are
// always that level's mines, in the order its cells placed them.
//
//   const TunnelEnds& tunnel = TunnelEnds::Of(engine);
//   if (tunnel.mineOneRef) tunnel.mineOneRef->UpdateRotation(rotation);
#include "platform/engine/engine.h"

namespace Kelvane::Dunmoor {

class MineBehaviour;

class TunnelEnds : public EngineService {
public:
    // The first and the second end; nullptr while free.
    MineBehaviour* mineOneRef = nullptr;
    MineBehaviour* mineTwoRef = nullptr;

    // The engine's tunnel ends, made (both free) on first use.
    static TunnelEnds& Of(Engine& engine) {
        if (TunnelEnds* ends = engine.FindService<TunnelEnds>()) return *ends;
        return engine.AddService<TunnelEnds>();
    }

    // The mine takes the first free end; a mine already at an end, or a third, changes nothing.
    void Take(MineBehaviour& mine) {
        if (mineOneRef == &mine || mineTwoRef == &mine) return;
        if (!mineOneRef) mineOneRef = &mine;
        else if (!mineTwoRef) mineTwoRef = &mine;
    }
    // The mine's end, if it holds one, becomes free.
    void Free(const MineBehaviour& mine) {
        if (mineOneRef == &mine) mineOneRef = nullptr;
        if (mineTwoRef == &mine) mineTwoRef = nullptr;
    }
};

}  // namespace Kelvane::Dunmoor
