#include <string>
#include <vector>

#include "graph/VLEditorGraphButtonBitmaps.h"
#include "graph/VLEditorGraphComponentFixture.h"
#include "platform/pictal/PictalGraphics.h"

// Component boxes on the surface: what they draw, their hit tests, buttons, and the hosted
// editor's window placed, painted and resized.

namespace {
// Records the component editor and menu requests the graph sends to its surfaces.
class TEditorSurface : public TVLERecordingSurface {
public:
    std::vector<std::string> Requests;
    bool ComponentEditor(TVLEComponent* AComponent) override {
        Requests.push_back("Editor(" + AComponent->GetName() + ")");
        return true;
    }
    bool ComponentMenu(TVLEComponent* AComponent, const TPoint& APoint) override {
        Requests.push_back("Menu(" + AComponent->GetName() + " " + std::to_string(APoint.X) + ":" +
                           std::to_string(APoint.Y) + ")");
        return true;
    }
};

std::vector<const TWPXGraphicsCall*> CallsOf(const TWPXRecordingGraphics& AGraphics, TWPXGraphicsOp AOp) {
    std::vector<const TWPXGraphicsCall*> Result;
    for (const TWPXGraphicsCall& Call : AGraphics.GetCalls())
        if (Call.Op == AOp) Result.push_back(&Call);
    return Result;
}
}  // namespace

class TComponentDraw : public TVLEComponentFixture {
protected:
    static constexpr TRect KEverywhere{-10000, -10000, 10000, 10000};
};

TEST_F(TComponentDraw, HitTestsExcludeTheEdges) {
    Designer->Verbs = {"Edit..."};
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->TestCalculateSize();  // 96 x 128 at (64, 64): the button widens the caption to 42 + 16 + 18 + 8

    EXPECT_FALSE(Box->HitTest({64, 100}));
    EXPECT_TRUE(Box->HitTest({65, 100}));
    EXPECT_FALSE(Box->HitTest({160, 100}));
    EXPECT_TRUE(Box->HitTest({159, 100}));
    EXPECT_FALSE(Box->HitTest({100, 192}));
    // The element under a point is the side of a group; elsewhere in the box none.
    TVLEHitTestObject* Hit = nullptr;
    EXPECT_TRUE(Box->HitTestElement({64 + 60, 64 + 30}, Hit));
    EXPECT_EQ(Hit, Box->FInnerObjects->FPinLists->GetItem(0)->FRightSide.get());
    EXPECT_TRUE(Box->HitTestElement({64 + 10, 64 + 10}, Hit));
    EXPECT_EQ(Hit, nullptr);
    // The Setup button: 18 x 18 at 3 from the right edge, 3 from the top: (139, 67).
    TVLEButton* Setup = Box->FInnerObjects->FButtonList->GetItem(0);
    EXPECT_EQ(Setup->GetAbsolutePosition(), (TPoint{139, 67}));
    EXPECT_FALSE(Setup->HitTest({139, 70}));
    EXPECT_TRUE(Setup->HitTest({140, 70}));
    EXPECT_FALSE(Setup->HitTest({157, 70}));
    Graph->FMode = 2;
    EXPECT_FALSE(Setup->HitTest({145, 70}));
}

