/*
 * Works out the size of a component box and the place of everything in it. CalculateSize first
 * runs down the rows, with a TVLEComponentLayout keeping the y reached in each column and the
 * widest content seen. Parts that depend on the right edge get their x in a second step, once the
 * final width is known. Nested boxes lay themselves out through their own CalculateSize during the
 * first step and are stretched to the container's width at the end. The first layout also makes
 * the icon, the caption buttons and the window of a preselected editor.
 */
#include <algorithm>
#include <vector>

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphButtonBitmaps.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"

// The layout of a component box. Inputs stand in a left column, outputs in a right one, each a
// row of 16 pixels; groups that hold both kinds (or neither) and nested boxes take full-width
// rows below both columns; a hosted editor stands between the columns below the full-width
// groups. Sizes end as multiples of 16.

namespace {
// Exact multiples stay as they are: 48 gives 48, 49 gives 64. Meant for values that are not
// negative.
int32_t RoundUp16(int32_t AValue) {
    return ((AValue + 15) / 16) * 16;
}
}  // namespace

// The working values of one calculation.
class TVLEComponentLayout {
public:
    // Text is measured on the graph's own bitmap, so a layout needs no visible surface.
    TVLEComponentLayout(TVLEGraph& AGraph)
        : FGraph(AGraph), FHelper(AGraph.FSizeRecalculateBitmap->GetCanvas()) {}

    int32_t lY = 16, rY = 16;  // last used y of the left and right column
    // Widest content of the left column, of the right column, and of rows that cross both. The box
    // must hold L + R as well as D.
    int32_t L = 0, R = 0, D = 0;
    int32_t M = 22;  // bottom of the lowest two-sided group
    int32_t h = 0;   // row height, once a row was measured

    int32_t Measure(const std::string& AText, const WPXFont& AFont) {
        return static_cast<int32_t>(Round(FHelper.GetGraphics().MeasureString(AText, AFont).Width));
    }

    // A full-width row starts below both columns, and what follows it below the row.
    void Level() { lY = rY = std::max(lY, rY); }

    // The columns advance separately: from 16, two inputs and one output leave lY at 48 and rY at
    // 32. The flags are set but never cleared, so a caller can gather them over several lists.
    void PinRow(TVLEPinPointList& APins, bool& ALeft, bool& ARight) {
        for (TVLEPinProxyPoint* Point : APins.Items()) {
            const int32_t W = Measure(Point->GetShortName(), FGraph.FFilterTextFont);
            h = 16;
            if (Point->IsLeftSide()) {
                ALeft = true;
                L = std::max(L, W + 6);
                lY += 16;
                Point->SetRelativePosition({0, lY});
            } else {
                ARight = true;
                R = std::max(R, W + 6);
                rY += 16;
                // The x of an output keeps its old value here, because the box width is not known
                // yet; PlaceSourcePins sets it.
                Point->SetRelativePosition({Point->GetRelativePosition().X, rY});
            }
        }
    }

    int32_t Header(const std::string& AName) {
        h = 16;
        return Measure(AName, FGraph.FFilterTextFont);
    }

    // The caption row of a two-sided group; its caption x holds the text width until the
    // placement centres it.
    void TwoSidedHeader(const std::string& AName, TPoint& ACaption) {
        const int32_t W = Header(AName);
        D = std::max(D, W + 6);
        Level();
        // From y 16 the caption goes to y 26 and both columns move on to 32, so the first pins
        // stand at 48.
        ACaption = {W, std::max(lY, rY) + 10};
        lY += 16;
        rY += 16;
    }

    void OneSidedHeader(const std::string& AName, bool AOnLeft, TPoint& ACaption) {
        const int32_t W = Header(AName);
        if (AOnLeft) {
            L = std::max(L, W + 6);
            ACaption = {4, lY + 10};
            lY += 16;
        } else {
            R = std::max(R, W + 6);
            // This x is provisional too: PlaceBand replaces it once the right column's edge is
            // known.
            ACaption = {W, rY + 10};
            rY += 16;
        }
    }

