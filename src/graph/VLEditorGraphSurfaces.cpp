/*
 * Tracks the surfaces that show the graph and which of them is primary, and passes redraw requests
 * and button clicks on to them. FSurfacesLock guards the list, the primary and its overlay
 * together. Redraw requests go out under that lock, while clicks are delivered without it, over a
 * copy of the list, so that a handler may link or unlink surfaces.
 */
#include <mutex>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A static inside the function is built on first use, so a maker can be installed during static
// initialisation whatever the order of the source files.
TVLEResizeOverlayWindow::TFactory& OverlayFactory() {
    static TVLEResizeOverlayWindow::TFactory Factory;
    return Factory;
}

}  // namespace

void TVLEResizeOverlayWindow::SetFactory(TFactory AFactory) {
    OverlayFactory() = std::move(AFactory);
}

std::unique_ptr<TVLEResizeOverlayWindow> TVLEResizeOverlayWindow::Create(TControl* AOwner) {
    if (OverlayFactory()) return OverlayFactory()(AOwner);
    return std::make_unique<TVLEResizeOverlayWindow>(AOwner);
}

// Takes the lock itself, and std::mutex is not recursive: never call this with FSurfacesLock held.
bool TVLEGraph::IsLinked(const IPtr<IDefignerForm>& ADesignerForm) {
    std::lock_guard<std::mutex> Lock(FSurfacesLock);
    return FDefignerForms->Contains(ADesignerForm);
}

// Linking a surface already in the list does nothing, even when the second call asks for it to be
// primary.
void TVLEGraph::Link(const IPtr<IDefignerForm>& ADesignerForm, bool APrimarySurface) {
    if (!ADesignerForm || IsLinked(ADesignerForm)) return;
    // Only the main thread changes the list, so the overlay can be made outside the lock.
    std::unique_ptr<TVLEResizeOverlayWindow> Overlay;
    if (APrimarySurface) Overlay = TVLEResizeOverlayWindow::Create(ADesignerForm->GetSurface());
    // Declared outside the locked block so that the replaced overlay is destroyed after the lock
    // is released.
    std::unique_ptr<TVLEResizeOverlayWindow> OldOverlay;
    {
        std::lock_guard<std::mutex> Lock(FSurfacesLock);
        if (APrimarySurface) {
            // A second primary (a cloned view) demotes the first to a plain surface.
            OldOverlay = std::move(FResizeOverlayWindow);
            FPrimaryDesignerForm = ADesignerForm;
            FResizeOverlayWindow = std::move(Overlay);
        }
        FDefignerForms->Add(ADesignerForm);
    }
    if (APrimarySurface) FResizePoint->SetParent(ADesignerForm->GetSurface());
    RefreshSelection();
    // Takes FSurfacesLock again, so it must stay outside the block above.
    Invalidate();
}

void TVLEGraph::Unlink(const IPtr<IDefignerForm>& ADesignerForm) {
    std::unique_ptr<TVLEResizeOverlayWindow> Overlay;
    bool WasPrimary = false;
    {
        std::lock_guard<std::mutex> Lock(FSurfacesLock);
        FDefignerForms->RemoveAll(ADesignerForm);
        // Without the null test, a null argument would match an empty primary.
        if (ADesignerForm && FPrimaryDesignerForm == ADesignerForm) {
            WasPrimary = true;
            Overlay = std::move(FResizeOverlayWindow);
            // No other surface is promoted: until the next primary Link, GetPrimarySurface gives
            // nullptr.
            FPrimaryDesignerForm.reset();
        }
    }
    if (WasPrimary && FResizePoint) FResizePoint->SetParent(nullptr);
}

TControl* TVLEGraph::GetPrimarySurface() {
    IPtr<IDefignerForm> Primary;
    {
        std::lock_guard<std::mutex> Lock(FSurfacesLock);
        Primary = FPrimaryDesignerForm;
    }
    return Primary ? Primary->GetSurface() : nullptr;
}

void TVLEGraph::Invalidate() {
    // Held for the whole walk: once Unlink returns, no request into that surface is running, and
    // a surface's count does not keep it alive. RequestInvalidate only posts.
    std::lock_guard<std::mutex> Lock(FSurfacesLock);
    for (int32_t I = 0; I < FDefignerForms->GetCount(); ++I)
        FDefignerForms->GetItem(I)->RequestInvalidate();
}

std::vector<IPtr<IDefignerForm>> TVLEGraph::SurfacesSnapshot() {
    std::lock_guard<std::mutex> Lock(FSurfacesLock);
    return FDefignerForms->ToArray();
}

void TVLEGraph::ForEachLinkedSurface(const std::function<void(IDefignerForm*)>& AProc) {
    // The link is checked again before each call, because an earlier one may have changed the
    // list: with A, B and C, if A's call unlinks B, B is skipped and C is still served.
    for (const IPtr<IDefignerForm>& Surface : SurfacesSnapshot())
        if (IsLinked(Surface)) AProc(Surface.get());
}

void TVLEGraph::ForEachSurfaceOfButton(TVLEButton* AButton,
                                       const std::function<void(IDefignerForm*, TVLEComponent*)>& AProc) {
    // A surface's component editor or verb may free the component, and its box and buttons with
    // it: the surfaces after it are not asked about the freed box.
    const std::weak_ptr<const void> Life = AButton->GetLife();
    TVLEComponent* Box = AButton->GetOwner();
    ForEachLinkedSurface([&](IDefignerForm* ASurface) {
        if (!Life.expired()) AProc(ASurface, Box);
    });
}

void TVLEGraph::DoSetupClick(TObject* Sender) {
    auto* Button = dynamic_cast<TVLEButton*>(Sender);
    if (Button == nullptr) return;
    ForEachSurfaceOfButton(
        Button, [](IDefignerForm* ASurface, TVLEComponent* ABox) { ASurface->ComponentEditor(ABox); });
}

void TVLEGraph::DoDropDownClick(TObject* Sender) {
    auto* Button = dynamic_cast<TVLEButton*>(Sender);
    if (Button == nullptr) return;
    const TPoint At = Button->GetAbsolutePosition();
    // The position is scaled by the zoom, the button's height is not: at (100, 40), zoom 1.5 and
    // height 20 the menu point is (150, 80). It is worked out before any surface is called, since
    // a call may free the button.
    const TPoint Point{static_cast<int32_t>(Round(At.X * FZoom)),
                       static_cast<int32_t>(Round(At.Y * FZoom)) + Button->GetSize().cy};
    ForEachSurfaceOfButton(Button, [Point](IDefignerForm* ASurface, TVLEComponent* ABox) {
        ASurface->ComponentMenu(ABox, Point);
    });
}

void TVLEGraph::InvalidateSize() {
    for (int32_t I = 0; I < FProxiesList->GetCountComponents(); ++I)
        FProxiesList->GetComponent(I)->InvalidateSize();
    Invalidate();
}

void TVLEGraph::InvalidateForm() {
    // Inside an update nothing is recorded, neither the modified flag nor the need to route. In
    // mode 2 only the flag is left alone; links are still invalidated.
    if (FInUpdateLevel > 0) return;
    if (FMode != 2) FNeedsModifi = true;
    InvalidateLinks();
}

void TVLEGraph::InvalidateLinks() {
    // ArrangeLinks returns at once while this flag is set, so clearing it is what lets the next
    // call route again; no routing starts here.
    FLinksArranged = false;
    Invalidate();
}
