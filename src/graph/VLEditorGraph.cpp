/*
 * Builds a graph with its drawing resources, routing thread and object lists, and takes it apart
 * again in a fixed order. The constructor prepares the empty lists before the updater, which holds
 * the designer interface, fills them with boxes. The destructor first silences the designer and
 * the routing thread, then detaches the surfaces, frees the boxes and finally releases the lists.
 * While the graph lives, ForgetObject drops its loose pointers to an object, and designer queries
 * are passed on to the updater.
 */
#include "graph/VLEditorGraph.h"

#include <mutex>
#include <typeinfo>

#include "graph/VLEditorGraphButtonBitmaps.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

// Reached from the package's load and from each graph's constructor. call_once turns repeats into
// no-ops, makes a concurrent caller wait until registration is finished, and lets a later call try
// again if it threw.
void InitializeVLEditorGraphUnit() {
    static std::once_flag Once;
    std::call_once(Once, [] {
        GVLENameList();
        RegisterStorageItem(typeid(TVLEComponent), TVLEComponentStorageItem::ClassRef());
        RegisterStorageItem(typeid(TVLEDispatcherProxi), TVLEDispatcherStorageItem::ClassRef());
        RegisterStorageItem(typeid(TVLEProxiLabel), TVLEProxiLabelStorageItem::ClassRef());
    });
}

namespace {
// Loads the resource once and derives the three button looks from that single source bitmap.
TVLEButtonBitmaps MakeButtonBitmaps(const char* AResourceName) {
    const WPXBitmap Source = WPXBitmap::FromPNGResource(AResourceName);
    return {MakeNormalButtonBitmap(Source), MakeHighlightedButtonBitmap(Source),
            MakePressedButtonBitmap(Source)};
}
}  // namespace

