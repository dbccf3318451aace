/*
 * Shows one graph as a scrollable drawing surface and turns window events into calls on it. Mouse,
 * key, paint and menu events arrive through handlers bound in the constructor and go on to FGraph,
 * which does the hit testing, selection and drawing; edits made from the menu are then reported to
 * the designer interface reached through the graph. LinkToGraph and the unlinking methods keep
 * FGraph and the graph's own link to the form in step, and without a graph most handlers return
 * early. ShowMenu records what was under the mouse, and the click handlers use that record later,
 * so it must run before them. DrawingResize and FormPaint share FSizeChanged to avoid showing a
 * bitmap drawn for outdated bounds.
 */
#include "editor/VLEditorDesignerFormUnit.h"

#include <algorithm>

#include "editor/VLEDragComponent.h"
#include "editor/VLEditorFormImages.h"
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphPinLists.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Clears a flag when the scope ends, also on an exception.
class TFlagGuard {
public:
    // The flag is set to true here and to false at the end, not put back to its earlier value. A
    // nested guard on the same flag would therefore clear it too early, so callers test the flag
    // before making one.
    explicit TFlagGuard(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};

// A pin of the group, on either side, is connected.
bool AnyPinConnected(TVLEPinListProxy* AGroup) {
    // A null group counts as having no connected pin.
    if (!AGroup) return false;
    TVLEPinPointList* Pins = AGroup->GetAllPins();
    for (int32_t I = 0; I < Pins->GetCount(); ++I)
        if (Pins->GetItem(I)->IsConnected()) return true;
    return false;
}

}  // namespace

// Builds the form's settings, event bindings, menus and timer in code. Menu items, menus, image
// list and timer are created with the form as owner, so they live as long as it does.
TVLDrawForm::TVLDrawForm(TComponent* AOwner) : TForm(AOwner), FDrawBmp(std::make_unique<TBitmap>()) {
    SetBorderStyle(bsNone);
    SetColor(clBtnFace);
    SetTabStop(true);
    SetKeyPreview(true);
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnPaint = [this](TObject* Sender) { FormPaint(Sender); };
    OnDblClick = [this](TObject* Sender) { FormDblClick(Sender); };
    OnDragOver = [this](TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) {
        FormDragOver(Sender, Source, X, Y, State, Accept);
    };
    OnDragDrop = [this](TObject* Sender, TObject* Source, int X, int Y) {
        FormDragDrop(Sender, Source, X, Y);
    };
    OnKeyDown = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
    OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        FormMouseDown(Sender, Button, Shift, X, Y);
    };
    OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        FormMouseUp(Sender, Button, Shift, X, Y);
    };
    OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
        FormMouseMove(Sender, Shift, X, Y);
    };
    OnMouseLeave = [this](TObject* Sender) { FormMouseLeave(Sender); };

    MenuImageList = New<TImageList>(this);
    MenuImageList->SetName("MenuImageList");
    TBitmap MenuImages;
    LoadFormBitmap("MENUIMAGES", MenuImages);
    MenuImageList->Add(&MenuImages);
    PopupMenu = New<TPopupMenu>(this);
    PopupMenu->SetName("PopupMenu");
    PopupMenu->SetImages(MenuImageList);
    PopupMenu->OnPopup = [this](TObject* Sender) { PopupMenuPopup(Sender); };
    SetPopupMenu(PopupMenu);
    // Must be the first item added: ShowMenu frees everything that stands in front of it as verbs
    // left from the previous opening, and inserts the new verbs at its index. A fixed item placed
    // before it would be freed at the next right click.
    ComponentEditorSeparatorItem = AddItem("ComponentEditorSeparatorItem", "-", -1, 0, nullptr);
    EditConnectionsItem =
        AddItem("EditConnectionsItem", "Edit connections...", 9, 0, &TVLDrawForm::EditConnectionsItemClick);
    DisconnectPinItem =
        AddItem("DisconnectPinItem", "Disconnect pin", 8, 0, &TVLDrawForm::DisconnectPinItemClick);
    CancelConnectionItem = AddItem("CancelConnectionItem", "Cancel connection", 8, ShortCut(VK_ESCAPE, 0),
                                   &TVLDrawForm::CancelConnectionItemClick);
    LinkSeparatorItem = AddItem("LinkSeparatorItem", "-", -1, 0, nullptr);
    DisconnectLinkItem =
        AddItem("DisconnectLinkItem", "Disconnect link", 8, 0, &TVLDrawForm::DisconnectLinkItemClick);
    PinListSeparatorItem = AddItem("PinListSeparatorItem", "-", -1, 0, nullptr);
    DisconnectPinListItem = AddItem("DisconnectPinListItem", "Disconnect All Pins", 8, 0,
                                    &TVLDrawForm::DisconnectPinListItemClick);
    CommonActionsSeparatorItem = AddItem("CommonActionsSeparatorItem", "-", -1, 0, nullptr);
    Showgrid1 = AddItem("Showgrid1", "&Grid", 5, ShortCut('G', ssCtrl), &TVLDrawForm::Showgrid1Click);
    SelectAll1 =
        AddItem("SelectAll1", "Select &All", 3, ShortCut('A', ssCtrl), &TVLDrawForm::SelectAll1Click);
    Arr1 = AddItem("Arr1", "Arrange Filters", 4, 0, &TVLDrawForm::Arr1Click);
    SeparatorItem = AddItem("SeparatorItem", "-", -1, 0, nullptr);
    DeleteObjectItem = AddItem("DeleteObjectItem", "Delete Selected", 7, ShortCut(VK_DELETE, 0),
                               &TVLDrawForm::DeleteObjectItemClick);
    CommonActionsSeparatorItem->SetVisible(false);
    DeleteObjectItem->SetVisible(false);

    DropDowmMenu = New<TPopupMenu>(this);
    DropDowmMenu->SetName("DropDowmMenu");
    RefreshSizeTimer = New<TTimer>(this);
    RefreshSizeTimer->SetName("RefreshSizeTimer");
    // Each tick calls DrawingResize again. That method stops the timer and restarts it only when
    // the bounds had to change, so the ticks end once the size has settled.
    RefreshSizeTimer->SetInterval(1);
    RefreshSizeTimer->OnTimer = [this](TObject*) { DrawingResize(); };
    // Asking for the handle creates the window now if it does not exist yet. RequestInvalidate
    // posts to this stored value.
    FWindowHandle = GetHandle();
}

