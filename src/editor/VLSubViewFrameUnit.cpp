/*
 * Builds a toolbar above an embedded tool form and keeps the zoom controls in step with the graph
 * shown there. The buttons and the combo box set the zoom on the graph, and the call the graph
 * holds in FOnZoomChanged leads back to DoZoomChanged, which refreshes the enabled states and the
 * percentage. SetGraphInfo moves that call from the old graph to the new one. The call refers to
 * the frame only weakly, through FHook, so a graph may outlive the frame.
 */
#include "editor/VLSubViewFrameUnit.h"

#include "editor/VLEditorFormImages.h"
#include "graph/VLEditorGraph.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

VL_CLASS(TVLSubViewFrame, TFrame)
VL_END_CLASS

namespace {

// A flat button showing the two-state glyph of that name (normal, disabled).
TSpeedButton* MakeButton(TWinControl* AParent, const char* AName, int ALeft, const char* AGlyph,
                         const char* AHint) {
    // The owner is the panel's owner, the frame, which frees the button; the panel is only its
    // visual parent.
    auto* Button = New<TSpeedButton>(AParent->GetOwner());
    Button->SetName(AName);
    Button->SetParent(AParent);
    Button->SetBounds(ALeft, 3, 23, 22);
    Button->SetFlat(true);
    TBitmap Glyph;
    LoadFormBitmap(AGlyph, Glyph);
    Button->SetGlyph(&Glyph);
    Button->SetNumGlyphs(2);
    Button->SetHint(AHint);
    return Button;
}

TAction* MakeToggleAction(TComponent* AOwner, const char* AName, const char* AHint) {
    auto* Action = New<TAction>(AOwner);
    Action->SetName(AName);
    Action->SetHint(AHint);
    // Auto-check flips Checked before OnExecute runs, so the execute handlers pass on the new
    // state.
    Action->SetAutoCheck(true);
    Action->SetChecked(true);
    return Action;
}

}  // namespace

