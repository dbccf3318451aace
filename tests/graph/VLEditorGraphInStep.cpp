/*
 * Compares a diagram with the framework in both directions and returns the mismatches as text. The
 * registered pins and dispatchers are first collected into sets, against which points and boxes
 * are checked. Connections and links are then reduced to the same kind of point pair, so that the
 * two sets can be compared.
 */
#include "graph/VLEditorGraphInStep.h"

#include <algorithm>
#include <set>
#include <utility>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"

namespace {

using TPair = std::pair<TVLEPinProxyPoint*, TVLEPinProxyPoint*>;

// Ordered by address, so A to B and B to A give one key and a connection met from both ends counts
// once.
TPair Ordered(TVLEPinProxyPoint* A, TVLEPinProxyPoint* B) {
    return A < B ? TPair{A, B} : TPair{B, A};
}

std::string NameOf(TVLEPinProxyPoint* APoint) {
    return APoint->GetOwner()->GetName() + "." + APoint->GetName();
}

}  // namespace

std::string DiagramDifferences(TVLEGraph& AGraph) {
    std::string Result;
    auto Report = [&Result](const std::string& ALine) { Result += ALine + "\n"; };
    TComponent* Root = AGraph.GetEditRoot();
    std::set<TVLBasicPin*> Registered;
    for (int I = 0; I < VLGetPinCount(); ++I)
        Registered.insert(VLGetPin(I));
    std::set<TVLBasicStateDispatcher*> Dispatchers;
    for (int I = 0; I < VLGetDispatcherCount(); ++I)
        Dispatchers.insert(VLGetDispatcher(I));

    for (TVLBasicPin* Pin : Registered) {
        // Pins under another root or without an owner need no point here.
        if (Pin->GetRootComponent() != Root || Pin->GetPinOwner() == nullptr) continue;
        int Points = 0;
        for (TVLEPinProxyPoint* Point : AGraph.MainAllPins->Items())
            if (Point->GetPin() == Pin && dynamic_cast<TVLEComponent*>(Point->GetOwner()) != nullptr)
                ++Points;
        if (Points != 1) Report(Pin->GetLabelName(true) + ": " + std::to_string(Points) + " points");
    }
    std::set<TPair> Expected;
    for (TVLEPinProxyPoint* Point : AGraph.MainAllPins->Items()) {
        TVLBasicPin* Pin = Point->GetPin();
        if (Pin == nullptr) continue;
        // Looked up by address and named through its point, so an unregistered pin is never
        // dereferenced.
        if (!Registered.count(Pin)) {
            Report(NameOf(Point) + ": pin not registered");
            continue;
        }
        // A connected object without a point in the graph yields null and so expects no link.
        for (int I = 0; I < Pin->GetConnectedCount(); ++I)
            if (TVLEPinProxyPoint* Other = AGraph.GetPinPointFromObject(Pin->GetConnected(I)))
                Expected.insert(Ordered(Point, Other));
        for (int I = 0; I < Pin->GetSecondConnectedCount(); ++I)
            if (TVLEPinProxyPoint* Other = AGraph.GetPinPointFromObject(Pin->GetSecondConnected(I)))
                Expected.insert(Ordered(Point, Other));
    }
    for (TVLBasicStateDispatcher* Dispatcher : Dispatchers) {
        // A dispatcher without pins also needs a box; otherwise one pin under this root is enough.
        bool Ours = Dispatcher->GetPinCount() == 0;
        for (int I = 0; I < Dispatcher->GetPinCount(); ++I)
            Ours = Ours || Dispatcher->GetPinAt(I)->GetRootComponent() == Root;
        if (Ours && AGraph.GetPinPointFromObject(Dispatcher) == nullptr)
            Report(Dispatcher->GetDispatcherName() + ": no box");
    }
    for (int I = 0; I < AGraph.FProxiesList->GetCountDispatchers(); ++I)
        if (!Dispatchers.count(
                AGraph.FProxiesList->GetDispatcher(I)->GetDispatcherPin()->GetStateDispatcher()))
            Report(AGraph.FProxiesList->GetDispatcher(I)->GetName() + ": dispatcher not registered");
    std::set<TPair> Shown;
    for (TVLELink* Link : AGraph.FLinksList->Items()) {
        const TPair Ends = Ordered(Link->GetPoints()->GetBeginPoint(), Link->GetPoints()->GetEndPoint());
        // Each link beyond the first between the same two points adds a line: three links give
        // two.
        if (!Shown.insert(Ends).second)
            Report(NameOf(Ends.first) + " - " + NameOf(Ends.second) + ": two links");
    }
    // Pairs are sorted by address, so the order of these lines can differ between runs.
    for (const TPair& Ends : Expected)
        if (!Shown.count(Ends)) Report(NameOf(Ends.first) + " - " + NameOf(Ends.second) + ": no link");
    for (const TPair& Ends : Shown)
        if (!Expected.count(Ends))
            Report(NameOf(Ends.first) + " - " + NameOf(Ends.second) + ": link without connection");
    return Result;
}