TEST_F(TComponentDraw, TheBoxDrawsBodyCaptionButtonsAndContents) {
    Designer->Verbs = {"Edit..."};
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    TWPXRecordingGraphics Graphics;
    Box->Draw(Graphics, true, KEverywhere, {}, true);
    const auto Bodies = CallsOf(Graphics, TWPXGraphicsOp::RoundRectangle);
    ASSERT_EQ(Bodies.size(), 1u);
    EXPECT_EQ(Bodies[0]->Args, (std::vector<float>{0, 0, 96, 128, 5, 5}));
    EXPECT_EQ(Bodies[0]->Transform.DX, 64);
    const auto Texts = CallsOf(Graphics, TWPXGraphicsOp::DrawString);
    std::vector<std::string> Strings;
    for (const TWPXGraphicsCall* Call : Texts)
        Strings.push_back(Call->Text);
    // The caption, then the groups' captions and every pin's name.
    ASSERT_FALSE(Strings.empty());
    EXPECT_EQ(Strings[0], "Panel1");
    EXPECT_EQ(Texts[0]->Args, (std::vector<float>{22, 5}));
    EXPECT_NE(std::find(Strings.begin(), Strings.end(), "States"), Strings.end());
    EXPECT_NE(std::find(Strings.begin(), Strings.end(), "Outputs"), Strings.end());
    // One button image; none in run mode.
    EXPECT_EQ(CallsOf(Graphics, TWPXGraphicsOp::DrawImage).size(), 1u);
    Graph->FMode = 2;
    Graphics.ClearCalls();
    Box->Draw(Graphics, true, KEverywhere, {}, true);
    EXPECT_TRUE(CallsOf(Graphics, TWPXGraphicsOp::DrawImage).empty());
    // Outside the drawn rectangle (with 10 pixels around the box) nothing is drawn.
    Graphics.ClearCalls();
    Box->Draw(Graphics, true, {0, 0, 54, 54}, {}, true);
    EXPECT_TRUE(Graphics.GetCalls().empty());
    Box->Draw(Graphics, true, {0, 0, 55, 55}, {}, true);
    EXPECT_FALSE(Graphics.GetCalls().empty());
}

TEST_F(TComponentDraw, ABoxInAPropertyGroupIsDrawnAsWideAsTheGroup) {
    TVLTestFilter* Filter = NewFilter("Filter1");
    TVLEComponent* FilterBox = Show(Filter);
    FilterBox->TestCalculateSize();
    TVLTestChild* Child = NewChild("Child1", Filter);
    SetOwnedComponent(Child, &Filter->Sub, 0);
    TVLEComponent* ChildBox = Make<TVLEComponent>(Child);
    FilterBox->TestCalculateSize();
    const TRect Band = ChildBox->FOwnerProperty->FRectangle;
    ASSERT_GT(Band.Right - Band.Left, 0);
    TWPXRecordingGraphics Graphics;
    ChildBox->Draw(Graphics, true, KEverywhere, {}, true);
    const auto Bodies = CallsOf(Graphics, TWPXGraphicsOp::RoundRectangle);
    ASSERT_EQ(Bodies.size(), 1u);
    EXPECT_EQ(Bodies[0]->Args[2], static_cast<float>(Band.Right - Band.Left));
}

TEST_F(TComponentDraw, SetupAndDropDownAskEveryLinkedSurface) {
    Designer->Verbs = {"Edit...", "Reset"};
    TEditorSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->TestCalculateSize();
    Graph->SetZoom(2.0f);
    Box->FInnerObjects->FButtonList->GetItem(0)->Click();
    // The box is 96 wide (caption 42 + 16 + 30 + 8). DropDown 12 x 12 at 3 from the right, 7 from
    // the top: (64 + 96 - 15, 71), zoomed, then its own height below.
    Box->FInnerObjects->FButtonList->GetItem(1)->Click();
    EXPECT_EQ(Surface.Requests, (std::vector<std::string>{"Editor(Panel1)", "Menu(Panel1 290:154)"}));
    Surface.UnlinkNow();
}

