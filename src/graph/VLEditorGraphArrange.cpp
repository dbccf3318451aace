#include "graph/VLEditorGraphArrange.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "graph/VLEditorGraph.h"

namespace {

constexpr int32_t ColumnGap = 80;
// A new box keeps this far from the free corner it is placed in.
constexpr int32_t NewBoxInset = 64;

bool IsOutput(TVLPinType AType) {
    return AType == TVLPinType(0) || AType == TVLPinType(4);
}

// The elements of the top-level boxes, numbered in list order, each with the elements it feeds.
// A connection counts where a link joins the two points, so that the cost follows the links
// rather than every pair of points; IsConnectedTo decides as for any pair.
std::vector<IPtr<TVLEPlacementElement>> MakeElements(TVLEProxiesList& ABoxes) {
    std::vector<IPtr<TVLEPlacementElement>> Result;
    std::unordered_map<TVLEPinProxyPoint*, int32_t> ElementOfPoint;
    for (int32_t I = 0; I < ABoxes.GetCount(); ++I) {
        TVLEBasicProxi* Box = ABoxes.GetItem(I);
        if (Box->GetIsContained()) continue;
        IPtr<TVLEPlacementElement> Element = TVLEPlacementElement::Create(Box);
        Element->FOrdinal = int32_t(Result.size());
        TVLEPinPointList* Pins = Box->GetAllPins();
        for (int32_t K = 0; K < Pins->GetCount(); ++K)
            ElementOfPoint.emplace(Pins->GetItem(K), Element->FOrdinal);
        Result.push_back(Element);
    }
    for (const IPtr<TVLEPlacementElement>& Element : Result) {
        TVLEPinPointList* Pins = Element->FElement->GetAllPins();
        for (int32_t K = 0; K < Pins->GetCount(); ++K) {
            TVLEPinProxyPoint* Out = Pins->GetItem(K);
            if (!IsOutput(Out->GetPinType())) continue;
            for (int32_t L = 0; L < Out->GetLinksCount(); ++L) {
                TVLELink* Link = Out->GetLinks(L);
                TVLEPinProxyPoint* In =
                    Link->GetBeginPoint() == Out ? Link->GetEndPoint() : Link->GetBeginPoint();
                const auto Fed = ElementOfPoint.find(In);
                if (Fed == ElementOfPoint.end() || In->GetPinType() == TVLPinType(0)) continue;
                bool UsesConverter = false;
                if (Out->IsConnectedTo(In, UsesConverter)) Element->FFeeds.push_back(Fed->second);
            }
        }
        std::sort(Element->FFeeds.begin(), Element->FFeeds.end());
        Element->FFeeds.erase(std::unique(Element->FFeeds.begin(), Element->FFeeds.end()),
                              Element->FFeeds.end());
    }
    return Result;
}

TRect RectOf(TVLEBasicProxi* ABox) {
    const TPoint P = ABox->GetPosition();
    const TSize S = ABox->GetSize();
    return {P.X, P.Y, P.X + S.cx, P.Y + S.cy};
}

// Puts a new box into free space next to APlaced, within the drawing as last measured: in the
// bottom-right corner when that is free, else at the left edge.
void PlaceNewBox(TVLEGraph& AGraph, TVLEBasicProxi* ABox, const std::vector<TVLEBasicProxi*>& APlaced) {
    const TSize Size = ABox->GetSize();
    const int32_t W = TVLEGraph::GetAlign(Size.cx + 2 * NewBoxInset);
    const int32_t H = TVLEGraph::GetAlign(Size.cy + 2 * NewBoxInset);
    const int32_t DW = std::max(AGraph.FDrawingSize.cx, 1280);
    const int32_t DH = std::max(AGraph.FDrawingSize.cy, 320);
    std::vector<TRect> Boxes;
    for (TVLEBasicProxi* Box : APlaced)
        Boxes.push_back(RectOf(Box));
    const auto SlotTaken = [&](int32_t AX, int32_t AY) {
        const TRect Slot{AX, AY, AX + W, AY + H};
        return std::any_of(Boxes.begin(), Boxes.end(),
                           [&](const TRect& R) { return Slot.IntersectsWith(R); });
    };
    const auto AnyBox = [&](auto APredicate) { return std::any_of(Boxes.begin(), Boxes.end(), APredicate); };
    TPoint Result{AGraph.FLeftZone, AGraph.FTopZone};
    // Up the right edge from the bottom-right corner, then left along that row.
    int32_t X = DW - W;
    int32_t Y = DH - H;
    bool CornerFree = false;
    for (; Y >= 0 && !SlotTaken(X, Y); Y -= 16) {
        Result = {X, Y};
        CornerFree = true;
    }
    if (CornerFree) {
        Y = Result.Y;
        for (; X >= 0 && !AnyBox([&](const TRect& R) { return R.Right > X && R.Bottom > Y; }); X -= 16)
            Result = {X, Y};
        ABox->SetPosition({Result.X + NewBoxInset, Result.Y + NewBoxInset});
        return;
    }
    // Up the left edge from the bottom, then right along that row.
    X = AGraph.FLeftZone;
    for (Y = DH; Y >= 0 && !SlotTaken(X, Y); Y -= 16)
        Result = {X, Y};
    Y = Result.Y;
    for (; X < DW - W && !AnyBox([&](const TRect& R) { return X + W > R.Left && Y + H > R.Top; }); X += 16)
        Result = {X, Y};
    ABox->SetPosition({Result.X, Result.Y + NewBoxInset});
}

}  // namespace

