// The data module's additions to the IDE: action images, actions, menu items, tool buttons and
// its own tool bar, and the action handlers that work on the active frame and graph.

#include "editor/VLEditorExpertUnit.h"

#include <algorithm>
#include <functional>

#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLSubViewFrameUnit.h"
#include "graph/VLEditorGraph.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeMenusAndBars.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"

namespace {
constexpr const char* OwnToolBarName = "VelterEditorToolbar";
constexpr const char* IDEViewToolBarName = "ViewToolBar";
constexpr int ImageSide = 16;
// The strip is ImageSide * ImageCount = 16 * 7 = 112 pixels wide and 16 high. A further image
// needs a higher count as well as its drawing, since whatever falls beyond the bitmap's edge is
// lost.
constexpr int ImageCount = 7;
constexpr TColor Yellow = RGB(255, 255, 0);
constexpr TColor Green = RGB(0, 128, 0);
constexpr TColor Maroon = RGB(128, 0, 0);

// Asserts instead of returning null, so callers use the result without a check. RemoveFromIDE asks
// BorlandIDEServices itself, because there a missing service must not stop the rest of the
// cleanup.
IPtr<INTAServices> NTAServices() {
    IPtr<INTAServices> Services = BorlandIDEServices<INTAServices>();
    Assert(Services != nullptr, "VLEditorExpertUnit", __LINE__);
    return Services;
}

// FillRect leaves out the right and bottom edges: a box from 1 to 6 covers the pixels 1 to 5.
void Box(TCanvas& ACanvas, int ALeft, int ATop, int ARight, int ABottom, TColor AColor) {
    ACanvas.GetBrush().SetColor(AColor);
    ACanvas.FillRect({ALeft, ATop, ARight, ABottom});
}

// LineTo does not paint the end point: a tick from 0 to 3 covers the pixels 0, 1 and 2 and so
// stays inside the four pixel wide rule.
void Line(TCanvas& ACanvas, int X1, int Y1, int X2, int Y2, TColor AColor) {
    ACanvas.GetPen().SetColor(AColor);
    ACanvas.MoveTo(X1, Y1);
    ACanvas.LineTo(X2, Y2);
}

// Draws the seven action images side by side on clPurple, which the image list makes
// transparent.
void DrawActionImages(TCanvas& C) {
    // The background has to come first, as the shapes are painted over it. Whatever is still
    // purple at the end becomes transparent.
    Box(C, 0, 0, ImageSide * ImageCount, ImageSide, clPurple);
    // Turns a column within one image into a column of the strip: At(3, 10) is 3 * 16 + 10 = 58.
    auto At = [](int AImage, int X) { return AImage * ImageSide + X; };
    // 0, the editor: two boxes and a link.
    Box(C, At(0, 1), 3, At(0, 6), 12, clBlue);
    Box(C, At(0, 10), 5, At(0, 15), 14, clBlue);
    Line(C, At(0, 6), 6, At(0, 10), 10, clBlack);
    // 1, rulers: a rule with ticks along two sides.
    Box(C, At(1, 0), 0, At(1, 16), 4, Yellow);
    Box(C, At(1, 0), 0, At(1, 4), 16, Yellow);
    // Ticks fall at 5, 8, 11 and 14, clear of the four pixel corner where the two yellow bars
    // meet.
    for (int T = 5; T < ImageSide; T += 3) {
        Line(C, At(1, T), 0, At(1, T), 3, clBlack);
        Line(C, At(1, 0), T, At(1, 3), T, clBlack);
    }
    // 2, grid: dots every third pixel.
    for (int Y = 1; Y < ImageSide; Y += 3)
        for (int X = 1; X < ImageSide; X += 3)
            C.SetPixel(At(2, X), Y, clBlack);
    // 3, arrangement: boxes in two columns.
    Box(C, At(3, 1), 1, At(3, 6), 6, Green);
    Box(C, At(3, 1), 9, At(3, 6), 14, Green);
    Box(C, At(3, 10), 5, At(3, 15), 10, Green);
    // 4: a pin.
    Box(C, At(4, 5), 5, At(4, 11), 11, Maroon);
    // 5, the preview: a frame with the visible part marked.
    Box(C, At(5, 0), 2, At(5, 16), 14, clBlack);
    // The white box is one pixel smaller on each side than the black one below it, which leaves a
    // one pixel black border. The red part must come after the white, or it would be covered.
    Box(C, At(5, 1), 3, At(5, 15), 13, clWhite);
    Box(C, At(5, 4), 5, At(5, 10), 10, clRed);
    // 6: a link.
    Line(C, At(6, 1), 12, At(6, 8), 12, clBlack);
    // Each line starts where the one before it ended, which fills in the end point that LineTo
    // left out.
    Line(C, At(6, 8), 12, At(6, 8), 4, clBlack);
    Line(C, At(6, 8), 4, At(6, 15), 4, clBlack);
}

// AddMasked cuts a wide bitmap by the list's own image width, so the list must hold 16 pixel wide
// images for the seven pictures to land at seven consecutive indexes.
void FillActionImages(TImageList& AImages) {
    TBitmap Bitmap;
    // With 24 bits per pixel the purple background keeps its exact value, and the mask is made by
    // comparing with that value.
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(ImageSide * ImageCount, ImageSide);
    DrawActionImages(*Bitmap.GetCanvas());
    AImages.AddMasked(&Bitmap, clPurple);
}
}  // namespace

