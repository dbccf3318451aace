#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "containers/DunrakContainersList.h"
#include "graph/VLEditorComponentImages.h"
#include "graph/VLEditorDesignerIntf.h"
#include "graph/VLEditorGraphBox.h"
#include "graph/VLEditorGraphButtons.h"
#include "graph/VLEditorGraphComponent.h"
#include "graph/VLEditorGraphDispatcherProxi.h"
#include "graph/VLEditorGraphDrawing.h"
#include "graph/VLEditorGraphLink.h"
#include "graph/VLEditorGraphLists.h"
#include "graph/VLEditorGraphNames.h"
#include "graph/VLEditorGraphObjects.h"
#include "graph/VLEditorGraphPaths.h"
#include "graph/VLEditorGraphPinLists.h"
#include "graph/VLEditorGraphPinUpdater.h"
#include "graph/VLEditorGraphPointKinds.h"
#include "graph/VLEditorGraphPoints.h"
#include "graph/VLEditorGraphProxiLabel.h"
#include "graph/VLEditorGraphResizePoint.h"
#include "graph/VLEditorGraphRouting.h"
#include "graph/VLEditorGraphShells.h"
#include "graph/VLEditorTypes.h"
#include "platform/framework/VLPinsSync.h"
#include "platform/pictal/PictalFont.h"
#include "snapshots/VLEditorStorage.h"
#include "snapshots/VLEditorUndo.h"

class TBitmap;
class TIcon;
class TImageList;
class TPFGrid;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TVLEMouseOverEvent =
    std::function<void(TObject* Sender, TVLEObject* AObject, TVLEObject* ASubObject, int32_t X, int32_t Y)>;

// The editor object of one designed module: owns every box, pin point, link, list, lock, drawing
// resource and the routing thread of that module's diagram. Works in graph pixels; a surface
// shows them times FZoom. Main thread only, except Invalidate and RequestCalculateDrawingRect,
// which the routing thread also calls, and the fields marked as shared with it.
//
// The fields are the unit's shared state: the diagram classes read and write them directly.
class TVLEGraph : public TObject {
public:
    // Builds the graph and, through the notification bridge, the diagram of the module.
    // AUndoImages is accepted and not used.
    TVLEGraph(const std::string& AModuleName, IPtr<IVLEDesignerInterface> ADesigner,
              TBLEBasicComponentImages* AComponentImages, TImageList* AUndoImages = nullptr);
    ~TVLEGraph() override;

    // Surfaces. Link and Unlink run on the main thread; Invalidate on any thread.
    // Nothing when the surface is already linked. A new primary surface demotes the old one to a
    // plain surface.
    void Link(const IPtr<IDefignerForm>& ADesignerForm, bool APrimarySurface);
    // Tolerates a surface that is not linked. Once it returns, no call into the surface runs.
    void Unlink(const IPtr<IDefignerForm>& ADesignerForm);
    TControl* GetPrimarySurface();
    // RequestInvalidate on every linked surface, in link order: the only way to ask for a repaint.
    void Invalidate();
    void InvalidateSize();
    // A pending modification (outside update brackets and run mode) and re-routing.
    void InvalidateForm();
    bool IsLinked(const IPtr<IDefignerForm>& ADesignerForm);
    // Click handlers of a box's "Setup" and "DropDown" buttons (Sender is the button): the
    // component editor, or the menu of its verbs below the button, on every linked surface.
    void DoSetupClick(TObject* Sender);
    void DoDropDownClick(TObject* Sender);

    // Zoom and grid.
    // Clamped to 0.1..2.0; a change re-sizes the surfaces, raises FOnZoomChanged and repaints.
    void SetZoom(float AValue);
    float GetZoom() const { return FZoom; }
    // A surface point in graph pixels (rounded half to even).
    TPoint RecalculateZoomPoint(const TPoint& APoint) const;
    void SetShowGrid(bool AValue);
    bool GetShowGrid() const { return FShowGrid; }
    // The nearest multiple of 16, halves away from zero.
    static int32_t GetAlign(int32_t AValue);
    static TPoint FixToGrid(const TPoint& APoint);
    TPoint FixToGridZoom(const TPoint& APoint) const;

    // Extents.
    void RequestCalculateDrawingRect();
    // True when FDrawingSize changed; nothing inside update brackets, routing passes and itself.
    bool DoCalculateDrawingRect();
    TSize GetDrawingSize();