// After a normal BeforeDestruction FGraph is already null and the call below returns at once.
TVLDrawForm::~TVLDrawForm() {
    // Deleted without Free: unlink at the latest now.
    TVLDrawForm::ForgetGraph();
}

// The unlinking happens while the form is still a complete object, before the platform begins its
// own teardown.
void TVLDrawForm::BeforeDestruction() {
    ForgetGraph();
    TForm::BeforeDestruction();
}

// Nothing may escape from here, as the destructor calls it too. If Unlink raises, the form still
// counts as unlinked.
void TVLDrawForm::ForgetGraph() noexcept {
    if (!FGraph) return;
    try {
        // FGraph becomes null before Unlink runs, so a call that comes back into the form
        // meanwhile finds no graph, and a second ForgetGraph does nothing.
        std::exchange(FGraph, nullptr)->Unlink(IPtr<IDefignerForm>(this));
    } catch (...) {
    }
}

// Appends to PopupMenu, so the order of the calls in the constructor is the order of the items. A
// null AOnClick leaves the item without a handler, as the separators need.
TMenuItem* TVLDrawForm::AddItem(const char* AName, const char* ACaption, int AImageIndex, TShortCut AShortCut,
                                void (TVLDrawForm::*AOnClick)(TObject*)) {
    auto* Item = New<TMenuItem>(this);
    Item->SetName(AName);
    Item->SetCaption(ACaption);
    Item->SetImageIndex(AImageIndex);
    Item->SetShortCut(AShortCut);
    if (AOnClick) Item->OnClick = [this, AOnClick](TObject* Sender) { (this->*AOnClick)(Sender); };
    PopupMenu->GetItems()->Add(Item);
    return Item;
}

// The form's own grid setting, shown while no graph is linked and handed to a graph by
// LinkToGraph.
void TVLDrawForm::FormCreate(TObject*) {
    FShowGrid = true;
}

// The pointer is borrowed from the graph's updater and adds no reference. Callers fetch it anew
// for each action instead of storing it, and must expect null when there is no graph, no updater
// or no designer.
IVLEDesignerInterface* TVLDrawForm::Designer() const {
    if (!FGraph || !FGraph->FUpdater) return nullptr;
    return FGraph->FUpdater->FDesignerIntf.get();
}