    void TwoSidedPinList(TVLEPinListProxy& AGroup, bool& ALeft, bool& ARight) {
        TwoSidedHeader(AGroup.GetName(), AGroup.FTextRelativePosition);
        // One pixel above the caption. With the columns at 16 and one input and one output, the
        // band runs from 25 to 55, and a band after it starts at 57. Left and right edges are
        // filled in by PlaceBand.
        AGroup.FRectangle.Top = AGroup.FTextRelativePosition.Y - 1;
        PinRow(*AGroup.GetAllPins(), ALeft, ARight);
        AGroup.FRectangle.Bottom = std::max(lY, rY) + 7;
        // What follows starts below the band, on both sides.
        Level();
    }

    // ALeftBottom: the bottom follows the left column.
    void OneSidedPinList(TVLEPinListProxy& AGroup, bool& ALeft, bool& ARight, bool ALeftBottom) {
        OneSidedHeader(AGroup.GetName(), AGroup.IsInputGroup(), AGroup.FTextRelativePosition);
        AGroup.FRectangle.Top = AGroup.FTextRelativePosition.Y - 1;
        PinRow(*AGroup.GetAllPins(), ALeft, ARight);
        AGroup.FRectangle.Bottom = (ALeftBottom ? lY : rY) + 7;
    }

    // Nested boxes one below the other at x 0; their pins decide which width they claim.
    void NestedBoxes(TVLEComponentsList& ABoxes, bool ANeitherToRight) {
        // Without boxes the columns must not move, as the rounding below would push them down.
        if (ABoxes.GetCount() == 0) return;
        // Goes to the next multiple of 16 above the current value, even from an exact one: 32 and
        // 40 both give 48.
        lY = ((lY + 16) / 16) * 16;
        rY = ((rY + 16) / 16) * 16;
        for (int32_t I = 0; I < ABoxes.GetCount(); ++I) {
            TVLEComponent* Box = ABoxes.GetCompItem(I);
            // Must run before the height is read. The box is placed at the y both columns share,
            // and its height then moves both on.
            Box->CalculateSize();
            Level();
            Box->FIntPosition = {0, lY};
            lY += Box->FSize.cy;
            rY += Box->FSize.cy;
            const bool Inputs = Box->GetInputCount() > 0;
            const bool Outputs = Box->GetOutputCount() > 0;
            // A reference, so that the maximum below widens the right value: both kinds of pins
            // claim D, inputs alone L, outputs alone R. A box with neither goes to R directly in a
            // component box, and to D in a property group.
            int32_t& Width = Inputs && Outputs ? D : Inputs ? L : Outputs || ANeitherToRight ? R : D;
            Width = std::max(Width, Box->FSize.cx);
        }
    }

    // Expects the header to be laid out already, since the top of the band is taken from the
    // caption's position.
    void PropertyGroup(TVLEPropertyProxy& AGroup) {
        AGroup.FRectangle.Top = AGroup.FTextRelativePosition.Y - 1;
        // Sets the width to zero for now. Nested boxes take the width of this band as their
        // minimum, so a width left from the last layout would keep them from ever shrinking.
        AGroup.FRectangle.Right = AGroup.FRectangle.Left;
        bool Left = false, Right = false;
        TVLEInnerObjects& Inner = *AGroup.FInnerObjects;
        PinRow(*Inner.FAllPins, Left, Right);
        NestedBoxes(*Inner.FComponentList, false);
        for (TVLEPinListProxy* Group : Inner.FPinLists->Items()) {
            if (!Group->FPublished) continue;
            Left = Left || Group->IsInputGroup();
            Right = Right || Group->IsOutputGroup();
            // Two-sided groups come first, and the loop below adds the one-sided ones under them.
            if (Group->IsDualGroup()) TwoSidedPinList(*Group, Left, Right);
        }
        for (TVLEPinListProxy* Group : Inner.FPinLists->Items()) {
            if (!Group->FPublished || Group->IsDualGroup()) continue;
            Left = Left || Group->IsInputGroup();
            Right = Right || Group->IsOutputGroup();
            OneSidedPinList(*Group, Left, Right, Group->IsInputGroup());
        }
        // With pins on both sides or on neither, the lower column sets the bottom; otherwise the
        // group's own column does. Only a band with both sides pushes the hosted editor down
        // through M.
        if (Left == Right) {
            AGroup.FRectangle.Bottom = std::max(lY, rY) + 7;
            if (Left) M = std::max(M, AGroup.FRectangle.Bottom);
        } else {
            AGroup.FRectangle.Bottom = (Left ? lY : rY) + 7;
        }
    }

private:
    TVLEGraph& FGraph;
    TWPXGraphicsHelper FHelper;
};