    // Modified flag and brackets.
    bool IsModified() const { return FModified; }
    void ClearModified() { FModified = false; }
    void SetModified() { FModified = true; }
    // A change that the next paint would report (a move, an undo) belongs to a layout saved before
    // that paint; no designer notice, as the module is being saved.
    void TakePendingModification() {
        if (FNeedsModifi) FModified = true;
        FNeedsModifi = false;
    }
    // Sets the flag and sends the designer's modified notice, inside an undo bracket.
    void GraphModified();
    void BeginUpdate() { ++FInUpdateLevel; }
    void EndUpdate() { --FInUpdateLevel; }
    void BeginUndo() { ++FInModified; }
    void EndUndo() { --FInModified; }

    // Other operations.
    TComponent* GetEditRoot();
    void SetUnitName(const std::string& AFileName);
    bool GetStreamThicknessColorFromID(const TGUID& ID, TColor& Color, float& Thickness);
    // Clears every field that refers to AObject, which is being destroyed.
    void ForgetObject(TVLEObject* AObject);

    // Storage: the placement as a tree, and a tree applied to the boxes.
    IPtr<IVLEStorageItem> GetStorage();
    void LoadFromStorage(const IPtr<IVLEStorageItem>& ARoot);
    // The first top-level box named exactly Name; nullptr when none.
    TVLESelectableObject* GetComponentByName(const std::string& Name);

    // Undo and redo of the placement. An entry holds the tree on the far side of its change; a
    // push that the undo stack takes empties the redo stack. TryAddUndo waits out undo brackets
    // and update brackets, the other recorders only update brackets.
    // A change a box made of its own: an entry unless in run mode, then a repaint.
    void ItemModified();
    // Records the last captured tree when the present one differs from it.
    void TryAddUndo(TVLEUndoKind AKind, const std::string& AType);
    // Records the present tree, captioned AType for one selected component box, else
    // "AType n Items"; called before the selection changes.
    void AddSelectionUndo(TVLEUndoKind AKind, const std::string& AType);
    // Records the last captured tree, for a change that has already happened.
    void AddCurrentUndo(TVLEUndoKind AKind, const WPXBitmap& ABitmap, const std::string& AType);
    // Records the present tree, for a change about to happen.
    void AddUndo(TVLEUndoKind AKind, const WPXBitmap& ABitmap, const std::string& AType);
    void Undo();
    void Redo();
    // Undoes (redoes) down to AItem, AItem included; everything when AItem is not on the stack.
    void UndoTo(const IPtr<IVLEUndoStorageItem>& AItem);
    void RedoTo(const IPtr<IVLEUndoStorageItem>& AItem);
    void ClearUndoRedo();
    bool HasUndo() const { return FUndoList->GetCount() > 0; }
    bool HasRedo() const { return FRedoList->GetCount() > 0; }
    // No image of the diagram is made for undo entries: always empty.
    WPXBitmap GetSnapshotBitmap() { return {}; }

    // Execution modes: the placement of design time is kept while the application runs. Debug
    // keeps a placement changed meanwhile, run drops it.
    void StartExecution(bool AInDebug);
    void StopExecution();

    // Hit tests, in graph pixels. The first pin point of MainAllPins whose own hit test holds
    // the point; the last routed link (of FLinksList) whose outline, widened by 2, holds it.
    TVLEPinProxyPoint* PinHitTest(const TPoint& Point);
    TVLELink* LinkHitTest(const TPoint& Point);
    TVLEButton* ButtonHitTest(const TPoint& Point);
    // The topmost box under the point and the object of the box that was hit.
    bool ProxiHitTest(const TPoint& Point, TVLEBasicProxi*& AMainObject, TVLEHitTestObject*& ASubItem);
    // The object under a surface point: a pin, a link, a box button or a box with its sub-object;
    // while connecting only what the drag may end on.
    bool HitTest(const TPoint& APoint, TVLEObject*& AComponent, TVLEObject*& AElement);

    // Selection; the notification bridge mirrors it into the designer.
    void SelectAll();
    void Unselect();
    void AddSelection(TVLESelectableObject* Item);
    void AddRemoveSelection(TVLESelectableObject* Item);
    // The boxes wholly inside SelRect (graph pixels), the designer told once.
    void RectSelection(const TRect& SelRect);
    void AddRectSelection(const TRect& SelRect);

