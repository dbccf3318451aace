#pragma once

#include <functional>
#include <memory>
#include <string>

#include "graph/VLEditorDesignerIntf.h"
#include "graph/VLEditorTypes.h"
#include "platform/rtl/Interface.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"

class TVLEBasicProxi;
class TVLEGraph;
class TVLEHitTestObject;
class TVLELink;
class TVLEPinProxyPoint;

using TDrawMouseMoveEvent =
    std::function<void(TObject* Sender, int X, int Y, const std::string& ComponentText)>;

// The borderless form on which the diagram of one module is drawn, inside the tool form's scroll
// box: always at least as large as the zoomed drawing, painting only the visible part. The graph's
// primary surface; owns the context menu and the drop-down menu of a box's verbs. Turns its
// mouse, keys, cursor, double clicks and drops of palette components into the graph's input.
//
// Owned by the tool form; its interface count does not govern its life. It unlinks itself from
// its graph when freed. Main thread only, except RequestInvalidate, which only posts a message.
class TVLDrawForm : public TForm, public IDefignerForm {
public:
    explicit TVLDrawForm(TComponent* AOwner);
    ~TVLDrawForm() override;
    // Unlinks from the graph before any part of the form goes, so that no call from the routing
    // thread runs into a form being destroyed.
    void BeforeDestruction() override;

    int32_t AddRef() noexcept override { return 1; }
    int32_t Release() noexcept override { return 1; }

    // IDefignerForm.
    void CalculateDrawingSize() override { DrawingResize(); }
    bool ComponentEditor(TVLEComponent* AComponent) override;
    bool ComponentMenu(TVLEComponent* AComponent, const TPoint& APoint) override;
    // Refreshes the box sizes, then asks for a repaint.
    void Invalidate() override;
    // Any thread: posts the repaint request to the form's window; dropped once the form is gone.
    void RequestInvalidate() override;
    TControl* GetSurface() override { return this; }
    void UnlinkFromGraph() override;

    // Shows AGraph (none unlinks); the grid setting goes to the graph. Exceptions are discarded.
    void LinkToGraph(TVLEGraph* AGraph);
    TVLEGraph* GetGraph() const { return FGraph; }
    void RemoveGraph(TVLEGraph* AGraph);
    bool GetShowGrid();
    void SetShowGrid(bool Value);
    // Keeps the form at least as large as the zoomed drawing and the visible area of the box.
    void DrawingResize();
    // The zoomed drawing size.
    TSize GetDrawingSize();
    TPoint GetDrawingPos() const { return {0, 0}; }
    // The graph's object under the mouse and its rectangle (graph pixels), for the rulers; False
    // and an empty rectangle without a graph or on a failure.
    bool GetOverRectObject();
    TRect GetOverRectObjectRect();
    // The diagram's keys: arrows move the selection, Escape (cleared) ends a connection. Also
    // called by the tool form for keys that reach it. Failures are discarded.
    void DoKeyDown(uint16_t& Key);
    void DoKeyPress(char& Key);
    void RefreshSelection();
    void ArrangeFilters();
    void Print(bool SomePages, int FromPage, int ToPage);
    void EditPin(TVLEPinProxyPoint* APin);
    // Disconnects the pin and tells the designer, inside an undo bracket.
    void DisconnectPin(TVLEPinProxyPoint* APin);
    // The context menu at (X, Y), form pixels.
    void ShowMenu(int X, int Y);
    // Adds the verbs of HitProxiItem's component editor to AMenu: from AIndex on, followed by a
    // separator, or appended for a negative index.
    void PopulateMenuItems(TMenuItem* AMenu, int AIndex);
    // Runs the verb whose index is the clicked item's tag.
    void ComponentEditorClick(TObject* Sender);