// AComponent becomes the hit item even when the result is false, so later verb clicks refer to it.
bool TVLDrawForm::ComponentEditor(TVLEComponent* AComponent) {
    HitProxiItem = AComponent;
    IVLEDesignerInterface* Intf = Designer();
    if (!Intf || !AComponent) return false;
    return Intf->ComponentEditorExecute(AComponent->GetComponent());
}

// Opens the verbs of one box in a menu of their own, at a point given in client coordinates. The
// hit item must be set before PopulateMenuItems, which reads the box from there. The result is
// true even when the box offers no verbs.
bool TVLDrawForm::ComponentMenu(TVLEComponent* AComponent, const TPoint& APoint) {
    HitProxiItem = AComponent;
    DropDowmMenu->GetItems()->Clear();
    PopulateMenuItems(DropDowmMenu->GetItems(), -1);
    const TPoint Screen = ClientToScreen(APoint);
    DropDowmMenu->Popup(Screen.X, Screen.Y);
    return true;
}

// Adds one item per component editor verb of the hit box. A negative AIndex appends them without a
// separator; otherwise they go in before the item at AIndex, followed by a separator. With AIndex
// 0 and two verbs, the separator goes in at 0, verb 0 at 0 and verb 1 at 1, which pushes the
// separator to 2.
void TVLDrawForm::PopulateMenuItems(TMenuItem* AMenu, int AIndex) {
    IVLEDesignerInterface* Intf = Designer();
    TVLEComponent* Box = LiveHitComponent();
    if (!Intf || !Box) return;
    const IPtr<IComponentEditorMenuItems> Verbs = Intf->ComponentEditorGetMenuItems(Box->GetComponent());
    if (!Verbs) return;
    const int32_t Count = Verbs->GetCount();
    // The items belong to the menu that shows them, not to the form.
    TComponent* Owner =
        AMenu == DropDowmMenu->GetItems() ? static_cast<TComponent*>(DropDowmMenu) : PopupMenu;
    if (AIndex >= 0 && Count > 0) {
        auto* Separator = New<TMenuItem>(Owner);
        Separator->SetCaption("-");
        AMenu->Insert(AIndex, Separator);
    }
    for (int32_t I = 0; I < Count; ++I) {
        const IPtr<IComponentEditorMenuItem> Verb = Verbs->GetItem(I);
        auto* Item = New<TMenuItem>(Owner);
        Item->SetCaption(Verb->GetCaption());
        // The enabled state is an optional interface of the verb; an item whose verb lacks it
        // keeps its default state.
        if (auto* State = dynamic_cast<IComponentEditorMenuItemEnabled*>(Verb.get()))
            Item->SetEnabled(State->GetEnabled());
        // ComponentEditorClick finds the verb again through this index.
        Item->SetTag(I);
        Item->OnClick = [this](TObject* Sender) { ComponentEditorClick(Sender); };
        if (AIndex >= 0)
            AMenu->Insert(AIndex++, Item);
        else
            AMenu->Add(Item);
    }
}

// Asks for the verb list again at the click instead of keeping the one the menu was built from.
// The box may have left the graph and the list may have become shorter since then, hence the
// checks on the box and on the tag.
void TVLDrawForm::ComponentEditorClick(TObject* Sender) {
    try {
        IVLEDesignerInterface* Intf = Designer();
        TVLEComponent* Box = LiveHitComponent();
        auto* Item = dynamic_cast<TMenuItem*>(Sender);
        if (!Intf || !Box || !Item) return;
        const IPtr<IComponentEditorMenuItems> Verbs = Intf->ComponentEditorGetMenuItems(Box->GetComponent());
        if (Verbs && Item->GetTag() < Verbs->GetCount())
            Verbs->GetItem(static_cast<int32_t>(Item->GetTag()))->Execute();
    } catch (...) {
    }
}

// The graph refreshes its sizes before the repaint is requested, so every invalidation of the form
// through this method does both.
void TVLDrawForm::Invalidate() {
    if (FGraph) FGraph->RefreshSizes();
    TForm::Invalidate();
}

// Posts a message and returns without waiting; WndProc does the actual Invalidate when the
// window's message loop reaches it.
void TVLDrawForm::RequestInvalidate() {
    PostMessage(FWindowHandle, WMU_REQUEST_INVALIDATE, 0, 0);
}

