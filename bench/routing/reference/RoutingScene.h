#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Deterministic diagrams for routing: boxes with pins on their left and right sides and links between
// pins of different boxes. The same arguments give the same scene on every machine.
struct TRoutingBox {
    int32_t X, Y, Width, Height;
};

struct TRoutingPin {
    int32_t Box;
    bool IsLeftSide;
    int32_t Offset;  // from the box's top, pixels
};

struct TRoutingLink {
    int32_t BeginPin, EndPin;
};

struct TRoutingScene {
    std::string Name;
    int32_t Width = 0, Height = 0;  // drawing size
    int32_t Zone = 0;               // margin on every side of the drawing that boxes keep clear of
    std::vector<TRoutingBox> Boxes;
    std::vector<TRoutingPin> Pins;  // a box's pins in its own order, boxes in order
    std::vector<TRoutingLink> Links;

    int32_t PinX(int32_t APin) const;
    int32_t PinY(int32_t APin) const;
};

// ABoxCount boxes on an AWidth x AHeight drawing, laid on a jittered lattice so that they do not
// overlap, with ALinkCount links; ASeed picks the variant.
TRoutingScene MakeRoutingScene(std::string AName, int32_t AWidth, int32_t AHeight, int32_t AZone,
                               int32_t ABoxCount, int32_t ALinkCount, uint64_t ASeed);

// The scenes the benchmark and the tests share: "small", "medium" and "large" (300 boxes, 500 links,
// 6400 x 4800).
TRoutingScene MakeSmallRoutingScene();
TRoutingScene MakeMediumRoutingScene();
TRoutingScene MakeLargeRoutingScene();
