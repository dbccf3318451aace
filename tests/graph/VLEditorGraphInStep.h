#pragma once

// Whether a diagram shows what the framework holds, for tests that change the framework.

#include <string>

class TVLEGraph;

// Empty when the diagram is in step with the framework: every registered pin of the module's
// components has one point; every point's pin is registered; every registered dispatcher with a
// pin of the module has a box and every dispatcher box a registered dispatcher; the links are
// exactly the connections between shown objects (one per converted connection). Otherwise one
// line per difference.
std::string DiagramDifferences(TVLEGraph& AGraph);