// The order matters: the images give the base index that the actions need, and the actions must
// exist before the menu items and buttons that take their pointers.
void TVelterEditorDataModule::AddToIDE() {
    FillActionImages(*ActionImageList);
    IPtr<INTAServices> Services = NTAServices();
    // The images join those the IDE already has, and the result is the index of the first one
    // added. If it is 200, the preview action gets image 200 + 5 = 205.
    FIDEBaseImageIndex = Services->AddImages(ActionImageList, "VelterEditorActionImages");
    const int32_t Base = FIDEBaseImageIndex;
    // The returned closure holds this as a plain pointer, so the actions must not fire once the
    // data module is gone. RemoveFromIDE drops them.
    auto Handler = [this](void (TVelterEditorDataModule::*AProc)(TObject*)) -> TNotifyEvent {
        return [this, AProc](TObject* Sender) { (this->*AProc)(Sender); };
    };
    AddIDEAction(FEditorViewAction, "Velter Editor", "View", "VelterEditorAction", "Velter Editor", Base + 0,
                 Handler(&TVelterEditorDataModule::OnShowVelterEditor),
                 Handler(&TVelterEditorDataModule::OnShowVelterEditor_Update));
    // This action gets no update handler, so nothing here disables it. Its execute handler copes
    // with a missing frame by passing null to the preview.
    AddIDEAction(FEditorNavigationViewAction, "Velter Editor Preview", "View", "VelterEditorNavigationAction",
                 "Velter Preview", Base + 5, Handler(&TVelterEditorDataModule::OnShowVelterEditorNavigation),
                 {});
    AddIDEAction(FEditorRullersAction, "Show/Hide Rullers", "View", "VelterEditorRullersAction",
                 "Show/Hide rullers", Base + 1, Handler(&TVelterEditorDataModule::OnShowVelterEditorRullers),
                 Handler(&TVelterEditorDataModule::OnShowVelterEditorRullers_Update));
    AddIDEAction(FEditorGridAction, "Show/Hide Grid", "View", "VelterEditorGridAction", "Show/Hide grid",
                 Base + 2, Handler(&TVelterEditorDataModule::OnShowVelterEditorGrid),
                 Handler(&TVelterEditorDataModule::OnShowVelterEditorGrid_Update));
    AddIDEAction(FEditorArrangeFiltersAction, "Auto Arrange", "Edit", "VelterEditorAutoArrangeFiltersAction",
                 "Auto Arrange", Base + 3, Handler(&TVelterEditorDataModule::OnAutoArrangeFilters),
                 Handler(&TVelterEditorDataModule::OnAutoArrangeFilters_Update));

    // Every begin needs its end, on failure too, or the IDE's menu would stay in its updating
    // state. That is why the catch block ends the update before it passes the exception on.
    Services->MenuBeginUpdate();
    try {
        // An item is placed by the name of one that is already there. ViewVelterItem is the
        // reference for the preview item, that one for the rulers item, and that one for the grid
        // item, so these calls cannot change places.
        AddIDEMenuItem(FViewEditorMenuItem, "ViewVelterItem", "ViewToggleFormItem", FEditorViewAction);
        AddIDEMenuItem(FViewNavigationMenuItem, "ViewVelterNavigationItem", "ViewVelterItem",
                       FEditorNavigationViewAction);
        AddIDEMenuItem(FRulletMenuItem, "VelterEditorRullersItem", "ViewVelterNavigationItem",
                       FEditorRullersAction);
        AddIDEMenuItem(FGridMenuItem, "VelterEditorGridItem", "VelterEditorRullersItem", FEditorGridAction);
        AddIDEMenuItem(FArrangeFiltersMenuItem, "VelterEditorArrangeItem", "EditLockControlsItem",
                       FEditorArrangeFiltersAction);
        Services->RefreshMenu(Services->GetMainMenu());
    } catch (...) {
        Services->MenuEndUpdate();
        throw;
    }
    Services->MenuEndUpdate();

    // The IDE's own View bar gets just the two commands that open something; the commands that
    // work on a diagram go to the separate bar below.
    AddIDEToolButton(IDEViewToolBarName, "VelterEditorSpeedBtn", "", FEditorViewAction, tbsButton);
    AddIDEToolButton(IDEViewToolBarName, "VelterNavgationSpeedBtn", "", FEditorNavigationViewAction,
                     tbsButton);
    InternalUpdateImages(Services->GetToolBar(IDEViewToolBarName));

    TToolBar* Own = Services->NewToolBar(OwnToolBarName, "Velter Editor", "", false);
    // Rulers and grid are states, so their buttons have the check style and stay down while the
    // action is checked. Arranging is a single step and gets a plain button.
    AddIDEToolButton(OwnToolBarName, "VelterEditorRulersSpeedBtn", "", FEditorRullersAction, tbsCheck);
    AddIDEToolButton(OwnToolBarName, "VelterEditorGridSpeedBtn", "", FEditorGridAction, tbsCheck);
    AddIDEToolButton(OwnToolBarName, "VelterEditorArrangeFiltersSpeedBtn", "", FEditorArrangeFiltersAction,
                     tbsButton);
    InternalUpdateImages(Own);
    // The bar can be null. InternalUpdateImages tests for that itself, but this call needs its own
    // test.
    if (Own) Own->SetVisible(true);

    // Rulers and grid start switched on. No frame is needed for this: SetActiveFrame copies both
    // checks into a frame when it becomes the active one.
    FEditorGridAction->SetChecked(true);
    FEditorRullersAction->SetChecked(true);
}