void TVLDrawForm::WndProc(TMessage& AMessage) {
    if (AMessage.Msg == WMU_REQUEST_INVALIDATE)
        Invalidate();
    else
        TForm::WndProc(AMessage);
}

// FGraph is null by the time Invalidate runs, so the repaint no longer touches the old graph.
void TVLDrawForm::UnlinkFromGraph() {
    if (!FGraph) return;
    ForgetGraph();
    try {
        Invalidate();
    } catch (...) {
    }
}

// The old graph is released before the new one is stored, and FGraph is set before Link so that
// calls from the graph during linking find it. The form's grid setting overrides the one the new
// graph had. A null AGraph just unlinks; the graph already linked changes nothing.
void TVLDrawForm::LinkToGraph(TVLEGraph* AGraph) {
    if (AGraph == FGraph) return;
    try {
        if (FGraph) {
            ForgetGraph();
            Invalidate();
        }
        FGraph = AGraph;
        if (FGraph) {
            FGraph->Link(IPtr<IDefignerForm>(this), true);
            FGraph->SetShowGrid(FShowGrid);
            DrawingResize();
        }
    } catch (...) {
    }
}

// Acts only for the graph that is linked, so a notice about another graph is ignored. Unlike
// UnlinkFromGraph, it lets exceptions from Unlink and Invalidate reach the caller.
void TVLDrawForm::RemoveGraph(TVLEGraph* AGraph) {
    if (!AGraph || AGraph != FGraph) return;
    FGraph = nullptr;
    AGraph->Unlink(IPtr<IDefignerForm>(this));
    Invalidate();
}

bool TVLDrawForm::GetShowGrid() {
    try {
        return FGraph ? FGraph->GetShowGrid() : FShowGrid;
    } catch (...) {
        return false;
    }
}

void TVLDrawForm::SetShowGrid(bool Value) {
    // Compared with the shown value: the menu toggles the graph's grid alone.
    if (Value == GetShowGrid()) return;
    if (FGraph) {
        FGraph->SetShowGrid(Value);
        // Read back from the graph instead of taken from Value, so the form remembers what the
        // graph really shows and passes that to the next one.
        FShowGrid = FGraph->GetShowGrid();
    } else {
        FShowGrid = Value;
    }
    Invalidate();
}

// The size in pixels at the current zoom: a drawing of 1000 by 600 at zoom 1.5 gives 1500 by 900.
// Without a graph it is 1 by 1, never zero.
TSize TVLDrawForm::GetDrawingSize() {
    if (!FGraph) return {1, 1};
    const TSize Size = FGraph->GetDrawingSize();
    const double Zoom = FGraph->GetZoom();
    return {static_cast<int32_t>(Round(Size.cx * Zoom)), static_cast<int32_t>(Round(Size.cy * Zoom))};
}

// Makes the form large enough for the zoomed drawing and at least large enough to reach the
// parent's right and bottom edges. With a client width of 800, Left at -200 after scrolling and a
// drawing 900 wide, the width is max(1000, 900) = 1000. The height also allows for the drawing's
// vertical offset.
void TVLDrawForm::DrawingResize() {
    TWinControl* Box = GetParent();
    // SetBounds below can lead back here, for instance through WMMove; the flag ends such a nested
    // call.
    if (!Box || FInResize) return;
    TFlagGuard Guard(FInResize);
    const TSize Zoomed = GetDrawingSize();
    const int NewWidth = std::max(Box->GetClientWidth() - GetLeft(), static_cast<int>(Zoomed.cx));
    const int NewHeight =
        std::max(Box->GetClientHeight() - GetTop(), static_cast<int>(Zoomed.cy) + GetDrawingPos().Y);
    RefreshSizeTimer->SetEnabled(false);
    if (NewWidth != GetWidth() || NewHeight != GetHeight()) {
        SetBounds(GetLeft(), GetTop(), NewWidth, NewHeight);
        // Tells a FormPaint in progress that the bounds changed after it began drawing.
        FSizeChanged = true;
        RefreshSizeTimer->SetEnabled(true);
    }
}

void TVLDrawForm::WMMove() {
    TForm::WMMove();
    // Left and Top enter the size calculation, so scrolling the form calls for a new one.
    DrawingResize();
}

