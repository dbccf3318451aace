// The example palette's design package in the stand-in IDE with the editor's package loaded, used
// through the editor tab's drawing form: palette icons on the boxes, component-editor verbs in
// the context menu and on the caption buttons, the hosted editor a verb opens, and the pin
// property editor behind "Edit connections...".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include "editor/VLEditorDesignerFormUnit.h"
#include "editor/VLEditorExpertUnit.h"
#include "editor/VLSubViewFrameUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphButtons.h"
#include "graph/VLEditorGraphComponent.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/components/dsn/VLExamplesDsn.h"
#include "platform/components/dsn/VLHostedEditorWindow.h"
#include "platform/components/dsn/VLPinPropertyEditor.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeModules.h"
#include "platform/pictal/PictalQt.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Menus.h"
#include "support/ControlsTestSupport.h"
#include "support/TempFolder.h"

using testing::ElementsAre;

namespace {

// Six components and a single connection, from Sine to Scope. Tests count on that one link:
// deleting Scope must leave none, and swapping its source must leave one. No positions are given
// here, so the fixture places the boxes itself.
constexpr const char* Unit1 = R"({"class": "TCustomForm", "name": "Unit1", "components": [
        {"class": "TVLSineGenerator", "name": "Sine"},
        {"class": "TVLLowPassFilter", "name": "LowPass"},
        {"class": "TVLScope", "name": "Scope"},
        {"class": "TVLSplitter", "name": "Splitter"},
        {"class": "TVLMerger", "name": "Merger"},
        {"class": "TVLEqualizer", "name": "Eq"}],
      "connections": [{"from": "Sine:Output", "to": "Scope:Input"}]})";