    // The components.
    TPopupMenu* PopupMenu;
    TPopupMenu* DropDowmMenu;
    TTimer* RefreshSizeTimer;
    TImageList* MenuImageList;
    TMenuItem* ComponentEditorSeparatorItem;
    TMenuItem* EditConnectionsItem;
    TMenuItem* DisconnectPinItem;
    TMenuItem* CancelConnectionItem;
    TMenuItem* LinkSeparatorItem;
    TMenuItem* DisconnectLinkItem;
    TMenuItem* PinListSeparatorItem;
    TMenuItem* DisconnectPinListItem;
    TMenuItem* CommonActionsSeparatorItem;
    TMenuItem* Showgrid1;
    TMenuItem* SelectAll1;
    TMenuItem* Arr1;
    TMenuItem* SeparatorItem;
    TMenuItem* DeleteObjectItem;

    // What the last opened menu is about.
    TVLEBasicProxi* HitProxiItem = nullptr;
    TVLEHitTestObject* HitProxiSubItem = nullptr;
    TVLEPinProxyPoint* HitPinPoint = nullptr;
    TVLELink* HitLink = nullptr;

    // Gets the keyboard focus when the mouse is pressed (the tool form).
    TWinControl* MainFrame = nullptr;
    TDrawMouseMoveEvent OnDrawMouseMove;
    TNotifyEvent OnDrawMouseLeave;
    // At the start of every paint.
    TNotifyEvent OnRullerPaint;
    // Before a press or release is handled; setting the handled flag stops its handling.
    TDrawMouseEvent OnEditorMouseDown;
    TDrawMouseEvent OnEditorMouseUp;

protected:
    bool WMEraseBkgnd() override { return FGraph == nullptr; }
    void WMMove() override;
    void WndProc(TMessage& AMessage) override;
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    int WMGetDlgCode() override { return DLGC_WANTARROWS; }
    // Keeps the mouse position for the set-cursor message that follows.
    void WMNCHitTest(const TPoint& AScreenPos) override;
    // The graph's cursor for what is under the mouse, or the form's own.
    bool WMSetCursor() override;

private:
    // Unlinks from the graph and forgets it; failures are discarded.
    void ForgetGraph() noexcept;
    void FormCreate(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseLeave(TObject* Sender);
    void FormDblClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, char& Key);
    // Creates the dropped palette component at the drop point.
    void FormDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void FormDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void PopupMenuPopup(TObject* Sender);
    void EditConnectionsItemClick(TObject* Sender);
    void DisconnectPinItemClick(TObject* Sender);
    void DisconnectLinkItemClick(TObject* Sender);
    void DisconnectPinListItemClick(TObject* Sender);
    void CancelConnectionItemClick(TObject* Sender);
    void Showgrid1Click(TObject* Sender);
    void SelectAll1Click(TObject* Sender);
    void Arr1Click(TObject* Sender);
    void DeleteObjectItemClick(TObject* Sender);
    TMenuItem* AddItem(const char* AName, const char* ACaption, int AImageIndex, TShortCut AShortCut,
                       void (TVLDrawForm::*AOnClick)(TObject*));
    IVLEDesignerInterface* Designer() const;
    // The designer's modified notice inside the graph's undo bracket.
    void BracketedModified();
    // Gives the keyboard focus to MainFrame.
    void FocusMainFrame();
    // The Hit... objects of the last menu, when they still exist.
    TVLEPinProxyPoint* LiveHitPinPoint() const;
    TVLELink* LiveHitLink() const;
    TVLEComponent* LiveHitComponent() const;

    TVLEGraph* FGraph = nullptr;
    bool FShowGrid = false;
    std::unique_ptr<TBitmap> FDrawBmp;
    bool FSizeChanged = false;
    bool FInResize = false;
    TPoint FHitTestPosition;
    HWND FWindowHandle = 0;  // made by the constructor, so other threads may post to it
};

// The private message that asks the form to repaint.
constexpr UINT WMU_REQUEST_INVALIDATE = WM_APP + 100;
