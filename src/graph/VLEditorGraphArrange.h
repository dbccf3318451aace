#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/Interface.h"

class TVLEBasicProxi;
class TVLEPlacementElement;

// One box in an automatic arrangement, and which boxes of the same arrangement it feeds. Made
// for one ArrangeFilters call; the box is not owned.
class IVLEPlacementElement : public virtual IInterface {
public:
    virtual TVLEPlacementElement* GetPlacementInstance() = 0;
    virtual TVLEBasicProxi* GetProxi() = 0;
    // True when an output of this box (a source point or a point without a framework pin) is
    // connected to a point of AOther's box that is not a source. AOther belongs to the same
    // arrangement. O(log of the boxes this one feeds).
    virtual bool FeedsElement(const IPtr<IVLEPlacementElement>& AOther) = 0;
};

class TVLEPlacementElement : public TInterfacedObject, public IVLEPlacementElement {
public:
    static IPtr<TVLEPlacementElement> Create(TVLEBasicProxi* AElement) {
        return new TVLEPlacementElement(AElement);
    }

    TVLEPlacementElement* GetPlacementInstance() override { return this; }
    TVLEBasicProxi* GetProxi() override { return FElement; }
    bool FeedsElement(const IPtr<IVLEPlacementElement>& AOther) override;

    // The element's index in its arrangement.
    int32_t FOrdinal = -1;
    TVLEBasicProxi* FElement;
    // Ordinals of the elements this one feeds, ascending.
    std::vector<int32_t> FFeeds;

private:
    explicit TVLEPlacementElement(TVLEBasicProxi* AElement) : FElement(AElement) {}
};

// One column of an arrangement, top to bottom.
using TVLEPlacementElements = std::vector<IPtr<IVLEPlacementElement>>;

// The columns of boxes by connection depth: first the boxes with the fewest connected inputs,
// then the boxes the previous column feeds, and so on; the lists run from the last box of
// AElements to the first. Stops at the first empty column; boxes fed by none stay out. AElements
// are numbered 0.. in order and know whom they feed. O(columns x boxes).
std::vector<TVLEPlacementElements> VLEPlaceInColumns(
    const std::vector<IPtr<TVLEPlacementElement>>& AElements);