// Opens the module above in the editor tab and drives the drawing form with synthetic mouse
// events. Menus and the pin dialog are answered by presenters in the test, so nothing waits for a
// user. Tests then compare the component, its box in the graph and the module's modified flag.
class ExamplePalette : public testing::Test {
protected:
    // The order matters: both packages are installed before the module is opened, the tab is shown
    // before its frame is asked for, and the graph is fetched once the module has its editor tab.
    ExamplePalette() {
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        VLInstallExamplesPackage(*Host);
        Host->LoadPackage(VelterEditorDsnD18());
        TTempFolder::Put(Folder.PathOf("Unit1.vmod"), Unit1);
        Module = Host->OpenModule(Folder.PathOf("Unit1.vmod"));
        Host->GetEditorWindow().ShowTab(Module.get(), "Velter");
        auto* Frame =
            dynamic_cast<TVLSubViewFrame*>(Host->GetEditorWindow().GetFrame(Module.get(), "Velter"));
        // 800 by 600 leaves room for all the positions below, the farthest box corner being at
        // (256, 288), so the mouse events land inside the form.
        Frame->SetBounds(0, 0, 800, 600);
        Form = Frame->GetToolsForm()->DrawForm;
        Graph = VelterEditorDataModule()->GetGdaphByModule(Module.get()).Graph;
        // From here on popup menus go to the scripted presenter, which logs their captions and
        // picks the entry named by Choose. The previous presenter is kept for the destructor to
        // put back, since the setting outlives the fixture.
        Previous = SetMenuPresenter(Menus);
        Sine = Component<TVLSineGenerator>("Sine");
        Scope = Component<TVLScope>("Scope");
        Splitter = Component<TVLSplitter>("Splitter");
        Merger = Component<TVLMerger>("Merger");
        // Two columns at x 32 and 256 and three rows at y 32, 160 and 288 keep the boxes apart, so
        // that a click aimed at one box does not hit another.
        Place(Sine, {32, 32});
        Place(Component<TComponent>("LowPass"), {32, 288});
        Place(Scope, {256, 32});
        Place(Splitter, {32, 160});
        Place(Merger, {256, 160});
        Place(Component<TComponent>("Eq"), {256, 288});
        // The boxes have just been moved and measured one by one, so the drawing rectangle is
        // worked out after the last of them.
        Graph->DoCalculateDrawingRect();
    }
    // Tests install pin presenters whose lambdas capture their own locals by reference. Those
    // locals are gone by now, so the presenter is cleared before the module closes. The module is
    // closed while Host still exists.
    ~ExamplePalette() override {
        SetMenuPresenter(Previous);
        SetPinConnectionsPresenter({});
        Host->CloseModule(Module.get());
    }
    // Gives null when the name is not found and also when the component is not a T, because
    // dynamic_cast passes null through. The delete test uses that null as its proof of removal.
    template <class T>
    T* Component(const char* AName) {
        return dynamic_cast<T*>(Module->GetRoot()->FindComponent(AName));
    }
    // Looks a box up by the address of its component. AComponent is compared but not dereferenced,
    // so a test may still ask for a component that has been deleted from the module; the answer is
    // then null.
    TVLEComponent* BoxOf(TComponent* AComponent) {
        for (int32_t I = 0; I < Graph->FProxiesList->GetCountComponents(); ++I)
            if (Graph->FProxiesList->GetComponent(I)->GetComponent() == AComponent)
                return Graph->FProxiesList->GetComponent(I);
        return nullptr;
    }
    // Returns void because the ASSERT macros need it, and a constructor cannot hold them itself. A
    // missing box is reported and ends this call alone; the constructor goes on with the next one.
    void Place(TComponent* AComponent, TPoint AAt) {
        TVLEComponent* Box = BoxOf(AComponent);
        ASSERT_NE(Box, nullptr) << AComponent->GetName();
        // The box gets its size after the move; PinAt and Click later read absolute positions from
        // the graph.
        Box->SetPosition(AAt);
        Box->TestCalculateSize();
    }
    // The graph's absolute coordinates are used as mouse positions on the form without conversion.
    // That holds while the diagram is neither zoomed nor scrolled, and the tests here do neither.
    TPoint PinAt(TVLObject* APin) {
        TVLEPinProxyPoint* Point = Graph->GetPinPointFromObject(APin);
        return {Point->GetAbsoluteX(), Point->GetAbsoluteY()};
    }
    // Null means that the box has no button of that name, which is an expected answer for a
    // component with a single verb.
    TVLEButton* Button(TComponent* AComponent, const std::string& AName) {
        for (TVLEButton* B : BoxOf(AComponent)->FInnerObjects->FButtonList->Items())
            if (B->GetName() == AName) return B;
        return nullptr;
    }
    // The menu is opened, answered and logged before this returns, so a choice has to be made with
    // Menus->Choose beforehand and the log can be read straight afterwards.
    void RightClick(TPoint AAt) {
        SendMouse(Form, QEvent::MouseButtonPress, QPoint(AAt.X, AAt.Y), Qt::RightButton);
        SendMouse(Form, QEvent::MouseButtonRelease, QPoint(AAt.X, AAt.Y), Qt::RightButton);
    }
    // Aims at the middle of the button. The move comes first, as with a real pointer, so the form
    // knows what lies under the mouse when the press arrives.
    void Click(TVLEButton* AButton) {
        const TPoint At = AButton->GetAbsolutePosition();
        const QPoint P(At.X + AButton->GetSize().cx / 2, At.Y + AButton->GetSize().cy / 2);
        SendMouse(Form, QEvent::MouseMove, P);
        SendMouse(Form, QEvent::MouseButtonPress, P);
        SendMouse(Form, QEvent::MouseButtonRelease, P);
    }
    // A point on the caption clear of the icon, which covers 3 to 18 pixels from the left edge.
    // For Sine at (32, 32) this gives (62, 40).
    TPoint CaptionOf(TComponent* AComponent) {
        const TPoint At = BoxOf(AComponent)->GetPosition();
        return {At.X + 30, At.Y + 8};
    }

    // Members are destroyed in reverse order: the module reference goes before the host, and the
    // host before the folder that holds its configuration and the module file.
    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
    IPtr<ide::TIDEModule> Module;
    TVLDrawForm* Form = nullptr;
    TVLEGraph* Graph = nullptr;
    std::shared_ptr<TScriptedMenuPresenter> Menus = std::make_shared<TScriptedMenuPresenter>();
    std::shared_ptr<TMenuPresenter> Previous;
    TVLSineGenerator* Sine = nullptr;
    TVLScope* Scope = nullptr;
    TVLSplitter* Splitter = nullptr;
    TVLMerger* Merger = nullptr;
};

}  // namespace