TVLEGraph::TVLEGraph(const std::string& AModuleName, IPtr<IVLEDesignerInterface> ADesigner,
                     TBLEBasicComponentImages* AComponentImages, TImageList*) {
    InitializeVLEditorGraphUnit();
    FConnectingPoints = std::make_unique<TVLConnectingPoints>();
    FZoom = 1.0f;
    FComponentImages = AComponentImages;
    FDefignerForms = TArrayList<IPtr<IDefignerForm>>::Create();
    // Pin and link brushes.
    TVLEDrawResources& R = FDrawResources;
    R.FPinBrush = WPXSolidBrush(0xFFFFFFFF);
    R.FHighlightedPinBrush = WPXSolidBrush(0xFFFF0000);
    R.FOwnedByLinkPinBrush = WPXSolidBrush(0xFF8A2BE2);
    R.FHighlightedByOwnerPinBrush = WPXSolidBrush(0xFFFFC0CB);
    R.FCanConnectDirectToOwnerPinBrush = WPXSolidBrush(0xFF90EE90);
    R.FCanConnectConverterToOwnerPinBrush = WPXSolidBrush(0xFFBDB76B);
    R.FSelectedLinkBrush = WPXSolidBrush(0xFF0000FF);
    R.FCanConnectDirectPinBrush = WPXSolidBrush(0xFF00FF00);
    R.FCanConnectConverterPinBrush = WPXSolidBrush(0xFF808000);
    R.FHighlightedByLinkPinBrush = WPXSolidBrush(0xFFFF0000);
    // Button images, and the empty status bitmaps.
    R.FAutoSizePinListBitmap = WPXBitmap::FromPNGResource("AUTOSIZE_PINLIST_BUTTON");
    R.FSetupButtonBitmaps = MakeButtonBitmaps("SETTINGS_BUTTON");
    R.FDropDownButtonBitmaps = MakeButtonBitmaps("DROP_DOWN_BUTTON");
    for (WPXBitmap* Bitmap : {&R.FConnectBitmap, &R.FArrangeBitmap, &R.FMultiSelectBitmap,
                              &R.FDispatcherBitmap, &R.FDisconnectBitmap, &R.FResizeBitmap})
        *Bitmap = WPXBitmap(16, 16);
    // Routing.
    FRoutingThread.reset(TThread::StartNew<TVLERoutingThread>(this));
    FRoutingGridSection = TVLCriticalSection::Create();
    FLinkRectSection = TVLCriticalSection::Create();
    FRoutingLinks = std::make_unique<TVLELinkRoutWrapperList>();
    InitColors();
    FFilterCaptionFont = WPXFont("Microsoft Sans Serif", 8, FontStyleBold);
    FFilterTextFont = WPXFont("Microsoft Sans Serif", 8, FontStyleRegular);
    FSizeRecalculateBitmap = std::make_unique<TBitmap>();
    // Lists.
    FShowGrid = true;
    FSelectedObjects = std::make_unique<TVLESelectablesList>(this);
    PositionObjects = std::make_unique<TVLESelectablesList>(this);
    FProxiesList = std::make_unique<TVLEProxiesList>(this);
    FButtonList = std::make_unique<TVLEButtonList>(false);
    FUnarrangedFilters = std::make_unique<TVLEBasicProxyList>();
    FLinksList = std::make_unique<TVLELinkList>();
    MainAllPins = std::make_unique<TVLEPinPointListContainer<TVLEPinProxyPoint>>();
    MainSourcePins = std::make_unique<TVLEPinPointListContainer<TVLESourcePinPoint>>();
    MainSinkPins = std::make_unique<TVLEPinPointListContainer<TVLESinkPinPoint>>();
    MainMultiSinkPins = std::make_unique<TVLEPinPointListContainer<TVLEMultiSinkPinPoint>>();
    MainStatePins = std::make_unique<TVLEPinPointListContainer<TVLEStatePinPoint>>();
    MainDispatcherPins = std::make_unique<TVLEPinPointListContainer<TVLEDispatcherPinPoint>>();
    FUndoList = std::make_unique<TVLEUndoItemsList>();
    FRedoList = std::make_unique<TVLEUndoItemsList>();
    SetUnitName(AModuleName);
    FWeNeedCalculateDrawingRect = true;
    // The bridge to the designer builds the diagram.
    FUpdater = std::make_unique<TVLEPinUpdater>(this, std::move(ADesigner));
    FUpdater->FillComponents();
    FResizePoint = std::make_unique<TVLEResizePoint>();
    FBodyResizerPen = WPXPen(0xFF0000FF, 2);
    // The initial placement.
    GetStorage();
}

// FUpdater is unregistered first but deleted near the end: GetEditRoot, RefreshSelection and
// GetStreamThicknessColorFromID use it without a null test, so it must outlast the surfaces and
// boxes.
TVLEGraph::~TVLEGraph() {
    // No notice may reach a graph being taken apart.
    FUpdater->Unregister();
    // Routing stops next: the thread may still walk the surfaces and the links.
    try {
        // An exception leaving a destructor would end the program, and the thread must be stopped
        // even if cancelling fails.
        CancelRouting();
    } catch (...) {
    }
    // Terminate only asks the thread to stop; WaitFor blocks until it has returned. The thread was
    // started with a pointer to this graph, so nothing it may use can be released earlier.
    FRoutingThread->Terminate();
    FRoutingThread->WaitFor();
    // The list is taken under the lock; each surface unlinks itself, and Unlink tolerates
    // one that is already gone from it.
    std::vector<IPtr<IDefignerForm>> Surfaces;
    {
        // The lock covers just the copy and the clear. UnlinkFromGraph calls back into the graph's
        // Unlink, and a std::mutex cannot be locked again by the thread that holds it.
        std::lock_guard<std::mutex> Lock(FSurfacesLock);
        Surfaces = FDefignerForms->ToArray();
        FDefignerForms->Clear();
    }
    for (const IPtr<IDefignerForm>& Surface : Surfaces)
        Surface->UnlinkFromGraph();
    FResizePoint.reset();
    FResizeOverlayWindow.reset();
    {
        std::lock_guard<std::mutex> Lock(FSurfacesLock);
        FPrimaryDesignerForm.reset();
    }
    // Emptied without freeing: the boxes free the points, the points their links.
    MainAllPins->Clear();
    MainStatePins->Clear();
    MainMultiSinkPins->Clear();
    MainSinkPins->Clear();
    MainSourcePins->Clear();
    MainDispatcherPins->Clear();
    FLinksList->Clear();
    // Last box first; each box leaves the lists itself.
    while (FProxiesList->GetCount() > 0)
        Free(FProxiesList->GetItem(FProxiesList->GetCount() - 1));
    // The loop above ends because freeing a box also shortens FProxiesList, which is why the count
    // is read afresh on each pass. The list objects had to exist until then for the boxes to leave
    // them.
    FRedoList.reset();
    FUndoList.reset();
    FSelectedObjects.reset();
    MainAllPins.reset();
    MainStatePins.reset();
    MainMultiSinkPins.reset();
    MainSinkPins.reset();
    MainSourcePins.reset();
    MainDispatcherPins.reset();
    FLinksList.reset();
    FButtonList.reset();
    FProxiesList.reset();
    FUnarrangedFilters.reset();
    PositionObjects.reset();
    FSizeRecalculateBitmap.reset();
    FUpdater.reset();
    FRoutingThread.reset();
    FRoutingLinks.reset();
    // reset() nulls the pointer before deleting, so a ForgetObject call arriving during the
    // deletion stops at its null test.
    FConnectingPoints.reset();
}