void TVLDrawForm::FormPaint(TObject*) {
    // Raised before the check for a graph, so the handler runs for an empty form too.
    if (OnRullerPaint) OnRullerPaint(this);
    if (!FGraph) return;
    try {
        // Cleared before drawing starts; if it is true afterwards, DrawingResize changed the
        // bounds during the draw.
        FSizeChanged = false;
        // The bitmap covers the visible area only: the scroll box's client area.
        TWinControl* Box = GetParent();
        const int Width = Box ? Box->GetClientWidth() : GetClientWidth();
        const int Height = Box ? Box->GetClientHeight() : GetClientHeight();
        FDrawBmp->SetSize(Width, Height);
        FDrawBmp->GetCanvas()->GetFont().Assign(GetCanvas()->GetFont());
        FGraph->BeginDraw(true);
        bool Drawn;
        {
            TWPXGraphicsHelper Helper(FDrawBmp->GetCanvas());
            WPXGraphics& Graphics = Helper.GetGraphics();
            // Filled before the translation, so the background starts at the bitmap's corner
            // whatever the scroll position.
            Graphics.FillRectangle(WPXSolidBrush(0xFFD3D3D3), 0, 0, static_cast<float>(Width + 2),
                                   static_cast<float>(Height + 2));
            // Maps form coordinates to the bitmap. With Left at -200 and a visible width of 800,
            // the visible part runs from x 200 to 1000, and x 200 lands on bitmap column 0.
            Graphics.TranslateTransform(static_cast<float>(GetLeft()), static_cast<float>(GetTop()));
            const TRect Visible{-GetLeft(), -GetTop(), Width - GetLeft(), Height - GetTop()};
            Drawn = FGraph->Draw(Graphics, Visible, true, true, true, true);
        }
        // A false result from Draw asks for another paint. A bitmap drawn for bounds that have
        // since changed is not copied. Otherwise it goes to the visible corner, which is (-Left,
        // -Top) in form coordinates.
        if (!Drawn)
            Invalidate();
        else if (!FSizeChanged)
            GetCanvas()->Draw(-GetLeft(), -GetTop(), FDrawBmp.get());
    } catch (...) {
    }
}

void TVLDrawForm::CMMouseEnter() {
    if (!FGraph) return;
    try {
        // Set before Invalidate so that the next paint already sees it.
        FGraph->MouseInForm = true;
        Invalidate();
    } catch (...) {
    }
    TForm::CMMouseEnter();
}

void TVLDrawForm::CMMouseLeave() {
    if (OnDrawMouseLeave) OnDrawMouseLeave(this);
    if (!FGraph) return;
    try {
        FGraph->MouseInForm = false;
        Invalidate();
    } catch (...) {
    }
    TForm::CMMouseLeave();
}

void TVLDrawForm::FormDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    // Judged by the type of the dragged object alone; FormDragDrop checks for a graph itself.
    Accept = dynamic_cast<TVLEDragComponent*>(Source) != nullptr;
}

void TVLDrawForm::FormDragDrop(TObject*, TObject* Source, int X, int Y) {
    auto* Dragged = dynamic_cast<TVLEDragComponent*>(Source);
    if (!FGraph || !Dragged) return;
    // The drop point arrives in form pixels and is converted for the zoom before the component is
    // placed.
    const TPoint At = FGraph->RecalculateZoomPoint({X, Y});
    FGraph->CreateComponentAt(Dragged->FClass, At.X, At.Y);
}

void TVLDrawForm::FocusMainFrame() {
    if (MainFrame) MainFrame->SetFocus();
}

// OnEditorMouseDown gets the first say and can stop the rest by setting Handled. After that the
// right button opens the menu and the left one goes to the graph.
void TVLDrawForm::FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    try {
        FocusMainFrame();
        if (OnEditorMouseDown) {
            bool Handled = false;
            OnEditorMouseDown(Sender, Button, Shift, X, Y, Handled);
            if (Handled) return;
        }
        if (!FGraph) return;
        if (Button == mbRight) {
            ShowMenu(X, Y);
            return;
        }
        // The second press of a double click is left out, as FormDblClick deals with it.
        if (Button != mbLeft || (Shift & ssDouble) != 0) return;
        FGraph->MouseDown(X, Y, (Shift & ssShift) != 0, true);
        // Repeated after the graph's own handling, so that the focus ends on MainFrame whatever
        // that did.
        FocusMainFrame();
    } catch (...) {
    }
}