TEST_F(ExamplePalette, EveryBoxShowsItsComponentsPaletteIcon) {
    ASSERT_NE(Graph, nullptr);
    // A paint that settles pending changes shows nothing new: the picture once it stays the same.
    QImage Shown = Form->GetWidget()->grab().toImage();
    // Up to five more paints are taken, stopping at the first that equals the one before. If the
    // picture never settles, the last one is compared.
    for (int Paint = 0; Paint < 5; ++Paint) {
        QImage Next = Form->GetWidget()->grab().toImage();
        if (Next == Shown) break;
        Shown = std::move(Next);
    }
    for (TComponent* C : {static_cast<TComponent*>(Sine), static_cast<TComponent*>(Scope),
                          static_cast<TComponent*>(Splitter), static_cast<TComponent*>(Merger)}) {
        SCOPED_TRACE(C->GetName());
        // The resource is named after the class in upper case with 16 appended, so a class name of
        // TVLScope leads to :/components/TVLSCOPE16.png. A missing resource gives a null image,
        // caught by the next check.
        const QImage Icon(
            QString(":/components/%1.png").arg(QString::fromStdString(UpperCase(C->ClassName()) + "16")));
        ASSERT_FALSE(Icon.isNull());
        const WPXBitmap& Bitmap = BoxOf(C)->GetComponentBitmap();
        ASSERT_EQ(Bitmap.GetWidth(), 16);
        // Painted at (3, 3) in the box: every opaque pixel of the palette bitmap below the caption's
        // gloss (which ends 11 pixels down the box) is on the screen.
        const TPoint At = BoxOf(C)->GetPosition();
        int Opaque = 0, Same = 0;
        // Rows start at 8 because 3 + 8 = 11 is the first row below the gloss. For the box at (32,
        // 32), icon pixel (0, 8) is looked for at (35, 43).
        for (int Y = 8; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X) {
                const QColor Expected = Icon.pixelColor(X, Y);
                // A translucent pixel is mixed with the box's own colour on the screen, so it
                // cannot be compared with the icon's colour.
                if (Expected.alpha() < 255) continue;
                ++Opaque;
                const QColor Actual = Shown.pixelColor(At.X + 3 + X, At.Y + 3 + Y);
                // The comparison adds 1 when all three channels lie within 8 of the icon's colour,
                // which allows for small rounding in painting.
                Same += std::abs(Actual.red() - Expected.red()) <= 8 &&
                        std::abs(Actual.green() - Expected.green()) <= 8 &&
                        std::abs(Actual.blue() - Expected.blue()) <= 8;
            }
        // Of the 128 pixels looked at, more than 50 must be opaque; otherwise an almost empty icon
        // would pass the next check without proving anything.
        EXPECT_GT(Opaque, 50);
        EXPECT_EQ(Same, Opaque);
    }
}

TEST_F(ExamplePalette, TheContextMenuListsAComponentsVerbsAndDeleteRemovesItsBox) {
    RightClick(CaptionOf(Scope));
    ASSERT_EQ(Menus->GetLog().size(), 1u);
    const std::vector<std::string> Visible = Menus->GetLog().back().VisibleCaptions();
    ASSERT_GE(Visible.size(), 3u);
    // The component's verb comes first, then Delete, then a separator. What follows the separator
    // is left open, so new general entries do not break this test.
    EXPECT_THAT(std::vector<std::string>(Visible.begin(), Visible.begin() + 3),
                ElementsAre("Show Trace Editor...", "Delete", "-"));
    // A component without an editor offers none.
    RightClick(CaptionOf(Sine));
    // The separator is already the first visible entry, so neither a verb nor Delete stands before
    // it.
    EXPECT_EQ(Menus->GetLog().back().VisibleCaptions().front(), "-");

    // The choice is made before the right-click because the menu is answered while it opens.
    Menus->Choose("Delete");
    RightClick(CaptionOf(Scope));
    EXPECT_EQ(Component<TVLScope>("Scope"), nullptr);
    // Scope still holds the old address here. It serves as a search key and must not be
    // dereferenced any more.
    EXPECT_EQ(BoxOf(Scope), nullptr);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);  // its link from the generator went with it
    EXPECT_TRUE(Module->GetModified());
    // The diagram goes on: the generator's menu still opens.
    RightClick(CaptionOf(Sine));
    // Four menus in all: a look at Scope, a look at Sine, the one that deleted Scope, and this
    // one.
    EXPECT_EQ(Menus->GetLog().size(), 4u);
}

