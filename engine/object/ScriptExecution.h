#pragma once

#include "object/Containers.h"

#include <functional>
#include <string>

class UObject;

// Takes the lines content bodies write ("trace" actions): the object that wrote one, and its text. A game
// instance holds one for the objects of its worlds.
using FScriptPrintSink = std::function<void(UObject* Self, const std::string& Text)>;

// What the content bodies running on the objects of one world have used up: how deep they nest, and the actions
// the current event (raised from native code) and the current frame have run. The world holds one, so that
// content in one world never spends or cuts what another's may run. A plain record: the code that runs the bodies
// keeps it and sets the limits.
struct FScriptExecutionState
{
    int32 BodyDepth = 0;       // bodies running inside one another
    int64 ActionsInEvent = 0;  // since the outermost body began
    int64 ActionsInFrame = 0;  // in frame FrameNumber
    uint64 FrameNumber = 0;    // the world's frame the frame's actions are counted for
    bool bEventSpent = false;  // the event's budget ran out: the bodies still running stop too
    bool bFrameSpent = false;  // the frame's budget ran out: no body runs an action until the next frame
    bool bDepthLogged = false; // the event went too deep, and that was logged
};
