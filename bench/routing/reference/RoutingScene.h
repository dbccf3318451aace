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
    bool EndWithoutPin = false;  // ends at a point without a framework pin, such as a dispatcher's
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

// How links are drawn when not mostly forward: percentages of backward links and of links that
// start at a pin an earlier link uses. Both 0: mostly forward links between random pins.
struct TRoutingLinkMix {
    int32_t BackwardShare = 0;
    int32_t SharedShare = 0;
};

// ABoxCount boxes on an AWidth x AHeight drawing, laid on a jittered lattice so that they do not
// overlap, with ALinkCount links; ASeed picks the variant. ADispatcherShare percent of the links end
// at a point without a framework pin.
TRoutingScene MakeRoutingScene(std::string AName, int32_t AWidth, int32_t AHeight, int32_t AZone,
                               int32_t ABoxCount, int32_t ALinkCount, uint64_t ASeed,
                               int32_t ADispatcherShare = 0, const TRoutingLinkMix& AMix = {});

// AColumns x ARows boxes of five pins a side, 32 pixels apart side by side, so that the long stubs
// of the middle pins reach into the neighbouring box; ALinkCount links between them.
TRoutingScene MakeCrowdedRoutingScene(std::string AName, int32_t AColumns, int32_t ARows, int32_t ALinkCount,
                                      uint64_t ASeed, int32_t ADispatcherShare = 0);

// The scenes the benchmark and the tests share: "small", "medium" and "large" (300 boxes, 500 links,
// 6400 x 4800).
TRoutingScene MakeSmallRoutingScene();
TRoutingScene MakeMediumRoutingScene();
TRoutingScene MakeLargeRoutingScene();

// The scenes whose routes the benchmark checks against the recorded reference: the three above and
// generated variants of other seeds, densities and shapes, with pinless ends, crowded boxes, and
// tangled links (many backward, many sharing a pin) on drawings of the small and medium sizes.
std::vector<TRoutingScene> MakeCheckedRoutingScenes();