TEST_F(ExamplePalette, CaptionButtonsRunTheDefaultVerbOrOfferTheVerbs) {
    // One verb: only the setup button, which runs it.
    ASSERT_NE(Button(Merger, "Setup"), nullptr);
    // With a single verb there is nothing to choose from, so the box has no drop-down button.
    EXPECT_EQ(Button(Merger, "DropDown"), nullptr);
    Click(Button(Merger, "Setup"));
    EXPECT_EQ(Merger->GetInputCount(), 3);
    // Index 2 is the third input. The component having it is not enough: the graph must have made
    // a pin point for it too.
    EXPECT_NE(Graph->GetPinPointFromObject(Merger->Inputs.GetPinAt(2)), nullptr);

    // Two verbs: the drop-down button lists them; one that does nothing stays harmless.
    ASSERT_NE(Button(Splitter, "DropDown"), nullptr);
    Menus->Choose("Add Channel");
    Click(Button(Splitter, "DropDown"));
    // Calling back() on an empty log would be undefined, so the test stops here if the button
    // opened no menu.
    ASSERT_FALSE(Menus->GetLog().empty());
    EXPECT_THAT(Menus->GetLog().back().VisibleCaptions(), ElementsAre("Add Channel", "Remove Channel"));
    EXPECT_EQ(Splitter->GetChannelCount(), 3);
    EXPECT_NE(Graph->GetPinPointFromObject(Splitter->Outputs.GetPinAt(2)), nullptr);
    // Starting from three channels, the first two rounds leave two and then one. The third finds a
    // single channel and must keep it, hence the expected 1.
    for (int I = 0; I < 3; ++I) {
        Menus->Choose("Remove Channel");
        Click(Button(Splitter, "DropDown"));
    }
    EXPECT_EQ(Splitter->GetChannelCount(), 1);
    EXPECT_TRUE(Module->GetModified());
}

TEST_F(ExamplePalette, AVerbOpensTheScopesTraceEditorInAWindowOfItsOwn) {
    Menus->Choose("Show Trace Editor...");
    RightClick(CaptionOf(Scope));
    const std::vector<TVLHostedEditorWindow*> Windows = VLHostedEditorWindows();
    ASSERT_EQ(Windows.size(), 1u);
    TVLHostedEditorWindow* Window = Windows[0];
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->windowTitle().toStdString(), "Scope - Trace");
    // The size fixes the two points sampled below: (0, 0) is the frame's corner and (80, 40) the
    // middle of the panel.
    EXPECT_EQ(Window->size(), QSize(160, 80));
    // It shows what the editor paints: its panel, framed.
    const QImage Shown = Window->grab().toImage();
    EXPECT_EQ(Shown.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(Shown.pixelColor(80, 40), QColor(Qt::white));
    // The box in the diagram keeps its own state: no editor chosen there.
    EXPECT_EQ(BoxOf(Scope)->FCurrentHostedEditor, nullptr);
    Window->close();
    Application->ProcessMessages();
    // Processing pending events by hand does not deliver Qt's deferred deletions, so they are sent
    // explicitly. Without this the closed window could still be in the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(VLHostedEditorWindows().empty());
}