void TVLDrawForm::FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    try {
        if (OnEditorMouseUp) {
            bool Handled = false;
            OnEditorMouseUp(Sender, Button, Shift, X, Y, Handled);
            if (Handled) return;
        }
        if (FGraph && Button == mbLeft) FGraph->MouseUp(X, Y, (Shift & ssShift) != 0);
    } catch (...) {
    }
}

void TVLDrawForm::FormMouseMove(TObject* Sender, TShiftState, int X, int Y) {
    std::string Text;
    if (FGraph) {
        try {
            Text = FGraph->MouseMove(X, Y);
        } catch (...) {
        }
    }
    // Raised even without a graph or after a failed MouseMove, then with an empty text. Y is
    // counted from the top of the drawing: 130 with an offset of 30 is reported as 100.
    if (OnDrawMouseMove) OnDrawMouseMove(Sender, X, Y - GetDrawingPos().Y, Text);
}

void TVLDrawForm::FormMouseLeave(TObject*) {
    if (!FGraph) return;
    try {
        FGraph->MouseLeave();
    } catch (...) {
    }
}

void TVLDrawForm::WMNCHitTest(const TPoint& AScreenPos) {
    TForm::WMNCHitTest(AScreenPos);
    // The set-cursor message carries no position, so WMSetCursor uses the one kept from the hit
    // test that precedes it.
    FHitTestPosition = ScreenToClient(AScreenPos);
}

bool TVLDrawForm::WMSetCursor() {
    if (FGraph) {
        const TCursor Cursor = FGraph->SetCursor(FHitTestPosition);
        // crDefault means the graph has no cursor of its own for this point, and the inherited
        // handling decides.
        if (Cursor != crDefault) {
            ShowCursor(Cursor);
            return true;
        }
    }
    return TForm::WMSetCursor();
}

// The event brings no coordinates, so the hit tests use the graph's FMouseDownPoint. A pin takes
// priority and opens its property editor; otherwise a component box opens its component editor.
void TVLDrawForm::FormDblClick(TObject*) {
    if (!FGraph) return;
    try {
        TVLEPinProxyPoint* Pin = FGraph->PinHitTest(FGraph->RecalculateZoomPoint(FGraph->FMouseDownPoint));
        // A double click while connecting counts only on the pin the connection started from.
        if (FGraph->InConnecting() && Pin != FGraph->FConnectingPoints->GetMainPoint()) return;
        if (Pin) {
            HitProxiItem = nullptr;
            FGraph->Escape();  // ends the connection that the first click began
            EditPin(Pin);
            return;
        }
        if (FGraph->FMode == 2) return;
        TVLEObject* Component = nullptr;
        TVLEObject* Element = nullptr;
        FGraph->HitTest(FGraph->FMouseDownPoint, Component, Element);
        if (auto* Box = dynamic_cast<TVLEComponent*>(Component)) ComponentEditor(Box);
    } catch (...) {
    }
}

void TVLDrawForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
    DoKeyDown(Key);
}

void TVLDrawForm::FormKeyPress(TObject*, char& Key) {
    DoKeyPress(Key);
}

// Only the arrow keys act, and Key is left unchanged so that the caller still sees it.
void TVLDrawForm::DoKeyDown(uint16_t& Key) {
    if (!FGraph) return;
    try {
        switch (Key) {
            case VK_LEFT:
                FGraph->LeftKey();
                break;
            case VK_UP:
                FGraph->UpKey();
                break;
            case VK_RIGHT:
                FGraph->RightKey();
                break;
            case VK_DOWN:
                FGraph->DownKey();
                break;
            default:
                break;
        }
    } catch (...) {
    }
}

void TVLDrawForm::DoKeyPress(char& Key) {
    if (!FGraph || Key != 27) return;
    try {
        FGraph->Escape();
        // Marks the key as handled; when Escape raises, this is skipped and the key keeps its
        // value.
        Key = 0;
    } catch (...) {
    }
}

bool TVLDrawForm::GetOverRectObject() {
    if (!FGraph) return false;
    try {
        return FGraph->GetOverRectObject();
    } catch (...) {
        return false;
    }
}

TRect TVLDrawForm::GetOverRectObjectRect() {
    if (!FGraph) return {};
    try {
        return FGraph->GetOverRectObjectRect();
    } catch (...) {
        return {};
    }
}

