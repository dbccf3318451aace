#include "graph/VLEditorGraphRouting.h"

#include <memory>

#include "graph/VLEditorGraph.h"
#include "routing/VLEPathFinder.h"

namespace {

// The raw stub of a point: counted over the points of its box side, in GetAllPins order.
int32_t PinIndentOf(TVLEPinProxyPoint* APoint) {
    const bool LeftSide = APoint->IsLeftSide();
    TVLEPinPointList* Pins = APoint->GetOwner()->GetAllPins();
    int32_t Above = 0;
    int32_t Below = 0;
    bool Seen = false;
    for (int32_t I = 0; I < Pins->GetCount(); ++I) {
        TVLEPinProxyPoint* Other = Pins->GetItem(I);
        if (Other->IsLeftSide() != LeftSide) continue;
        if (Other == APoint)
            Seen = true;
        else if (Other->IsConnected())
            ++(Seen ? Below : Above);
    }
    // A point missing from its box's list counts as at the end of its side.
    return PFPinIndent(LeftSide, Seen ? Above : 0, Below);
}

TRect BoxRectOf(TVLEPinProxyPoint* APoint) {
    TVLEBasicProxi* Box = APoint->GetOwner();
    const TPoint P = Box->GetPosition();
    const TSize S = Box->GetSize();
    return {P.X, P.Y, P.X + S.cx, P.Y + S.cy};
}

}  // namespace

TVLELinkRoutWrapper::TVLELinkRoutWrapper(TVLELink* ALink) : Link(ALink) {
    TVLEPinProxyPoint* Begin = ALink->GetBeginPoint();
    TVLEPinProxyPoint* End = ALink->GetEndPoint();
    Pins = MakeLinkPins(Begin, End);
    StartPoint = {Begin->GetAbsoluteX(), Begin->GetAbsoluteY()};
    EndPoint = {End->GetAbsoluteX(), End->GetAbsoluteY()};
    StartPointIsLeftSide = Begin->IsLeftSide();
    EndPointIsLeftSide = End->IsLeftSide();
    StartFilterRect = BoxRectOf(Begin);
    EndFilterRect = BoxRectOf(End);
    StartPinIndent = PinIndentOf(Begin);
    EndPinIndent = PinIndentOf(End);
}

TVLERoutingThread::TVLERoutingThread(TVLEGraph* AOwner)
    : TThread("Auto Routing"), FOwner(AOwner), FWakeEvent(TVLEvent::Create(0, false)) {}

void TVLERoutingThread::Terminate() {
    FWakeEvent->Notify([this] { TThread::Terminate(); });
}

void TVLERoutingThread::Execute() {
    // Routes reach the screen sooner; refused, the thread routes at the priority it has.
    RaiseCurrentThreadPriority();
    for (;;) {
        FWakeEvent->WaitFor([this] { return GetTerminated(); });
        if (GetTerminated()) return;
        try {
            FOwner->ThreadArrangeLinks();
        } catch (...) {
        }
    }
}

void TVLEGraph::ArrangeLinks() {
    if (FLinksArranged) return;
    CancelRouting();
    if (FLinksList->GetCount() == 0) return;
    // The extents stay frozen while a pass runs: the grid is sized from current ones.
    if (FWeNeedCalculateDrawingRect) DoCalculateDrawingRect();
    FInRooting = true;
    FLinkRectSection->GetLockAccess().Execute([this] {
        FLinksBoundingRect = {10000, 10000, -100000, -100000};
    });
    bool Queued = false;
    FRoutingGridSection->GetLockAccess().Execute([this, &Queued] {
        try {
            for (int32_t I = 0; I < FLinksList->GetCount(); ++I)
                FLinksList->GetItem(I)->ResetPath();
            const TSize Size = GetDrawingSize();
            FRoutingGrid =
                new TPFGrid(Size.cx - FLeftZone - FRightZone - 16, Size.cy - FTopZone - FBottomZone - 16, 16,
                            FLinksList->GetCount() / 2 + 5, TPoint{FLeftZone, FTopZone});
            for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
                TVLEBasicProxi* Box = FProxiesList->GetItem(I);
                if (Box->GetIsContained()) continue;
                const TPoint P = Box->GetPosition();
                const TSize S = Box->GetSize();
                FRoutingGrid->AddFilter(P.X, P.Y, S.cx, S.cy);
            }
            for (int32_t I = 0; I < FLinksList->GetCount(); ++I) {
                TVLELinkRoutWrapper Job(FLinksList->GetItem(I));
                PFFitIndents(Job, Job.Link->GetEndPoint()->GetPinType() == TVLPinType(4));
                FRoutingLinks->FItems.push_back(Job);
            }
            Queued = true;
        } catch (...) {
            // A grid too large or out of memory: nothing half-built is left for the thread, the
            // extents are not frozen for good, and the links stay drawn unrouted until a change
            // asks for routing again.
            FRoutingLinks->Clear();
            delete FRoutingGrid;
            FRoutingGrid = nullptr;
            FInRooting = false;
        }
    });
    if (Queued) FRoutingThread->FWakeEvent->SetEvent();
    FLinksArranged = true;
}

void TVLEGraph::ThreadArrangeLinks() {
    FRoutingGridSection->GetLockAccess().Execute([this] {
        // A wake-up for a pass that was cancelled or already run: nothing to do, no flag to touch.
        std::vector<TVLELinkRoutWrapper>& Jobs = FRoutingLinks->FItems;
        if (Jobs.empty()) return;
        while (!Jobs.empty()) {
            const size_t Chosen = PFChooseRoutingJob(Jobs);
            TVLELink* Link = Jobs[Chosen].Link;
            try {
                PFRouteJob(*FRoutingGrid, Jobs, Chosen,
                           [Link](const TGPoints& APoints) { Link->DoPathFound(APoints); });
            } catch (...) {
            }
            if (FRoutingGrid->GetCanceled()) break;
            Jobs.erase(Jobs.begin() + std::ptrdiff_t(Chosen));
        }
        FInRooting = false;
        RequestCalculateDrawingRect();
        FNeedsSnapshot = true;
    });
}

void TVLEGraph::CancelRouting() {
    if (FRoutingGrid == nullptr) return;
    // A signal given for the pass being cancelled must not start another.
    FRoutingThread->FWakeEvent->ResetEvent();
    FRoutingGrid->Cancel();
    // Waits only until the search notices the flag.
    bool Queued = false;
    FRoutingGridSection->GetLockAccess().Execute([this, &Queued] {
        try {
            FRoutingLinks->Clear();
            delete FRoutingGrid;
        } catch (...) {
        }
        FRoutingGrid = nullptr;
        FInRooting = false;
    });
}