TEST_F(ExamplePalette, EditConnectionsListsThePinsConnectionsAndEditsThem) {
    std::vector<std::string> Connected, Candidates;
    // Runs while the menu entry is being handled. Both lists are copied as labels before anything
    // is changed, so the checks below see the state the user would be offered.
    SetPinConnectionsPresenter([&](TVLPinConnections& AConnections) {
        for (TVLBasicPin* P : AConnections.GetConnected())
            Connected.push_back(TVLPinConnections::Label(P));
        for (TVLBasicPin* P : AConnections.GetCandidates())
            Candidates.push_back(TVLPinConnections::Label(P));
        // The old source is removed first, then LowPass.Output is looked up among the candidates
        // asked for afresh. The input thus ends with one source instead of two.
        AConnections.Disconnect(AConnections.GetConnected().at(0));
        for (TVLBasicPin* P : AConnections.GetCandidates())
            if (TVLPinConnections::Label(P) == "LowPass.Output") AConnections.Connect(P);
    });
    Menus->Choose("EditConnectionsItem");
    RightClick(PinAt(&Scope->Input));
    EXPECT_THAT(Connected, ElementsAre("Sine.Output"));
    // Sources of its module, the converter's stream type included; not its own box's pins.
    EXPECT_THAT(Candidates, testing::Contains("LowPass.Output"));
    // Sine.Output is connected already, so it is no candidate, and LowPass.Input is an input,
    // which cannot feed another input.
    EXPECT_THAT(Candidates, testing::Not(testing::Contains("Sine.Output")));
    EXPECT_THAT(Candidates, testing::Not(testing::Contains("LowPass.Input")));
    auto* LowPass = Component<TVLLowPassFilter>("LowPass");
    EXPECT_FALSE(Sine->Output.IsConnectedToPin(&Scope->Input));
    EXPECT_TRUE(LowPass->Output.IsConnectedToPin(&Scope->Input));
    // The diagram follows: one link, from the filter's output.
    ASSERT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_TRUE(Module->GetModified());
}

// Reset belongs to the equalizer's Control object and not to the equalizer itself, so its pin must
// be found one level deeper than Scope's.
TEST_F(ExamplePalette, ADoubleClickOnAPinEditsThatPinsConnectionsAlsoInANestedObject) {
    std::vector<TVLBasicPin*> Edited;
    SetPinConnectionsPresenter(
        [&](TVLPinConnections& AConnections) { Edited.push_back(AConnections.GetPin()); });
    auto* Eq = Component<TVLEqualizer>("Eq");
    for (TVLBasicPin* Pin :
         {static_cast<TVLBasicPin*>(&Scope->Input), static_cast<TVLBasicPin*>(&Eq->Control.Reset)}) {
        const TPoint At = PinAt(Pin);
        const QPoint P(At.X, At.Y);
        // The sequence Qt delivers for a real double click: the second press arrives as a
        // double-click event, and each press has its release.
        SendMouse(Form, QEvent::MouseButtonPress, P);
        SendMouse(Form, QEvent::MouseButtonRelease, P);
        SendMouse(Form, QEvent::MouseButtonDblClick, P);
        SendMouse(Form, QEvent::MouseButtonRelease, P);
    }
    // One entry for each pin, in the order clicked: the plain click that precedes the double click
    // must not open the editor as well.
    EXPECT_THAT(Edited, ElementsAre(&Scope->Input, &Eq->Control.Reset));
}

// The dialog is built directly and worked through its widgets without being shown, so neither a
// menu nor a presenter takes part.
TEST_F(ExamplePalette, TheConnectionsDialogDisconnectsTheChosenPinAndConnectsTheChosenCandidate) {
    TVLPinConnections Connections(&Scope->Input, Module->GetDesigner());
    TVLPinConnectionsDialog Dialog(Connections, nullptr);
    EXPECT_EQ(Dialog.windowTitle().toStdString(), "Connections of Scope.Input");
    ASSERT_EQ(Dialog.ConnectedList->count(), 1);
    EXPECT_EQ(Dialog.ConnectedList->item(0)->text().toStdString(), "Sine.Output");
    // Nothing is selected when the dialog opens, so there is nothing to disconnect until a row is
    // chosen.
    EXPECT_FALSE(Dialog.DisconnectButton->isEnabled());
    Dialog.ConnectedList->setCurrentRow(0);
    Dialog.DisconnectButton->click();
    EXPECT_FALSE(Sine->Output.IsConnectedToPin(&Scope->Input));
    EXPECT_EQ(Dialog.ConnectedList->count(), 0);

    // Once disconnected, the output must be back among the candidates. findText gives -1 for a
    // missing text, which would otherwise be passed on as the index.
    const int Index = Dialog.CandidatesBox->findText("Sine.Output");
    ASSERT_GE(Index, 0);
    Dialog.CandidatesBox->setCurrentIndex(Index);
    Dialog.ConnectButton->click();
    EXPECT_TRUE(Sine->Output.IsConnectedToPin(&Scope->Input));
    ASSERT_EQ(Dialog.ConnectedList->count(), 1);
    // A connected source leaves the candidates again, so it cannot be connected twice.
    EXPECT_EQ(Dialog.CandidatesBox->findText("Sine.Output"), -1);
}