void TVLDrawForm::RefreshSelection() {
    if (!FGraph) return;
    try {
        FGraph->RefreshSelection();
        Invalidate();
    } catch (...) {
    }
}

void TVLDrawForm::ArrangeFilters() {
    if (!FGraph) return;
    try {
        FGraph->ArrangeFilters(true);
    } catch (...) {
    }
}

void TVLDrawForm::Print(bool SomePages, int FromPage, int ToPage) {
    if (!FGraph) return;
    try {
        FGraph->Print(SomePages, FromPage, ToPage);
    } catch (...) {
    }
}

void TVLDrawForm::EditPin(TVLEPinProxyPoint* APin) {
    if (IVLEDesignerInterface* Intf = Designer()) Intf->EditPin(APin);
}

// Reports a change to the designer inside an undo guard that lasts until Modified has returned.
// Callers make their change first. FGraph needs no check of its own, because Designer returns null
// without it.
void TVLDrawForm::BracketedModified() {
    IVLEDesignerInterface* Intf = Designer();
    if (!Intf) return;
    TVLEUndoGuard Undo(*FGraph);
    Intf->Modified();
}

// HitPinPoint dates from the last menu opening, and the pin may have gone since. It is looked up
// in the graph's list and not dereferenced here, so a pin no longer listed gives null.
TVLEPinProxyPoint* TVLDrawForm::LiveHitPinPoint() const {
    if (!FGraph || !HitPinPoint || FGraph->MainAllPins->IndexOf(HitPinPoint) < 0) return nullptr;
    return HitPinPoint;
}

TVLEComponent* TVLDrawForm::LiveHitComponent() const {
    auto* Box = dynamic_cast<TVLEComponent*>(HitProxiItem);
    if (!FGraph || !Box || FGraph->FProxiesList->IndexOf(Box) < 0) return nullptr;
    return Box;
}

// The link is returned only while the graph's link list still contains it.
TVLELink* TVLDrawForm::LiveHitLink() const {
    if (!FGraph || !HitLink || !FGraph->FLinksList->ContainsLink(HitLink)) return nullptr;
    return HitLink;
}

void TVLDrawForm::DisconnectPin(TVLEPinProxyPoint* APin) {
    if (!APin || !FGraph) return;
    APin->Disconnect();
    BracketedModified();
}

// Prepares the items for what lies under the mouse, then opens the menu. While a connection is
// being made it offers to cancel it; otherwise it looks for a pin first, then a box or part of
// one, and for a link only when neither is found.
void TVLDrawForm::ShowMenu(int X, int Y) {
    try {
        DeleteObjectItem->SetVisible(false);
        CommonActionsSeparatorItem->SetVisible(false);
        PinListSeparatorItem->SetVisible(false);
        DisconnectPinListItem->SetVisible(false);
        if (!FGraph) return;
        // EditConnectionsItemClick repeats its pin search from this point.
        FGraph->FMouseDownPoint = {X, Y};
        const TPoint Point = FGraph->RecalculateZoomPoint({X, Y});
        // The verbs and their separator that the previous opening inserted.
        TMenuItem* Items = PopupMenu->GetItems();
        // Freeing an item also takes it out of the menu, so index 0 moves on to the next one until
        // the fixed separator is reached.
        while (Items->GetCount() > 0 && Items->GetItem(0) != ComponentEditorSeparatorItem)
            Free(Items->GetItem(0));
        ComponentEditorSeparatorItem->SetVisible(false);
        HitProxiItem = nullptr;
        HitProxiSubItem = nullptr;
        if (FGraph->FConnectingPoints->GetCount() > 0) {
            CancelConnectionItem->SetVisible(true);
            EditConnectionsItem->SetVisible(false);
            DisconnectPinItem->SetVisible(false);
            LinkSeparatorItem->SetVisible(false);
            DisconnectLinkItem->SetVisible(false);
        } else {
            CancelConnectionItem->SetVisible(false);
            HitPinPoint = FGraph->PinHitTest(Point);
            EditConnectionsItem->SetVisible(HitPinPoint != nullptr);
            DisconnectPinItem->SetVisible(HitPinPoint != nullptr);
            DisconnectPinItem->SetEnabled(HitPinPoint && HitPinPoint->IsConnected());
            HitLink = nullptr;
            if (HitPinPoint) {
                // A hit on a pin selects its owner as the hit item, so the menu offers the owner's
                // verbs as well.
                HitProxiItem = HitPinPoint->GetOwner();
            } else {
                FGraph->ProxiHitTest(Point, HitProxiItem, HitProxiSubItem);
                if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(HitProxiSubItem)) {
                    const bool Connected = AnyPinConnected(Side->FPinList);
                    for (TMenuItem* Item : {PinListSeparatorItem, DisconnectPinListItem}) {
                        Item->SetVisible(true);
                        Item->SetEnabled(Connected);
                    }
                }
            }
            if (HitProxiItem) {
                ComponentEditorSeparatorItem->SetVisible(true);
                PopulateMenuItems(Items, Items->IndexOf(ComponentEditorSeparatorItem));
            } else {
                HitLink = FGraph->LinkHitTest(Point);
            }
            LinkSeparatorItem->SetVisible(HitLink != nullptr);
            DisconnectLinkItem->SetVisible(HitLink != nullptr);
        }
        const TPoint Screen = ClientToScreen({X, Y});
        PopupMenu->Popup(Screen.X, Screen.Y);
    } catch (...) {
    }
}