TVLSubViewFrame::TVLSubViewFrame(TComponent* AOwner)
    : TFrame(AOwner), FHook(std::make_shared<THook>(THook{this})) {
    SetBounds(0, 0, 575, 508);

    RullersAction = MakeToggleAction(this, "RullersAction", "Show/Hide rulers");
    RullersAction->OnExecute = [this](TObject* S) { RullersActionExecute(S); };
    RullersAction->OnUpdate = [this](TObject* S) { RullersActionUpdate(S); };
    GridAction = MakeToggleAction(this, "GridAction", "Show/Hide grid");
    GridAction->OnExecute = [this](TObject* S) { GridActionExecute(S); };
    GridAction->OnUpdate = [this](TObject* S) { GridActionUpdate(S); };

    ToolbarPanel = New<TPanel>(this);
    ToolbarPanel->SetName("ToolbarPanel");
    ToolbarPanel->SetParent(this);
    ToolbarPanel->SetBounds(0, 0, 575, 29);
    ToolbarPanel->SetAlign(alTop);

    SpeedButton1 = MakeButton(ToolbarPanel, "SpeedButton1", 6, "RULLERSBUTTON", "");
    // A group of its own, with all-up allowed, makes the button a separate toggle; one shared
    // group would let rulers and grid push each other up.
    SpeedButton1->SetGroupIndex(1);
    SpeedButton1->SetAllowAllUp(true);
    SpeedButton1->SetAction(RullersAction);
    SpeedButton2 = MakeButton(ToolbarPanel, "SpeedButton2", 29, "GRIDBUTTON", "");
    SpeedButton2->SetGroupIndex(2);
    SpeedButton2->SetAllowAllUp(true);
    SpeedButton2->SetAction(GridAction);

    Label1 = New<TLabel>(this);
    Label1->SetName("Label1");
    Label1->SetParent(ToolbarPanel);
    Label1->SetBounds(58, 7, 33, 13);
    Label1->SetCaption("Zoom:");

    ZoomComboBox = New<TComboBox>(this);
    ZoomComboBox->SetName("ZoomComboBox");
    ZoomComboBox->SetParent(ToolbarPanel);
    ZoomComboBox->SetBounds(93, 4, 72, 21);
    ZoomComboBox->SetItems(
        {"200%", "175%", "150%", "125%", "100%", "75%", "66%", "50%", "33%", "25%", "10%"});
    // Index 4 is "100%". It is selected before OnChange is attached, so no zoom change runs while
    // the tool form does not exist yet.
    ZoomComboBox->SetItemIndex(4);
    ZoomComboBox->OnChange = [this](TObject* S) { ZoomComboBoxChange(S); };
    ZoomComboBox->OnExit = [this](TObject* S) { ZoomComboBoxExit(S); };
    ZoomComboBox->OnKeyPress = [this](TObject* S, char& Key) { ZoomComboBoxKeyPress(S, Key); };

    ZoomInButton = MakeButton(ToolbarPanel, "ZoomInButton", 167, "ZOOMINBUTTON", "Zoom in");
    ZoomInButton->OnClick = [this](TObject* S) { ZoomInButtonClick(S); };
    ZoomOutButton = MakeButton(ToolbarPanel, "ZoomOutButton", 190, "ZOOMOUTBUTTON", "Zoom out");
    ZoomOutButton->OnClick = [this](TObject* S) { ZoomOutButtonClick(S); };
    ZoomOffButton = MakeButton(ToolbarPanel, "ZoomOffButton", 213, "ZOOMOFFBUTTON", "Zoom 100%");
    ZoomOffButton->OnClick = [this](TObject* S) { ZoomOffButtonClick(S); };
    AutoArrangeButton =
        MakeButton(ToolbarPanel, "AutoArrangeButton", 245, "AUTOARRANGEBUTTON", "Arrange filters");
    AutoArrangeButton->OnClick = [this](TObject* S) { AutoArrangeButtonClick(S); };
    // The label is as wide as "Zoom:" at the font shown; what follows it moves right to leave it
    // in sight.
    const int Overlap = Label1->GetLeft() + Label1->GetWidth() + 2 - ZoomComboBox->GetLeft();
    // At the designed label width the overlap is 58 + 33 + 2 - 93 = 0 and nothing moves; a label
    // 45 wide moves each control 12 to the right.
    if (Overlap > 0)
        for (TControl* C : std::initializer_list<TControl*>{ZoomComboBox, ZoomInButton, ZoomOutButton,
                                                            ZoomOffButton, AutoArrangeButton})
            C->SetLeft(C->GetLeft() + Overlap);

    FToolsForm = New<TVLEditorToolForm>(this);
    FToolsForm->SetParent(this);
    FToolsForm->SetAlign(alClient);
    FToolsForm->Show();
    DoZoomChanged(this);
}

TVLSubViewFrame::~TVLSubViewFrame() {
    if (TVLEGraph* G = Graph()) Unhook(G);
    // Whoever still holds the hook for a moment, such as a call in progress, now finds no frame.
    FHook->Frame = nullptr;
}

// The lock keeps the hook alive during the check; a hook that is gone or has lost its frame makes
// the call do nothing.
void TVLSubViewFrame::TZoomChangedCall::operator()(TObject* Sender) const {
    if (auto Alive = Hook.lock(); Alive && Alive->Frame) Alive->Frame->DoZoomChanged(Sender);
}

// Clears the graph's event only when it is this frame's own call. If another frame has since shown
// the same graph, the hooks differ and that frame's call stays.
void TVLSubViewFrame::Unhook(TVLEGraph* AGraph) {
    const auto* Call = AGraph->FOnZoomChanged.target<TZoomChangedCall>();
    if (Call && Call->Hook.lock() == FHook) AGraph->FOnZoomChanged = nullptr;
}

void TVLSubViewFrame::SetGraphInfo(const TVLEGraphViewInfo& AValue) {
    // The old graph is looked up before the form takes the new view. Showing the same graph again
    // skips this and just renews the call.
    if (TVLEGraph* Old = Graph(); Old && Old != AValue.Graph) Unhook(Old);
    FToolsForm->SetGraphInfo(AValue);
    if (AValue.Graph) AValue.Graph->FOnZoomChanged = TZoomChangedCall{FHook};
    DoZoomChanged(this);
}