// The buttons must go first, because they are recognised by comparing their actions with
// FVLActionsList. With that list already empty no button would match, and the IDE would keep
// buttons whose actions are gone. The menu items likewise go before the actions they show.
void TVelterEditorDataModule::RemoveFromIDE() {
    // Without the IDE's services the tool bars are skipped, but the menu items and actions are
    // still released.
    if (IPtr<INTAServices> Services = BorlandIDEServices<INTAServices>()) {
        DeleteIDEVelterToolButtons(Services->GetToolBar(IDEViewToolBarName), false);
        DeleteIDEVelterToolButtons(Services->GetToolBar(OwnToolBarName), true);
    }
    // These fields are plain pointers to objects held by the list, so they are reset before the
    // list is emptied.
    FViewEditorMenuItem = FViewNavigationMenuItem = FRulletMenuItem = FGridMenuItem =
        FArrangeFiltersMenuItem = nullptr;
    FVLMenuItemsList.clear();
    FEditorViewAction = FEditorNavigationViewAction = FEditorRullersAction = FEditorGridAction =
        FEditorArrangeFiltersAction = nullptr;
    FVLActionsList.clear();
}

void TVelterEditorDataModule::AddIDEAction(TCustomAction*& AAction, const std::string& ACaption,
                                           const std::string& ACategory, const std::string& AName,
                                           const std::string& AHint, int32_t AImageIndex,
                                           const TNotifyEvent& AExecute, const TNotifyEvent& AUpdate) {
    // The action has no owner component; the list alone holds it, and clearing the list is what
    // ends it.
    FVLActionsList.emplace_back(New<TCustomAction>(nullptr));
    // The caller's field gets a borrowed pointer. It stays valid while the list grows, as only the
    // holders move and not the actions.
    AAction = FVLActionsList.back().get();
    AAction->SetCaption(ACaption);
    AAction->SetCategory(ACategory);
    AAction->SetImageIndex(AImageIndex);
    AAction->SetName(AName);
    AAction->SetHint(AHint);
    AAction->OnExecute = AExecute;
    AAction->OnUpdate = AUpdate;
}

