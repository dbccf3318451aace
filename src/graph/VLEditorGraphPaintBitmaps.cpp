/*
 * Picks the bitmap for a component class or for the present selection. An empty bitmap means that
 * no icon was found, which includes a graph without FComponentImages.
 */
#include "graph/VLEditorGraph.h"
#include "platform/vcl/Graphics.h"

bool TVLEGraph::GetSmallComponentBitmap(const std::string& AComponentName, TIcon* AIcon) {
    return FComponentImages != nullptr && FComponentImages->GetSmallComponentIcon(AComponentName, AIcon);
}

WPXBitmap TVLEGraph::GetComponentClassBitmap(const std::string& AClassName) {
    TIcon Icon;
    if (!GetSmallComponentBitmap(AClassName, &Icon)) return {};
    return WPXBitmap::FromIcon(Icon);
}

WPXBitmap TVLEGraph::GetSelectionBitmap() {
    TVLEProxiesList* Boxes = FSelectedObjects->GetBoxes();
    if (Boxes->GetCount() == 1) {
        TVLEBasicProxi* Box = Boxes->GetItem(0);
        // A component box without a component gives an empty bitmap and does not fall through to
        // the one for multiple selection.
        if (auto* Component = dynamic_cast<TVLEComponent*>(Box))
            return Component->GetComponent() != nullptr
                       ? GetComponentClassBitmap(Component->GetComponent()->ClassName())
                       : WPXBitmap();
        if (dynamic_cast<TVLEDispatcherProxi*>(Box) != nullptr) return FDrawResources.FDispatcherBitmap;
    }
    // Reached with no box or several boxes selected, and also with a single box of another kind.
    return FDrawResources.FMultiSelectBitmap;
}