TEST_F(TComponentDraw, TheHostedWindowIsPlacedPaintedAndResized) {
    Offer({.Name = "Trace", .AutoShow = true, .WindowSize = {96, 48}, .MinWindowSize = {40, 20}});
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->TestCalculateSize();
    auto* Window = dynamic_cast<TInplaceHostedWindow*>(Box->FHostedWindow.get());
    ASSERT_NE(Window, nullptr);
    // Hosted at (35, 72) in the box at (64, 64); zoomed on the surface.
    Graph->SetZoom(2.0f);
    Box->RefreshSize(vledsOver);
    EXPECT_EQ(Window->GetBounds(), (TWPXRect{198, 272, 192, 96}));
    EXPECT_EQ(Box->GetHostedRect(), (TWPXRect{35, 72, 96, 48}));
    Box->SetPosition({96, 64});
    EXPECT_EQ(Window->GetPosition(), (TPoint{262, 272}));
    Box->SetPosition({64, 64});
    // Not shown on the surface by itself: the box paints it.
    TWPXRecordingGraphics Graphics;
    Box->Draw(Graphics, true, KEverywhere, {}, true);
    bool Painted = false;
    for (const TWPXGraphicsCall& Call : Graphics.GetCalls())
        Painted = Painted || (Call.Args.size() >= 4 && Call.Args[0] == 35 && Call.Args[1] == 72 &&
                              Call.Args[2] == 96 && Call.Args[3] == 48);
    EXPECT_TRUE(Painted);

    // Surface points: the strips along the bottom and right edges (graph pixels around
    // (64 + 35 + 96, 64 + 72 + 48) = (195, 184)), zoom 2.
    struct TCase {
        TPoint Surface;
        TVLEHitInfo Info;
        int32_t Cursor;
    };
    const TCase Cases[] = {
        {{2 * 150, 2 * 183}, TVLEHitInfo::VSize, -7},
        {{2 * 150, 2 * 186}, TVLEHitInfo::None, 0},
        {{2 * 194, 2 * 150}, TVLEHitInfo::HSize, -9},
        {{2 * 150, 2 * 150}, TVLEHitInfo::None, 0},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(Box->GetHitTestInfo(Case.Surface), Case.Info) << Case.Surface.X << "," << Case.Surface.Y;
        EXPECT_EQ(Box->SetCursor(Case.Surface), Case.Cursor);
    }
    // The grip's bounds count first, also while it is hidden.
    Graph->FResizePoint->MoveTo(2 * 150, 2 * 183);
    EXPECT_EQ(Box->GetHitTestInfo({2 * 150, 2 * 183}), TVLEHitInfo::Size);
    EXPECT_EQ(Box->SetCursor({2 * 150, 2 * 183}), -8);

    // A drag below the minimum stops at it; one that changes nothing records nothing.
    Graph->ClearUndoRedo();
    Graph->GetStorage();
    Box->Resize({-100, -100});
    EXPECT_EQ(Window->GetWindowSize(), (TSize{40, 20}));
    EXPECT_TRUE(Graph->HasUndo());
    EXPECT_TRUE(Graph->IsModified());
    EXPECT_EQ(Box->FHostedSize, (TSize{40, 20}));
    Graph->ClearUndoRedo();
    Box->Resize({-5, 0});
    EXPECT_FALSE(Graph->HasUndo());
    Box->Resize({30, 10});
    EXPECT_EQ(Window->GetWindowSize(), (TSize{70, 30}));
    EXPECT_TRUE(Graph->HasUndo());
}

TEST_F(TComponentDraw, ButtonStateImagesFrameTheSource) {
    WPXBitmap Source(16, 16);
    Source.SetPixel(5, 5, 0xFF112233);
    Source.SetPixel(6, 5, 0x80112233);  // alpha 128: over the pressed shadow's 100, not the glow's 250
    const WPXBitmap Normal = MakeNormalButtonBitmap(Source);
    ASSERT_EQ(Normal.GetWidth(), 18);
    EXPECT_EQ(Normal.GetPixel(6, 6), 0xFF112233u);
    EXPECT_EQ(Normal.GetPixel(5, 5), 0u);
    const WPXBitmap Glow = MakeHighlightedButtonBitmap(Source);
    EXPECT_EQ(Glow.GetPixel(5, 5), 0xFFFFFF00u);
    EXPECT_EQ(Glow.GetPixel(7, 5), 0xFFFFFF00u);
    EXPECT_EQ(Glow.GetPixel(8, 6), 0u);  // the half-transparent pixel casts no glow
    EXPECT_EQ(Glow.GetPixel(6, 6), 0xFF112233u);
    const WPXBitmap Pressed = MakePressedButtonBitmap(Source);
    EXPECT_EQ(Pressed.GetPixel(5, 5), 0xFF808080u);  // shadow up and left
    EXPECT_EQ(Pressed.GetPixel(8, 7), 0xFFFFFFFFu);  // light down and right
    EXPECT_EQ(MakeAlphaSilhouette(Source, 100, 0xFF000000).GetPixel(6, 5), 0xFF000000u);
    EXPECT_EQ(MakeAlphaSilhouette(Source, 128, 0xFF000000).GetPixel(6, 5), 0u);
}