void TVelterEditorDataModule::AddIDEMenuItem(TMenuItem*& AItem, const std::string& AName,
                                             const std::string& AReferenceName, TCustomAction* AAction) {
    FVLMenuItemsList.emplace_back(New<TMenuItem>(nullptr));
    AItem = FVLMenuItemsList.back().get();
    // The name must be set before the item is inserted, since later items give it as their
    // reference.
    AItem->SetName(AName);
    NTAServices()->InsertActionMenuItem(AAction, AItem, AReferenceName, true, false);
}

void TVelterEditorDataModule::AddIDEToolButton(const std::string& AToolBarName,
                                               const std::string& AButtonName, const std::string& AText,
                                               TCustomAction* AAction, TToolButtonStyle AStyle) {
    // The cast yields null both when no control was made and when it is not a tool button; caption
    // and style are then left alone.
    auto* Button = dynamic_cast<TToolButton*>(
        NTAServices()->AddToolButton(AToolBarName, AButtonName, AAction, false, ""));
    if (!Button) return;
    Button->SetCaption(AText);
    Button->SetStyle(AStyle);
}

void TVelterEditorDataModule::InternalUpdateImages(TToolBar* AToolBar) {
    if (!AToolBar) return;
    IPtr<INTAServices> Services = NTAServices();
    // The actions' image indexes count within the IDE's shared list, so the bar has to draw from
    // that list. From another one, Base + 1 would pick a different picture or none.
    AToolBar->SetImages(Services->GetImageList());
    AToolBar->Invalidate();
    Services->ToolBarModified(AToolBar);
}

// Compares addresses, not names. A null action is never an own one, so separators and other
// buttons without an action are kept.
bool TVelterEditorDataModule::IsOwnAction(const TCustomAction* AAction) const {
    return AAction && std::any_of(FVLActionsList.begin(), FVLActionsList.end(),
                                  [&](const auto& A) { return A.get() == AAction; });
}

void TVelterEditorDataModule::DeleteIDEVelterToolButtons(TToolBar* AToolBar, bool AFreeToolBar) {
    if (!AToolBar) return;
    // Runs from the end because a freed button leaves the bar and the later ones move down. Of the
    // buttons 0 to 4, freeing 3 moves 4 to position 3, which needs no second visit; counting up
    // would skip it.
    for (int I = AToolBar->GetButtonCount() - 1; I >= 0; --I) {
        TToolButton* Button = AToolBar->GetButton(I);
        if (!IsOwnAction(Button->GetAction())) continue;
        // Tells the bar that the control is leaving (the last argument 0 means removal), so it has
        // to be sent while the button still exists. The cast to TControl* comes before the cast to
        // a number because the receiver reads the value back as a TControl pointer.
        AToolBar->Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(static_cast<TControl*>(Button)), 0);
        Free(Button);
    }
    // Only the own bar is freed; the View bar belongs to the IDE and merely loses the own buttons.
    if (AFreeToolBar) Free(AToolBar);
}

void TVelterEditorDataModule::SetActiveFrame(TVLSubViewFrame* Value) {
    // Setting the same frame again must not push the action states into it a second time.
    if (Value == FActiveFrame) return;
    FActiveFrame = Value;
    if (FActiveFrame) {
        // Here the checks go from the actions to the frame, so rulers hidden in one frame are also
        // hidden in the next one activated.
        FActiveFrame->GetToolsForm()->SetShowRullers(FEditorRullersAction->GetChecked());
        FActiveFrame->GetToolsForm()->SetShowGrid(FEditorGridAction->GetChecked());
    }
    // Also runs for a null frame, so that the preview lets go of the form of the frame that was
    // active before.
    TVLEditorNavigationDockToolForm::SetMainEditor(
        FActiveFrame ? IPtr<IVLEditorDesignForm>(FActiveFrame->GetToolsForm()) : nullptr);
}

