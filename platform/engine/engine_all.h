#pragma once
// Everything game code needs from the engine core, in one include.
#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