bool TVLEPlacementElement::FeedsElement(const IPtr<IVLEPlacementElement>& AOther) {
    return std::binary_search(FFeeds.begin(), FFeeds.end(), AOther->GetPlacementInstance()->FOrdinal);
}

std::vector<TVLEPlacementElements> VLEPlaceInColumns(
    const std::vector<IPtr<TVLEPlacementElement>>& AElements) {
    std::vector<TVLEPlacementElements> Columns(1);
    if (AElements.empty()) return Columns;
    std::vector<int32_t> Inputs;
    int32_t Fewest = INT32_MAX;
    for (const IPtr<TVLEPlacementElement>& Element : AElements) {
        Inputs.push_back(Element->FElement->GetConnectedInputCount());
        Fewest = std::min(Fewest, Inputs.back());
    }
    TVLEPlacementElements Remaining;
    for (size_t I = AElements.size(); I-- > 0;) {
        if (Inputs[I] == Fewest)
            Columns[0].push_back(AElements[I]);
        else
            Remaining.push_back(AElements[I]);
    }
    // Remaining runs from the last box to the first, the order every walk takes.
    while (!Remaining.empty() && !Columns.back().empty()) {
        TVLEPlacementElements Next;
        for (const IPtr<IVLEPlacementElement>& Feeder : Columns.back()) {
            const size_t Before = Next.size();
            for (IPtr<IVLEPlacementElement>& Candidate : Remaining) {
                if (!Feeder->FeedsElement(Candidate)) continue;
                Next.push_back(Candidate);
                Candidate = nullptr;
            }
            if (Next.size() != Before) std::erase(Remaining, nullptr);
        }
        Columns.push_back(std::move(Next));
    }
    return Columns;
}

void TVLEGraph::ArrangeFilters(bool AModify) {
    if (FProxiesList->GetCount() == 0) return;
    // The state before, recorded below only when the arrangement moved something.
    const IPtr<IVLEStorageItem> Before = AModify ? GetStorage() : IPtr<IVLEStorageItem>();
    const WPXBitmap Snapshot = GetSnapshotBitmap();
    DoCalculateDrawingRect();
    // What was moved before a failure stays moved.
    try {
        int32_t X = 0;
        for (const TVLEPlacementElements& Column : VLEPlaceInColumns(MakeElements(*FProxiesList))) {
            int32_t Width = 0;
            int32_t Y = 0;
            for (const IPtr<IVLEPlacementElement>& Element : Column) {
                TVLEBasicProxi* Box = Element->GetProxi();
                Box->SetPosition({X, Y});
                const TSize Size = Box->GetSize();
                Width = std::max(Width, GetAlign(Size.cx));
                Y += GetAlign(Size.cy) + ColumnGap;
            }
            X += Width + ColumnGap;
        }
    } catch (...) {
    }
    // Arranging a module as it opens is no change of it.
    if (!AModify) FNeedsModifi = false;
    // The next undo entry starts from the arranged places.
    const IPtr<IVLEStorageItem> After = GetStorage();
    if (Before && FInUpdateLevel <= 0 && !Before->IsEqual(After))
        PushUndo(TVLEUndoKind::Arrange, FDrawResources.FArrangeBitmap, "Arrange", Before, Snapshot);
}

void TVLEGraph::ArrangeTheNewFilters() {
    if (FUnarrangedFilters->GetCount() == 0) return;
    std::vector<TVLEBasicProxi*> Placed;
    try {
        std::unordered_set<TVLEBasicProxi*> New;
        for (int32_t I = 0; I < FUnarrangedFilters->GetCount(); ++I)
            New.insert(FUnarrangedFilters->GetItem(I));
        for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
            TVLEBasicProxi* Box = FProxiesList->GetItem(I);
            if (!Box->GetIsContained() && !New.contains(Box)) Placed.push_back(Box);
        }
    } catch (...) {
    }
    bool Moved = false;
    while (FUnarrangedFilters->GetCount() > 0) {
        TVLEBasicProxi* Box = FUnarrangedFilters->GetItem(0);
        if (!Placed.empty()) {
            try {
                PlaceNewBox(*this, Box, Placed);
                Moved = true;
            } catch (...) {
            }
        }
        Placed.push_back(Box);
        FUnarrangedFilters->Extract(Box);
    }
    if (Moved) GetStorage();
}