    // Connecting: a press on a pin starts a drag from it; a release or a later click on another
    // pin asks the framework to connect. A refused connection leaves the drag as it was.
    void BeginLink(TVLEPinProxyPoint* PinPoint);
    void PinClick(TVLEPinProxyPoint* PinPoint, bool Continue);
    void TestEndLink(TVLEPinProxyPoint* PinPoint, bool Continue);
    bool InConnecting();
    bool InConnectingSink();
    // Ends a connect drag; nothing (no repaint) outside one.
    void Escape();

    // Moving, on the grid, with an undo entry; graph pixels.
    void UpKey();
    void DownKey();
    void LeftKey();
    void RightKey();
    void MoveSelectedObjects(const TPoint& AOffset);
    // The end of a box drag: the selection moves by _Offset; MousePoint is not used.
    void MoveSelected(const TPoint& _Offset, const TPoint& MousePoint);
    void MoveComponent(TComponent* AComponent, int32_t X, int32_t Y);
    // Has the designer make a component of AClass and places it; nullptr when none was made.
    TComponent* CreateComponentAt(TClass AClass, int32_t X, int32_t Y);

    // Mouse, in surface pixels; Continues is the Shift key. Exceptions pass to the caller.
    void MouseDown(int32_t X, int32_t Y, bool Continues, bool AAllowMove);
    // The status text of the object under the mouse.
    std::string MouseMove(int32_t X, int32_t Y);
    void MouseUp(int32_t X, int32_t Y, bool Continues);
    void MouseLeave();
    TCursor SetCursor(const TPoint& APos);
    // The hovered box or pin point and its rectangle (graph pixels), for the rulers.
    bool GetOverRectObject();
    TRect GetOverRectObjectRect();

    // Routing. Locks, always in this order: FRoutingGridSection, then either FLinkRectSection or
    // one link's path lock, each released before the next is taken.
    // Main thread, at every paint: unless the links are arranged, cancels the pass in progress,
    // captures a grid and one job per link and wakes the routing thread. When the grid cannot be
    // built (too many cells, out of memory) nothing of the pass is left and the links stay drawn
    // unrouted until they are invalidated again.
    void ArrangeLinks();
    // One routing pass over the queued jobs, delivering each found path to its link; routing
    // thread only. Holds the routing-grid lock throughout.
    void ThreadArrangeLinks();
    // Main thread: stops the pass in progress (at its next search step) and discards grid and
    // jobs; nothing while no grid exists.
    void CancelRouting();
    // Main thread: the next paint routes again.
    void InvalidateLinks();