// Clears each highlight, drag and mouse-down pointer that refers to AObject, so that none dangles
// once it is gone. Only addresses are compared and AObject is not dereferenced; the casts bring
// the differently typed pointers to the common base first.
void TVLEGraph::ForgetObject(TVLEObject* AObject) {
    if (FHighlightedComponent == AObject) FHighlightedComponent = nullptr;
    if (FHighlightedElement == AObject) FHighlightedElement = nullptr;
    if (static_cast<TVLEObject*>(FHighlightedResizeButton) == AObject) FHighlightedResizeButton = nullptr;
    if (static_cast<TVLEObject*>(FMovedResizeButton) == AObject) FMovedResizeButton = nullptr;
    if (static_cast<TVLEObject*>(FMouseDownHitItem) == AObject) FMouseDownHitItem = nullptr;
    if (static_cast<TVLEObject*>(FMouseDownHitSubItem) == AObject) FMouseDownHitSubItem = nullptr;
    if (static_cast<TVLEObject*>(FButtonClicked) == AObject) FButtonClicked = nullptr;
    if (FConnectingPoints == nullptr) return;
    for (int32_t I = 0; I < FConnectingPoints->GetCount(); ++I) {
        // With points A, B and C, forgetting B leaves A and C, while forgetting A empties the
        // list. The qualified Delete runs TObjectList's own version, not an override.
        if (static_cast<TVLEObject*>(FConnectingPoints->GetItem(I)) != AObject) continue;
        // Without its main point the drag has nothing to connect from: it ends.
        if (I == 0)
            FConnectingPoints->Clear();
        else
            FConnectingPoints->TObjectList::Delete(I);
        // Only the first match is removed, and leaving here avoids walking on over shifted
        // indexes.
        return;
    }
}

TComponent* TVLEGraph::GetEditRoot() {
    return FUpdater->GetEditRoot();
}

// Strips the extension only: "Unit1.cpp" gives "Unit1", and a leading directory stays.
void TVLEGraph::SetUnitName(const std::string& AFileName) {
    ModuleName = ChangeFileExt(AFileName, "");
}

// Without a designer the result is false, and Color and Thickness keep the values the caller put
// in.
bool TVLEGraph::GetStreamThicknessColorFromID(const TGUID& ID, TColor& Color, float& Thickness) {
    return FUpdater->FDesignerIntf &&
           FUpdater->FDesignerIntf->GetStreamThicknessColorFromID(ID, Color, Thickness);
}

void TVLEGraph::RefreshSelection() {
    FUpdater->RefreshSelection();
}

// AIcon is left untouched, so a caller has to test the result before using the icon.
bool TBLEBasicComponentImages::GetSmallComponentIcon(const std::string&, TIcon*) {
    return false;
}