void TVLSubViewFrame::DoZoomChanged(TObject* /*Sender*/) {
    TVLEGraph* G = Graph();
    if (!G) {
        for (TControl* C :
             std::initializer_list<TControl*>{ZoomInButton, ZoomOutButton, ZoomOffButton, ZoomComboBox})
            C->SetEnabled(false);
        return;
    }
    // The zoom is single precision; the limits are compared in double, so 0.1f counts as 0.1.
    const double Z = G->GetZoom();
    // The limits lie half a percent inside 200% and 10%, so a zoom of 1.9999999 left by repeated
    // steps still turns the button off.
    ZoomInButton->SetEnabled(Z <= 1.995);
    ZoomOutButton->SetEnabled(Z >= 0.105);
    ZoomOffButton->SetEnabled(Z < 0.995 || Z > 1.005);
    ZoomComboBox->SetEnabled(true);
    // The handler is taken off while the text is set. Otherwise the rounded text could come back
    // as a choice: a zoom of 0.666 shows "67%" and would be set to 0.67.
    const TNotifyEvent Change = std::move(ZoomComboBox->OnChange);
    ZoomComboBox->OnChange = nullptr;
    ZoomComboBox->SetText(std::to_string(Round(Z * 100)) + "%");
    ZoomComboBox->OnChange = Change;
}

void TVLSubViewFrame::ZoomInButtonClick(TObject* /*Sender*/) {
    // Steps are ten percentage points, not a factor: 0.5 becomes 0.6.
    if (TVLEGraph* G = Graph()) G->SetZoom(static_cast<float>(G->GetZoom() + 0.1));
}

void TVLSubViewFrame::ZoomOutButtonClick(TObject* /*Sender*/) {
    if (TVLEGraph* G = Graph()) G->SetZoom(static_cast<float>(G->GetZoom() - 0.1));
}

void TVLSubViewFrame::ZoomOffButtonClick(TObject* /*Sender*/) {
    if (TVLEGraph* G = Graph()) G->SetZoom(1.0f);
}

void TVLSubViewFrame::AutoArrangeButtonClick(TObject* /*Sender*/) {
    if (TVLEGraph* G = Graph()) G->ArrangeFilters(true);
}

void TVLSubViewFrame::GridActionExecute(TObject* /*Sender*/) {
    FToolsForm->SetShowGrid(GridAction->GetChecked());
}

void TVLSubViewFrame::GridActionUpdate(TObject* /*Sender*/) {
    // The form's state decides, so the button also follows a grid change made elsewhere.
    GridAction->SetChecked(FToolsForm->GetShowGrid());
}

void TVLSubViewFrame::RullersActionExecute(TObject* /*Sender*/) {
    FToolsForm->SetShowRullers(RullersAction->GetChecked());
}

void TVLSubViewFrame::RullersActionUpdate(TObject* /*Sender*/) {
    RullersAction->SetChecked(FToolsForm->GetShowRullers());
}

void TVLSubViewFrame::ZoomComboBoxKeyPress(TObject* /*Sender*/, char& Key) {
    if (IsDigit(Key)) {
        // Holds back changes until Enter or leaving the box; typing 150 would otherwise zoom to 1%
        // and 15% on the way.
        FInEdit = true;
    } else if (Key == 13) {
        ZoomComboBoxExit(ZoomComboBox);
    } else if (static_cast<unsigned char>(Key) >= 32) {
        // Other printable characters are dropped, while control keys such as backspace pass. The
        // cast matters where char is signed: bytes from 128 up would be negative and pass too.
        Key = 0;
    }
}

void TVLSubViewFrame::ZoomComboBoxExit(TObject* Sender) {
    // Must be cleared first, or ZoomComboBoxChange would return without applying the text.
    FInEdit = false;
    ZoomComboBoxChange(Sender);
}

void TVLSubViewFrame::ZoomComboBoxChange(TObject* /*Sender*/) {
    TVLEGraph* G = Graph();
    if (FInEdit || !G) return;
    std::string Text = Trim(ZoomComboBox->GetText());
    if (Text.empty()) return;
    // Cuts the percent sign: "150%" becomes "150" and a zoom of 1.5. One character is always left,
    // and text that is still no whole number counts as 100.
    while (Text.size() > 1 && !IsDigit(Text.back()))
        Text.pop_back();
    G->SetZoom(static_cast<float>(StrToIntDef(Text, 100) / 100.0));
    // Rewrites the text from the graph's zoom, so a typed "150" gets its percent sign even if the
    // zoom did not change.
    DoZoomChanged(this);
}