    // Model synchronisation: the targets of the notification bridge, named and called as its
    // notices. Pins and pin lists of the module that no box takes get a new component box;
    // the other pin, pin-list, component and collection notices are offered to the boxes, first
    // to last, until one answers. Links are made only by Connected.
    void AddPin(TVLBasicPin* APin);
    void RemovePin(TVLBasicPin* APin, bool DesignFormClosing);
    void ChangePin(TVLBasicPin* APin);
    // A link between the two objects' points; for a pin of another open module that has no point
    // yet, a label box standing for it, linked at once.
    void Connected(TVLObject* AObject1, TVLObject* AObject2);
    // Frees the first link between the two objects' points.
    void Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool AFromConnect);
    void AddPinList(TVLBasicPinList* APinList);
    void RemovePinList(TVLBasicPinList* APinList);
    void ChangePinList(TVLBasicPinList* APinList);
    void PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index);
    void PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index);
    void PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int32_t Index1, TVLBasicPin* APin2,
                            int32_t Index2);
    // A box for a dispatcher without pins or with a pin of the module; never checks for one.
    void AddDispatcher(TVLBasicStateDispatcher* ADispatcher);
    // Frees every box of the dispatcher.
    void RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool DesignFormClosing);
    // A box for a dispatcher that gained a pin of the module and has none yet.
    void ChangeDispatcher(TVLBasicStateDispatcher* ADispatcher);
    void ComponentOwnerChanged(TComponent* AComponent);
    void ComponentIndexChanged(TComponent* AComponent, int32_t AIndex);
    void CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2);
    void CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int32_t AFromIndex,
                             int32_t AToIndex);
    // Frees the box of a component owned directly by the module's root.
    void RemoveComponent(TComponent* AComponent);
    // Links for every connection between points already on the diagram.
    void FillLinks();
    // The point of a framework pin or dispatcher, following format converters to the pin on their
    // far side; nullptr when the diagram shows none or the converters form a ring.
    TVLEPinProxyPoint* GetPinPointFromObject(TVLObject* AObject);
    // Takes every point of the box out of the six pin containers; frees nothing.
    void RemoveRelatedPins(TVLEBasicProxi* AProxiItem);
    // Takes the point out of MainAllPins and the four pin-kind containers; frees nothing.
    void RemovePinEx(TVLEPinProxyPoint* APinPoint);
    // Frees every box.
    void ClearComponentList();
    // Empties both selections, then frees every box.
    void Clear();
    // Frees every component of the module's root and empties the diagram and both undo stacks.
    void ClearDiagram();
    // Undo entries for a component created or deleted in the designer; both mark the graph modified.
    void AddCreateUndo(TClass ComponentClass);
    void AddDeleteUndo(TComponent* AComponent);

    // Arrangement. Places each box made since the last extents calculation into free space beside
    // the boxes already placed; the first box of an empty diagram stays where it is.
    void ArrangeTheNewFilters();
    // Places the top-level boxes in columns by connection depth (VLEPlaceInColumns), starting at
    // (0, 0); the next extents calculation moves them to the margins. AModify: a user's request,
    // with an undo entry and a pending modification; else neither (a module being opened).
    void ArrangeFilters(bool AModify);

    // Selection operations that the lifecycle relies on.
    void RefreshSelection();

    // Colours: the pens and brushes of the boxes are built from GVLEDrawColors once per change
    // of the colours, not per paint.
    void InitColors();
    // The colours were changed: the next paint rebuilds the pens and brushes.
    void ColorsChanged();

    // Icons, from the palette icon cache. AIcon receives the 16x16 icon of the component class
    // named AComponentName; False when the cache has none.
    bool GetSmallComponentBitmap(const std::string& AComponentName, TIcon* AIcon);
    // The class's icon as a bitmap; empty when the cache has none.
    WPXBitmap GetComponentClassBitmap(const std::string& AClassName);
    // The icon of an undo entry about the selection: one selected box shows its own, several
    // (or none) the multi-selection icon.
    WPXBitmap GetSelectionBitmap();

    // Paint preparation. The draw state of a box: selected, hovered (unless a pin-list side is
    // being resized, which shows every box plain).
    TVLEDrawStarte GetItemState(TVLEBasicProxi* Item);
    void BeginDraw(bool AMainView);
    // Re-measures every box; a box that fails is skipped.
    void RefreshSizes();
    // The drag offset (graph pixels) at which the next paints show the selection's shadows.
    void DrawShadow(const TPoint& _Offset);

    // Paints the diagram: background and grid, boxes, links above them and, with
    // AFromSnapshot, the drag overlays. ADrawRect is the visible part, in surface pixels with
    // AApplyZoom, else graph pixels. Starts a routing pass when the links need one. False when
    // it turned a pending change into a modification or found new extents: then nothing was
    // painted and the caller paints again.
    bool Draw(WPXGraphics& AGraphics, const TRect& ADrawRect, bool AApplyZoom, bool AShowGrid,
              bool AFromSnapshot, bool AMainView);
    // Prints the diagram at 96 graph pixels per inch, cut into pages row by row; with
    // SomePages only the pages FromPage to ToPage (numbered from 1). The job is ended on every
    // path.
    void Print(bool SomePages, int32_t FromPage, int32_t ToPage);
    // The number of pages Print makes of the whole diagram on the current printer.
    int64_t GetPrintPageCount();

    // Data. Interface-typed fields are released with the graph; "owned" objects are freed by the
    // destructor.
    std::unique_ptr<TVLEPinUpdater> FUpdater;
    std::unique_ptr<TVLERoutingThread, TFreeDeleter> FRoutingThread;
    IPtr<IVLCriticalSection> FRoutingGridSection;
    std::atomic<bool> FInRooting{false};
    // Owned; with FRoutingLinks guarded by FRoutingGridSection and written by the main thread only.
    TPFGrid* FRoutingGrid = nullptr;
    std::unique_ptr<TVLELinkRoutWrapperList> FRoutingLinks;
    TBLEBasicComponentImages* FComponentImages;
    // Read by the routing thread when it stores a path.
    std::atomic<int32_t> FLeftZone{64}, FTopZone{64}, FRightZone{64}, FBottomZone{64};
    // Relative to (FLeftZone, FTopZone); guarded by FLinkRectSection.
    TRect FLinksBoundingRect;
    IPtr<IVLCriticalSection> FLinkRectSection;
    IPtr<IVLEStorageItem> FCurrentStorage;
    std::atomic<bool> FNeedsSnapshot{false};
    WPXBitmap FCurrentSnapshotBitmap;
    TVLEDrawResources FDrawResources;
    std::unique_ptr<TBitmap> FSizeRecalculateBitmap;
    std::unique_ptr<TVLEPinPointListContainer<TVLEPinProxyPoint>> MainAllPins;
    std::unique_ptr<TVLEPinPointListContainer<TVLESourcePinPoint>> MainSourcePins;
    std::unique_ptr<TVLEPinPointListContainer<TVLESinkPinPoint>> MainSinkPins;
    std::unique_ptr<TVLEPinPointListContainer<TVLEMultiSinkPinPoint>> MainMultiSinkPins;
    std::unique_ptr<TVLEPinPointListContainer<TVLEStatePinPoint>> MainStatePins;
    std::unique_ptr<TVLEPinPointListContainer<TVLEDispatcherPinPoint>> MainDispatcherPins;
    std::unique_ptr<TVLESelectablesList> PositionObjects;
    std::string ModuleName;
    TPoint FOffset;
    std::unique_ptr<TVLConnectingPoints> FConnectingPoints;
    TPoint FRealMousePos;
    std::atomic<bool> FInsideCalculateSize{false};
    // A hosted window made while the boxes are measured: the placement is stored once after.
    bool FStoreAfterMeasuring = false;
    bool MouseInForm = false;
    bool MouseIsDown = false;
    float FZoom = 1.0f;
    int32_t FMode = 0;  // design 0, debug 1, run 2
    bool FModified = false;
    TVLEObject* FHighlightedComponent = nullptr;
    TVLEObject* FHighlightedElement = nullptr;
    TVLEPinListResizeButton* FHighlightedResizeButton = nullptr;
    TSize FDrawingSize;
    std::atomic<bool> FWeNeedCalculateDrawingRect{false};
    std::unique_ptr<TVLESelectablesList> FSelectedObjects;
    bool FMainMouseDown = false;
    std::unique_ptr<TVLEBasicProxyList> FUnarrangedFilters;
    std::unique_ptr<TVLELinkList> FLinksList;
    int32_t FInUpdateLevel = 0;
    bool FNeedsModifi = false;
    bool FLinksArranged = false;
    std::unique_ptr<TVLEProxiesList> FProxiesList;
    std::unique_ptr<TVLEButtonList> FButtonList;
    IPtr<IVLEStorageItem> FDesignStorage;
    std::unique_ptr<TVLEResizePoint> FResizePoint;
    WPXPen FBodyResizerPen;
    std::unique_ptr<TVLEResizeOverlayWindow> FResizeOverlayWindow;
    bool FShowGrid = false;
    bool FInRectSelection = false;
    TVLEBasicProxi* FMouseDownHitItem = nullptr;
    TVLEHitTestObject* FMouseDownHitSubItem = nullptr;
    TVLEHitInfo FMouseDownHitInfo = TVLEHitInfo::None;
    TVLEPinListResizeButton* FMovedResizeButton = nullptr;
    TPoint FMouseOffset;
    TPoint FMouseOffsetNoGrid;
    TPoint FMouseDownPoint;
    std::unique_ptr<TVLEUndoItemsList> FUndoList;
    std::unique_ptr<TVLEUndoItemsList> FRedoList;
    TVLEFilterDrawingStateItems FFilterDrawingItems;
    bool FColorsValid = false;
    WPXFont FFilterCaptionFont;
    WPXFont FFilterTextFont;
    // Guarded by FSurfacesLock, a leaf lock: nothing else is locked while it is held.
    IPtr<IArrayList<IPtr<IDefignerForm>>> FDefignerForms;
    IPtr<IDefignerForm> FPrimaryDesignerForm;
    int32_t FInModified = 0;
    TVLEButton* FButtonClicked = nullptr;
    TDrawMouseEvent OnMouseDown;
    TDrawMouseEvent OnMouseUp;
    TNotifyEvent FOnZoomChanged;
    TVLEMouseOverEvent FOnMouseOver;
    TNotifyEvent FOnMouseLeave;
    std::function<void(const std::string&)> FOnError;