void TVLDrawForm::PopupMenuPopup(TObject*) {
    // Runs as the menu opens, after ShowMenu has set the visibility of both items it reads.
    SeparatorItem->SetVisible(EditConnectionsItem->GetVisible() || CancelConnectionItem->GetVisible());
}

// Searches for the pin again instead of using HitPinPoint, so only a pin that is there now gets
// edited.
void TVLDrawForm::EditConnectionsItemClick(TObject*) {
    if (!FGraph) return;
    try {
        if (TVLEPinProxyPoint* Pin =
                FGraph->PinHitTest(FGraph->RecalculateZoomPoint(FGraph->FMouseDownPoint)))
            EditPin(Pin);
    } catch (...) {
    }
}

void TVLDrawForm::DisconnectPinItemClick(TObject*) {
    try {
        DisconnectPin(LiveHitPinPoint());
    } catch (...) {
    }
}

void TVLDrawForm::DisconnectLinkItemClick(TObject*) {
    try {
        if (TVLELink* Link = LiveHitLink()) {
            Link->Disconnect();
            BracketedModified();
        }
    } catch (...) {
    }
}

void TVLDrawForm::DisconnectPinListItemClick(TObject*) {
    auto* Side = dynamic_cast<TVLEPinListProxySide*>(HitProxiSubItem);
    if (!FGraph || !Side || !Side->FPinList) return;
    try {
        // Every pin of the hit side, connected or not; the designer hears of it when one was.
        bool WasConnected = false;
        // The list holds the pins of both sides, so the loop skips those that belong to the other
        // one.
        TVLEPinPointList* Pins = Side->FPinList->GetAllPins();
        for (int32_t I = 0; I < Pins->GetCount(); ++I) {
            TVLEPinProxyPoint* Pin = Pins->GetItem(I);
            if (Pin->GetPinListSide() != Side) continue;
            // Read before Disconnect, which ends the state being asked about. Three pins with one
            // connected lead to a single notice after the loop.
            WasConnected = WasConnected || Pin->IsConnected();
            Pin->Disconnect();
        }
        if (WasConnected) BracketedModified();
    } catch (...) {
    }
}

void TVLDrawForm::CancelConnectionItemClick(TObject*) {
    if (!FGraph) return;
    try {
        FGraph->Escape();
    } catch (...) {
    }
}

void TVLDrawForm::SelectAll1Click(TObject*) {
    if (!FGraph) return;
    try {
        FGraph->SelectAll();
    } catch (...) {
    }
}

void TVLDrawForm::Showgrid1Click(TObject*) {
    if (!FGraph) return;
    try {
        SetShowGrid(!GetShowGrid());
    } catch (...) {
    }
}

void TVLDrawForm::Arr1Click(TObject*) {
    ArrangeFilters();
}

// The undo entry is recorded while the selection still exists, before the designer is told to
// delete it. The update guard stays in force until DeleteSelection has returned. Exceptions pass
// to the caller here.
void TVLDrawForm::DeleteObjectItemClick(TObject*) {
    IVLEDesignerInterface* Intf = Designer();
    if (!FGraph || !Intf) return;
    FGraph->AddSelectionUndo(TVLEUndoKind::Delete, "Delete");
    FGraph->SetModified();
    TVLEUpdateGuard Update(*FGraph);
    Intf->DeleteSelection();
}
