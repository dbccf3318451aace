#include <string>
#include <utility>
#include <vector>

#include "graph/VLEditorGraphButtonBitmaps.h"
#include "graph/VLEditorGraphComponentFixture.h"

// The caption buttons of component boxes: what their clicks ask of the surfaces, and their
// state images.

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

// Runs the box's verb as a component editor may: the verb frees the component, and with it its
// box and the box's buttons.
class TDeletingSurface : public TEditorSurface {
public:
    TComponent* Doomed = nullptr;
    bool ComponentEditor(TVLEComponent* AComponent) override {
        TEditorSurface::ComponentEditor(AComponent);
        FreeDoomed();
        return true;
    }
    bool ComponentMenu(TVLEComponent* AComponent, const TPoint& APoint) override {
        TEditorSurface::ComponentMenu(AComponent, APoint);
        FreeDoomed();
        return true;
    }

private:
    void FreeDoomed() { Free(std::exchange(Doomed, nullptr)); }
};

}  // namespace

class TBoxButtons : public TVLEComponentFixture {};

TEST_F(TBoxButtons, AClickWhoseActionFreesTheComponentOutlivesItsButtonAndBox) {
    Designer->Verbs = {"Edit...", "Delete"};
    // The primary surface runs the verbs; a second one (a preview) is linked after it.
    TDeletingSurface Primary;
    Primary.LinkTo(Graph.get(), true);
    TEditorSurface Preview;
    Preview.LinkTo(Graph.get(), false);
    // With two verbs the box has Setup (0), then DropDown (1).
    for (int32_t Index : {0, 1}) {
        SCOPED_TRACE(Index);
        Primary.Requests.clear();
        Preview.Requests.clear();
        TVLTestPanel* Panel = NewPanel("Panel1");
        TVLEComponent* Box = Show(Panel);
        Box->SetCalcPosition({64, 64});
        Box->TestCalculateSize();
        TVLEButton* Pressed = Box->FInnerObjects->FButtonList->GetItem(Index);
        Primary.Doomed = Panel;
        // Pressed with the mouse, as the drawing form passes it on.
        const TPoint At = Pressed->GetAbsolutePosition();
        Graph->MouseDown(At.X + 4, At.Y + 4, false, true);
        EXPECT_EQ(Primary.Doomed, nullptr);
        EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), 0);
        EXPECT_EQ(Graph->FButtonList->GetCount(), 0);
        // The box went before the second surface was asked: it is not asked about a freed box.
        EXPECT_EQ(Primary.Requests.size(), 1u);
        EXPECT_TRUE(Preview.Requests.empty());
        Graph->MouseUp(At.X + 4, At.Y + 4, false);
    }
    Preview.UnlinkNow();
    Primary.UnlinkNow();
}

TEST_F(TBoxButtons, SetupAndDropDownAskEveryLinkedSurface) {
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

TEST_F(TBoxButtons, ButtonStateImagesFrameTheSource) {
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
