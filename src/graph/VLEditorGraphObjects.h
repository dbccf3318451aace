#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Cursors.h"

class TVLEGraph;
class TVLEStorageItem;
class WPXGraphics;

// Which resize strip of an object lies under a point.
enum class TVLEHitInfo { None, Size, VSize, HSize };

// Draw state of an object: a set of selected and mouse-over. Its byte value (0 to 3) picks the
// row of the colour table.
enum TVLEDrawStarteItem : uint8_t { vledsSelected = 1, vledsOver = 2 };

struct TVLEDrawStarte {
    uint8_t Bits = 0;

    constexpr TVLEDrawStarte() = default;
    constexpr TVLEDrawStarte(TVLEDrawStarteItem AItem) : Bits(AItem) {}
    constexpr bool Contains(TVLEDrawStarteItem AItem) const { return (Bits & AItem) != 0; }
    constexpr TVLEDrawStarte operator|(TVLEDrawStarte AOther) const {
        TVLEDrawStarte Result;
        Result.Bits = static_cast<uint8_t>(Bits | AOther.Bits);
        return Result;
    }
    friend constexpr bool operator==(TVLEDrawStarte, TVLEDrawStarte) = default;
};

inline constexpr int32_t DrawStateIndex(TVLEDrawStarte ADrawState) {
    return ADrawState.Bits;
}

// Root of every object drawn on a diagram: the graph it belongs to (not owned), its name and its
// status-line text. A counted object reserves a unique generated name in the global name list
// until it is destroyed. The destructor makes the graph forget the object (no graph field keeps
// a freed object).
class TVLEObject : public TObject {
public:
    TVLEObject(TVLEGraph* AContainer, const std::string& NameBase, bool AIsCounted);
    ~TVLEObject() override;

    virtual std::string GetName();
    // Diagram objects alive at the moment, all classes and graphs together (main thread only).
    static int32_t GetClassCount();
    virtual std::string GetPanelText();
    virtual TCursor SetCursor(const TPoint& APos);

    // Asks the graph for a pending modification and re-routing.
    void InvalidateForm();

    TVLEGraph* GetGraph() const { return FGraph; }

protected:
    // Enters AName in the global name list when no object holds it yet; only a name entered by
    // this object is released when it is destroyed.
    void ReserveName(const std::string& AName);

    TVLEGraph* FGraph = nullptr;
    std::string FName;

private:
    std::string FReservedName;
};

// A diagram object with a hit test.
class TVLEHitTestObject : public TVLEObject {
public:
    using TVLEObject::TVLEObject;

    virtual bool HitTest(const TPoint& Point);
    // Reports the object itself (composites report the inner object hit) unless it cannot be hit.
    virtual bool HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy);
    virtual TVLEHitInfo GetHitTestInfo(const TPoint& Point);
    virtual bool GetCanHit();
    // Shown inside another component's box instead of on the diagram.
    virtual bool GetIsContained();
};

// A hit-test object that draws itself in a draw state, in graph coordinates.
class TVLEVisibleObject : public TVLEHitTestObject {
public:
    using TVLEHitTestObject::TVLEHitTestObject;

    virtual void BeginDraw(TVLEDrawStarte ADrawState, bool AMainView, bool AIgnorePainted);
    virtual void Draw(WPXGraphics& AGraphics, bool AIncludeText, const TRect& ADrawRect,
                      TVLEDrawStarte ADrawState, bool AMainView);
    virtual void RefreshSize(TVLEDrawStarte ADrawState);
};

// A visible object with position, size, selection and saved placement. Unless contained, it is
// in the graph's PositionObjects from the end of its construction until its destruction.
class TVLESelectableObject : public TVLEVisibleObject {
public:
    TVLESelectableObject(TVLEGraph* AContainer, const std::string& NameBase);
    ~TVLESelectableObject() override;
    void AfterConstruction() override;

    std::string GetPanelText() override;

    virtual bool IsSelected();
    virtual int32_t GetOutsideWidth();
    virtual int32_t GetOutsideHeight();
    virtual TPoint GetPosition() = 0;
    virtual void SetPosition(const TPoint& APos);
    virtual TSize GetSize();
    virtual TPoint GetOffset();
    virtual void SetCalcPosition(const TPoint& APos) = 0;
    virtual void SaveState(TVLEStorageItem* AItem);
    virtual void LoadState(TVLEStorageItem* AItem);
    virtual TPoint GetAbsolutePosition();
    virtual void DrawShadow(WPXGraphics& AGraphics, const TRect& ADrawRect, const TPoint& AOffset);
    virtual std::string GetTypeName();
    virtual std::string GetGridInfo();
};
