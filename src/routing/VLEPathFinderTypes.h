#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/ObjectList.h"
#include "platform/rtl/Types.h"

// Directions of a step on the routing grid. Rows grow downwards. The ordinals matter: a direction
// and its opposite differ in bit 1.
enum TPFDirection : uint8_t { dLeft = 0, dUp = 1, dRight = 2, dDown = 3 };

inline constexpr std::array<TPFDirection, 4> PFDirections{dLeft, dUp, dRight, dDown};

constexpr bool IsHorizontalDirection(TPFDirection D) {
    return (D & 1) == 0;
}
constexpr TPFDirection OppositeDirection(TPFDirection D) {
    return TPFDirection(D ^ 2);
}
constexpr bool IsOppositeDirection(TPFDirection A, TPFDirection B) {
    return OppositeDirection(A) == B;
}

// The two pin points of a link; they name its net. The pins are opaque identities, never dereferenced.
using TPFLinkPins = std::array<const void*, 2>;

constexpr TPFLinkPins MakeLinkPins(const void* A, const void* B) {
    return {A, B};
}

// True when some non-nil pin of P is also in Q.
constexpr bool HasCommonPin(const TPFLinkPins& P, const TPFLinkPins& Q) {
    for (const void* Pin : P)
        if (Pin != nullptr && (Pin == Q[0] || Pin == Q[1])) return true;
    return false;
}

// A corner of a found path: cell indices during the search, pixels once delivered. FDirection is the
// direction of the path leaving the point.
class TPFPoint {
public:
    TPFPoint(int32_t AX, int32_t AY, TPFDirection ADirection) : FX(AX), FY(AY), FDirection(ADirection) {}
    TPFPoint(const TPFPoint& AOther) = default;

    int32_t FX;
    int32_t FY;
    TPFDirection FDirection;
    int32_t FCost = 0;
};

// A list of objects that frees them when it owns them (the default). Append shares items without
// copying them, so at most one of the two lists may own them.
template <class T>
class TPFObjectList : public TObjectList<T> {
public:
    explicit TPFObjectList(bool AOwnsObjects = true) : TObjectList<T>(AOwnsObjects) {}

    int Count() const { return this->GetCount(); }
    T* operator[](int AIndex) const { return this->GetItem(AIndex); }
    auto begin() const { return this->Items().begin(); }
    auto end() const { return this->Items().end(); }

    void Append(const TPFObjectList& AOther) {
        const std::vector<T*> Items = AOther.Items();  // a copy, so a list may append itself
        for (T* Item : Items)
            this->Add(Item);
    }
};

// The corner points of a found path (owning).
class TGPoints : public TPFObjectList<TPFPoint> {
public:
    // (min X, min Y, max X, max Y) over the points; all zero for an empty list.
    TRect GetWrappingRectange() const;
};

// Receives a found path. The list belongs to the search and is freed when the handler returns.
using TPFPathFoundEvent = std::function<void(const TGPoints& APoints)>;