void TVelterEditorDataModule::OnShowVelterEditor(TObject* /*Sender*/) {
    IOTAModuleServices70* Services = GetModuleServices();
    IPtr<IOTAModule> Module = Services ? Services->CurrentModule() : nullptr;
    if (!Module) return;
    // The first file editor that can switch views ends the search. If none can, the command does
    // nothing.
    for (int32_t I = 0; I < Module->GetModuleFileCount(); ++I)
        if (auto Switch = Supports<IOTAEditorViewSwitch>(Module->GetModuleFileEditor(I))) {
            Switch->SwitchToView("VelterEditor");
            return;
        }
}

void TVelterEditorDataModule::OnShowVelterEditor_Update(TObject* /*Sender*/) {
    IOTAModuleServices70* Services = GetModuleServices();
    IPtr<IOTAModule> Module = Services ? Services->CurrentModule() : nullptr;
    // Stays false without a current module, as the loop is then not entered, and the action is
    // disabled. The loop ends at the first form editor found.
    bool HasForm = false;
    for (int32_t I = 0; Module && I < Module->GetModuleFileCount() && !HasForm; ++I)
        HasForm = Supports<IOTAFormEditor>(Module->GetModuleFileEditor(I)) != nullptr;
    FEditorViewAction->SetEnabled(HasForm);
}

void TVelterEditorDataModule::OnShowVelterEditorNavigation(TObject* /*Sender*/) {
    TVLEditorNavigationDockToolForm::ShowDockForm(
        FActiveFrame ? IPtr<IVLEditorDesignForm>(FActiveFrame->GetToolsForm()) : nullptr);
    // A preview made while the editor tab shows has had no graph yet: it shows the tab's.
    if (FActiveGraph.Graph) SetPreviewGraphInfo(FActiveGraph);
}

namespace {
// The rulers and grid toggles: the action's checked state is the shown frame's.
using TViewGetter = std::function<bool(TVLEditorToolForm*)>;
using TViewSetter = std::function<void(TVLEditorToolForm*, bool)>;

// Works from the action to the frame: the check is flipped first and its new value is then
// applied, so an unchecked grid action becomes checked and the grid is shown. Without a frame the
// check does not move.
void ToggleView(TCustomAction* AAction, TVLSubViewFrame* AFrame, const TViewSetter& ASet) {
    if (!AFrame) return;
    AAction->SetChecked(!AAction->GetChecked());
    ASet(AFrame->GetToolsForm(), AAction->GetChecked());
}

// Works the other way, from the frame to the action, so a setting changed elsewhere shows up on
// the button. Without a frame the action is disabled but keeps its last check, which
// SetActiveFrame gives to the next frame.
void UpdateView(TCustomAction* AAction, TVLSubViewFrame* AFrame, const TViewGetter& AGet) {
    AAction->SetEnabled(AFrame != nullptr);
    if (AFrame) AAction->SetChecked(AGet(AFrame->GetToolsForm()));
}
}  // namespace

void TVelterEditorDataModule::OnShowVelterEditorRullers(TObject* /*Sender*/) {
    ToggleView(FEditorRullersAction, FActiveFrame,
               [](TVLEditorToolForm* F, bool V) { F->SetShowRullers(V); });
}

// Update handlers are called again and again while the application is idle, so they should only
// read state and stay quick.
void TVelterEditorDataModule::OnShowVelterEditorRullers_Update(TObject* /*Sender*/) {
    UpdateView(FEditorRullersAction, FActiveFrame, [](TVLEditorToolForm* F) { return F->GetShowRullers(); });
}

void TVelterEditorDataModule::OnShowVelterEditorGrid(TObject* /*Sender*/) {
    ToggleView(FEditorGridAction, FActiveFrame, [](TVLEditorToolForm* F, bool V) { F->SetShowGrid(V); });
}

void TVelterEditorDataModule::OnShowVelterEditorGrid_Update(TObject* /*Sender*/) {
    UpdateView(FEditorGridAction, FActiveFrame, [](TVLEditorToolForm* F) { return F->GetShowGrid(); });
}

void TVelterEditorDataModule::OnAutoArrangeFilters(TObject* /*Sender*/) {
    // The graph is tested here because the update handler enables the action by the frame alone,
    // which says nothing about the graph.
    if (FActiveGraph.Graph) FActiveGraph.Graph->ArrangeFilters(true);
}

void TVelterEditorDataModule::OnAutoArrangeFilters_Update(TObject* /*Sender*/) {
    FEditorArrangeFiltersAction->SetEnabled(FActiveFrame != nullptr);
}
