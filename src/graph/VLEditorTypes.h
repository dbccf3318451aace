#pragma once

#include <cstdint>
#include <functional>

class TObject;

// Mouse press and release handler of the graph and the drawing form: sender, button and shift
// state as integers, the surface point, and a flag the handler sets to stop further handling.
using TDrawMouseEvent =
    std::function<void(TObject* Sender, int32_t Button, int32_t Shift, int32_t X, int32_t Y, bool& AHandled)>;