private:
    // The rubber bands of a connect drag from every dragged point to the mouse (graph pixels).
    void DrawConnectBands(WPXGraphics& AGraphics, const TPoint& AMouse);
    // Whether the resize button of a pin-list side holds the point (graph pixels).
    static bool PinListResizeButtonContains(TVLEPinListProxySide* ASide, const TPoint& APoint);
    // Whether a side offers its resize button: a resizable list, and during a connect drag from
    // elsewhere one with fewer pins than points are dragged.
    bool PinListResizeButtonMayShow(TVLEPinListProxySide* ASide);
    // The pin count a resize-button drag to surface Y asks for.
    int32_t PinListDragSize(TVLEPinListProxySide* ASide, int32_t Y);
    // Hover follows the mouse (surface pixels); FOnMouseOver on a change.
    void UpdateHover(int32_t X, int32_t Y);
    void ShowResizeOverlay();
    // The release of a connect drag at AMouse (graph pixels).
    void ConnectDropped(const TPoint& AMouse, bool Continues);
    // Its work; Made counts the connections made, also when a connect raises.
    void ConnectDroppedPoints(const TPoint& AMouse, bool Continues, int32_t& Made);
    void MoveSelectionBy(const TPoint& AOffset);

    // The linked surfaces as they are now, for main-thread walks that may run modal loops.
    std::vector<IPtr<IDefignerForm>> SurfacesSnapshot();
    // Calls AProc on each surface of a snapshot that is still linked when its turn comes.
    void ForEachLinkedSurface(const std::function<void(IDefignerForm*)>& AProc);
    // The same with the box of AButton, while the button lives.
    void ForEachSurfaceOfButton(TVLEButton* AButton,
                                const std::function<void(IDefignerForm*, TVLEComponent*)>& AProc);
    void LoadItems(TComponent* AComponent, const IPtr<IVLEStorageItem>& AItem);
    // Moves entries from AFrom to ATo down to AItem (nullptr: only the top one), then loads the
    // tree of the last one moved.
    void StepTo(TVLEUndoItemsList& AFrom, TVLEUndoItemsList& ATo, IVLEUndoStorageItem* AItem);
    // Pushes on the undo stack; a taken push empties the redo stack.
    void PushUndo(TVLEUndoKind AKind, const WPXBitmap& ABitmap, const std::string& AType,
                  const IPtr<IVLEStorageItem>& ARoot, const WPXBitmap& ASnapshot);

    std::mutex FSurfacesLock;
};