namespace {
void PlaceSourcePins(TVLEPinPointList& ASources, int32_t W) {
    for (TVLEPinProxyPoint* Point : ASources.Items())
        Point->SetRelativePosition({W, Point->GetRelativePosition().Y});
}

// A band: across the box, or in its own column.
void PlaceBand(TRect& ARect, TPoint& ACaption, bool ADual, bool AOnLeft, int32_t W, int32_t L, int32_t R) {
    if (ADual) {
        // The caption's x still holds the text width: 40 in a box of 128 gives 44. A second call
        // without a new layout would take that 44 for a width.
        ACaption.X = (W - ACaption.X) / 2;
        ARect.Left = 0;
        ARect.Right = W;
    } else if (AOnLeft) {
        ARect.Left = 0;
        ARect.Right = L;
    } else {
        // With W 128 and R 50 the band runs from 78 to 128, and its caption starts at 79.
        ARect.Left = W - R;
        ARect.Right = W;
        ACaption.X = ARect.Left + 1;
    }
}

void PlacePinLists(TVLEPinListList& AGroups, int32_t W, int32_t L, int32_t R) {
    for (TVLEPinListProxy* Group : AGroups.Items()) {
        PlaceSourcePins(*Group->FInnerObjects->FSourcePins, W);
        PlaceBand(Group->FRectangle, Group->FTextRelativePosition, Group->IsDualGroup(),
                  Group->IsInputGroup(), W, L, R);
    }
}

// A band of a box that grew by ADelta: the right column's band moves with the right edge, a band
// across the box ends there and keeps its caption centred (ADelta is a multiple of 16).
void WidenBand(TRect& ARect, TPoint& ACaption, bool ADual, bool AOnLeft, int32_t ADelta) {
    if (ADual) {
        // These are shifts of values that PlaceBand has already set. A delta of 32 moves the right
        // edge by 32 and the caption by 16, and bands on the left stay put.
        ARect.Right += ADelta;
        ACaption.X += ADelta / 2;
    } else if (!AOnLeft) {
        ARect.Left += ADelta;
        ARect.Right += ADelta;
        ACaption.X += ADelta;
    }
}

void WidenPinLists(TVLEPinListList& AGroups, int32_t W, int32_t ADelta) {
    for (TVLEPinListProxy* Group : AGroups.Items()) {
        PlaceSourcePins(*Group->FInnerObjects->FSourcePins, W);
        WidenBand(Group->FRectangle, Group->FTextRelativePosition, Group->IsDualGroup(),
                  Group->IsInputGroup(), ADelta);
    }
}

// Nested boxes take their container's width W; what stands on their right edge moves with it, in
// the boxes nested in them too.
void WidenNested(TVLEComponentsList& ABoxes, int32_t W) {
    for (int32_t I = 0; I < ABoxes.GetCount(); ++I) {
        TVLEComponent* Box = ABoxes.GetCompItem(I);
        // Taken before the size is overwritten, because the bands move by the difference: from 48
        // to 112 they move by 64. Repeating the call with the same width gives 0 and moves
        // nothing.
        const int32_t Delta = W - Box->FSize.cx;
        Box->FSize.cx = W;
        Box->FOuterSize.cx = W;
        TVLEInnerObjects& Inner = *Box->FInnerObjects;
        WidenPinLists(*Inner.FPinLists, W, Delta);
        for (TVLEPropertyProxy* Group : Inner.FPropertyList->Items()) {
            PlaceSourcePins(*Group->FInnerObjects->FSourcePins, W);
            WidenBand(Group->FRectangle, Group->FTextRelativePosition, Group->IsDualSide(),
                      Group->IsInputSide(), Delta);
            WidenPinLists(*Group->FInnerObjects->FPinLists, W, Delta);
            WidenNested(*Group->FInnerObjects->FComponentList, W);
        }
        // Nested boxes stand at x 0, so the same width holds at any depth.
        WidenNested(*Inner.FComponentList, W);
        PlaceSourcePins(*Inner.FSourcePins, W);
    }
}
}  // namespace