// Writes the placement of the boxes of AList into children of AParent, skipping contained boxes
// unless AIncludeContained. The first box that fails ends the walk; items made so far stay.
void SaveProxiesState(TVLEStorageItem* AParent, TVLEBasicSimpleProxyList* AList, bool AIncludeContained);

// Registers the storage classes of the box kinds; runs once, before the first graph is made.
void InitializeVLEditorGraphUnit();

// RAII forms of the graph's brackets: they also end on an exception.
template <void (TVLEGraph::*ABegin)(), void (TVLEGraph::*AEnd)()>
class TVLEGraphBracket {
public:
    explicit TVLEGraphBracket(TVLEGraph& AGraph) : FGraph(AGraph) { (FGraph.*ABegin)(); }
    ~TVLEGraphBracket() { (FGraph.*AEnd)(); }
    TVLEGraphBracket(const TVLEGraphBracket&) = delete;
    TVLEGraphBracket& operator=(const TVLEGraphBracket&) = delete;

private:
    TVLEGraph& FGraph;
};

using TVLEUpdateGuard = TVLEGraphBracket<&TVLEGraph::BeginUpdate, &TVLEGraph::EndUpdate>;
using TVLEUndoGuard = TVLEGraphBracket<&TVLEGraph::BeginUndo, &TVLEGraph::EndUndo>;