void TVLEComponent::PopulateIconAndButtons() {
    if (!FIconBitmap && FGraph->FComponentImages != nullptr) {
        // The icon is optional: on failure the bitmap stays empty, Draw leaves it out and the
        // layout goes on.
        try {
            TIcon Icon;
            if (FGraph->FComponentImages->GetSmallComponentIcon(GetClassName(), &Icon))
                FIconBitmap = WPXBitmap::FromIcon(Icon);
        } catch (...) {
        }
    }
    // The x at which the editor buttons begin. One verb gives a Setup button from 3 to 21; several
    // put a drop-down from 3 to 15 and Setup from 15 to 33.
    int32_t O = 3;
    try {
        IPtr<IComponentEditorMenuItems> Verbs =
            FGraph->FUpdater->FDesignerIntf->ComponentEditorGetMenuItems(FComponent);
        const int32_t Count = Verbs ? Verbs->GetCount() : 0;
        TVLEGraph* Graph = FGraph;
        auto Setup = [Graph](TObject* Sender) { Graph->DoSetupClick(Sender); };
        if (Count == 1) {
            New<TVLEButton>(this, "Setup", TPoint{3, 3}, TSize{18, 18},
                            FGraph->FDrawResources.FSetupButtonBitmaps, std::function<void(TObject*)>(Setup));
            O = 21;
        } else if (Count >= 2) {
            New<TVLEButton>(this, "Setup", TPoint{15, 3}, TSize{18, 18},
                            FGraph->FDrawResources.FSetupButtonBitmaps, std::function<void(TObject*)>(Setup));
            New<TVLEButton>(
                this, "DropDown", TPoint{3, 7}, TSize{12, 12}, FGraph->FDrawResources.FDropDownButtonBitmaps,
                std::function<void(TObject*)>([Graph](TObject* Sender) { Graph->DoDropDownClick(Sender); }));
            O = 33;
        }
    } catch (...) {
    }
    if (!FHostedEditors) return;
    const bool OnlyAutoShown =
        FHostedEditors->GetCount() == 1 &&
        dynamic_cast<IHostedComponentEditorAutoShow*>(FHostedEditors->GetItem(0).get()) != nullptr;
    // A single editor that shows itself leaves nothing to choose, so it gets no button.
    if (OnlyAutoShown) return;
    IPtr<IVLERadioGroup> Group = TVLERadioGroup::Create();
    for (int32_t I = 0; I < FHostedEditors->GetCount(); ++I) {
        IPtr<IHostedComponentEditor> Editor = FHostedEditors->GetItem(I);
        auto* Filter = dynamic_cast<IHostedComponentEditorModeFilter*>(Editor.get());
        // Editors without a mode filter get a button in any mode. The mode counts as it is at the
        // first layout, since this method runs once per box.
        if (Filter != nullptr && !Filter->SupportsMode(static_cast<TDesignMode>(FGraph->FMode))) continue;
        const WPXBitmap Image = Editor->GetButtonImage();
        const TVLEButtonBitmaps Bitmaps{MakeNormalButtonBitmap(Image), MakeHighlightedButtonBitmap(Image),
                                        MakePressedButtonBitmap(Image)};
        auto* Button =
            New<TVLEButton>(this, Editor->GetEditorName(), TPoint{O, 3}, TSize{18, 18}, Bitmaps,
                            TVLEButton::TProcedureLambda([this, Editor] { SwitchEditor(Editor); }), Group);
        // Buttons stand side by side: after a lone Setup button, two editors get x 21 and 39.
        O += 18;
        // A preselected editor shows its button pressed from the start.
        if (Editor == FCurrentHostedEditor) Group->Activate(Button);
    }
}

void TVLEComponent::MakeHostedWindowNow() {
    {
        // The inner scope ends the update before the placement is stored below.
        TVLEUpdateGuard Update(*FGraph);
        MakeHostedWindow();
        // A size already held is kept; only an unset width is filled from the window.
        if (FHostedWindow && FHostedSize.cx == 0) FHostedSize = FHostedWindow->GetWindowSize();
    }
    // The window shown is part of the placement: the next undo entry starts from it. While all
    // boxes are measured, from the placement once they all are.
    if (!FHostedWindow) return;
    if (FGraph->FInsideCalculateSize)
        FGraph->FStoreAfterMeasuring = true;
    else
        FGraph->GetStorage();
}

void TVLEComponent::CalculateSize() {
    // A component being destroyed must not be asked for its name or pins, so the box keeps its
    // last size.
    if (FComponent == nullptr || (FComponent->GetComponentState() & csDestroying) != 0) return;
    if (!FIconPopulated) {
        // Set before the call, so that neither an exception nor a nested layout can add the
        // buttons twice.
        FIconPopulated = true;
        PopulateIconAndButtons();
    }
    // Also after a switch: the editor chosen gets its window at the next layout.
    if (FCurrentHostedEditor && !FHostedWindow) MakeHostedWindowNow();
    TVLEComponentLayout Lay(*FGraph);
    // The container's layout depends on this box's size, so it becomes stale as well.
    if (GetIsContained() && FOwnerComponent != nullptr) FOwnerComponent->InvalidateSize();
    int32_t C = Lay.Measure(GetFullCaptopn(), FGraph->FFilterCaptionFont) + 16;
    for (TVLEButton* Button : FInnerObjects->FButtonList->Items())
        C += Button->GetSize().cx;
    // Rows are stacked in list order, so the order must be right before the first one is placed.
    UpdatePinOrder();

    TVLEInnerObjects& Inner = *FInnerObjects;
    bool Left = false, Right = false;
    // Bands across the box come first, because the hosted editor starts below the lowest of them,
    // at M, with the one-sided rows on either side of it.
    for (TVLEPinListProxy* Group : Inner.FPinLists->Items()) {
        if (!Group->FPublished || !Group->IsDualGroup()) continue;
        Lay.TwoSidedPinList(*Group, Left, Right);
        Lay.M = std::max(Lay.M, static_cast<int32_t>(Group->FRectangle.Bottom));
    }
    for (TVLEPropertyProxy* Group : Inner.FPropertyList->Items()) {
        if (!Group->IsDualSide()) continue;
        Lay.TwoSidedHeader(Group->GetName(), Group->FTextRelativePosition);
        Lay.PropertyGroup(*Group);
        Lay.Level();
        Lay.M = std::max(Lay.M, static_cast<int32_t>(Group->FRectangle.Bottom));
    }
    for (TVLEPinListProxy* Group : Inner.FPinLists->Items()) {
        if (!Group->FPublished || Group->IsDualGroup()) continue;
        bool GroupLeft = Group->IsInputGroup(), GroupRight = Group->IsOutputGroup();
        Lay.OneSidedPinList(*Group, GroupLeft, GroupRight, GroupLeft);
    }
    for (TVLEPropertyProxy* Group : Inner.FPropertyList->Items()) {
        if (Group->IsDualSide()) continue;
        Lay.OneSidedHeader(Group->GetName(), Group->IsInputSide(), Group->FTextRelativePosition);
        Lay.PropertyGroup(*Group);
    }
    Lay.PinRow(*Inner.FAllPins, Left, Right);

    // With L 46, R 50 and a caption of 60 plus one 18 wide button, C is 94, and 102 rounds up to
    // 112.
    int32_t W = RoundUp16(std::max({48, Lay.L + Lay.R, Lay.D, C + 8}));
    if (FOwnerProperty != nullptr)
        W = std::max(
            W, static_cast<int32_t>(FOwnerProperty->FRectangle.Right - FOwnerProperty->FRectangle.Left));
    else if (FOwnerComponent != nullptr)
        W = std::max(W, FOwnerComponent->FSize.cx);
    // Stored already here, because the boxes nested directly in this one read it as their minimum
    // width during NestedBoxes.
    FSize.cx = W;
    const int32_t FirstWidth = W;

    Lay.NestedBoxes(*Inner.FComponentList, true);

    TSize A;
    if (FHostedWindow) {
        // The window's own size counts, whatever was held before. Without a window A stays zero
        // and adds nothing.
        FHostedSize = FHostedWindow->GetWindowSize();
        A = {FHostedSize.cx + 5, FHostedSize.cy + 5};
    }
    // Without two-sided groups M is 22, so the editor starts at y 23, five pixels right of the
    // left column.
    FHostedPosition = {Lay.L + 5, Lay.M + 1};

    // Calculated again, as nested boxes may have raised L, R or D and the editor now stands
    // between the columns. With L 46, an editor 100 wide and R 50, 201 becomes 208. FirstWidth
    // keeps the box from ending narrower than its nested boxes assumed.
    W = RoundUp16(std::max({48, Lay.L + A.cx + Lay.R, Lay.D, C + 8, FirstWidth}));
    FSize.cx = W;
    // Half a row and 8 pixels follow the last row: columns at 48 and 32 give 64.
    int32_t H = std::max({Lay.lY, Lay.rY, A.cy + 16}) + Lay.h / 2 + 8;
    H = std::max(H, FHostedPosition.Y + A.cy + 5);
    H = ((H + 1) / 16) * 16;
    // The step above rounds down and can cut into the editor. At y 23, an editor 60 high in a box
    // without rows gives 93, then 80, which is less than 88, so the box becomes 96 high.
    if (H < FHostedPosition.Y + A.cy) H += 16;
    FSize.cy = H;

    // From here on W is final, so outputs can go to the right edge and bands can get their sides
    // and captions.
    PlacePinLists(*Inner.FPinLists, W, Lay.L, Lay.R);
    for (TVLEPropertyProxy* Group : Inner.FPropertyList->Items()) {
        PlaceSourcePins(*Group->FInnerObjects->FSourcePins, W);
        PlaceBand(Group->FRectangle, Group->FTextRelativePosition, Group->IsDualSide(), Group->IsInputSide(),
                  W, Lay.L, Lay.R);
        PlacePinLists(*Group->FInnerObjects->FPinLists, W, Lay.L, Lay.R);
    }
    PlaceSourcePins(*Inner.FSourcePins, W);

    TCanvas* Canvas = FGraph->FSizeRecalculateBitmap->GetCanvas();
    const std::string ClassName = GetClassName();
    // The outside size makes room for the class name below the box and for names wider than it. A
    // height of 64 with text 13 high gives 80.
    FOuterSize.cx = std::max({Canvas->TextWidth(ClassName), Canvas->TextWidth(FComponent->GetName()), W});
    FOuterSize.cy = H + Canvas->TextHeight(ClassName) + 3;

    // Comes last: the nested boxes were laid out before W was final and are now stretched to it.
    for (TVLEPropertyProxy* Group : Inner.FPropertyList->Items())
        WidenNested(*Group->FInnerObjects->FComponentList, W);
    WidenNested(*Inner.FComponentList, W);
}
