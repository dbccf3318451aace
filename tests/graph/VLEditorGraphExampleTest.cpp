// The bundled example module opened through a designer: the diagram the graph builds from it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graph/VLEditorGraphFixture.h"
#include "graph/VLEditorGraphInStep.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/ModuleFile.h"

namespace {

class TExampleModule : public ::testing::Test {
protected:
    void SetUp() override {
        VLRegisterExampleComponents();
        Filters = LoadModuleFile(VELTER_EXAMPLES_DIR "/Filters.vmod");
        Graph = MakeGraph(Filters.get());
    }
    void TearDown() override {
        Graph.reset();
        Filters.reset();
    }

    std::unique_ptr<TVLEGraph> MakeGraph(TComponent* ARoot) {
        return std::make_unique<TVLEGraph>("/work/" + ARoot->GetName() + ".pas",
                                           IPtr<IVLEDesignerInterface>(TVLERecordingDesigner::Create(ARoot)),
                                           &Images);
    }
    TComponent* Find(const std::string& AName) { return Filters->FindComponent(AName); }
    TVLEComponent* BoxOf(TComponent* AComponent) {
        return Graph->FProxiesList->GetComponentProxy(AComponent, false);
    }
    TVLEPinProxyPoint* Point(const std::string& AComponent, const std::string& APin) {
        TVLEComponent* Box = BoxOf(Find(AComponent));
        if (Box == nullptr) return nullptr;
        // Laid out: its points are placed in their groups.
        Box->TestCalculateSize();
        return Box->GetAllPins()->GetPinByName(APin);
    }

    TBLEBasicComponentImages Images;
    TModuleRoot Filters;
    std::unique_ptr<TVLEGraph> Graph;
};

TEST_F(TExampleModule, OpeningItGivesABoxPerComponentAndALinkPerConnection) {
    EXPECT_EQ(DiagramDifferences(*Graph), "");
    // Every component with pins has its box; the hub shows as its dispatcher; the synthesizer's
    // modulator sits inside the synthesizer's box.
    int32_t WithPins = 0;
    for (int32_t I = 0; I < Filters->GetComponentCount(); ++I) {
        TComponent* Component = Filters->GetComponent(I);
        if (Component->GetName() == "Hub") continue;
        ++WithPins;
        TVLEComponent* Box = BoxOf(Component);
        ASSERT_NE(Box, nullptr) << Component->GetName();
        EXPECT_FALSE(Box->GetIsContained()) << Component->GetName();
    }
    TComponent* Modulator = Find("Synth")->FindComponent("Modulator");
    ASSERT_NE(BoxOf(Modulator), nullptr);
    EXPECT_TRUE(BoxOf(Modulator)->GetIsContained());
    EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), WithPins + 1);
    ASSERT_EQ(Graph->FProxiesList->GetCountDispatchers(), 1);
    EXPECT_EQ(Graph->FProxiesList->GetDispatcher(0)->GetName(), "Running");
    EXPECT_EQ(Graph->FProxiesList->GetCountLabels(), 0);
    // Fourteen stored connections, the one through the converter among them.
    EXPECT_EQ(Graph->FLinksList->GetCount(), 14);
    EXPECT_NE(Graph->FLinksList->GetLink(Point("Splitter", "Outputs.Pin2"), Point("Spectrum", "Input")),
              nullptr);
    EXPECT_NE(Graph->FLinksList->GetLink(Point("Gate", "Enabled"),
                                         Graph->FProxiesList->GetDispatcher(0)->GetDispatcherPin()),
              nullptr);
    // Pin lists and nested properties are grouped.
    for (const char* List : {"Outputs.Pin0", "Outputs.Pin1", "Outputs.Pin2"})
        EXPECT_NE(Point("Splitter", List)->GetPinList(), nullptr) << List;
    EXPECT_NE(Point("Merger", "Inputs.Pin1")->GetPinList(), nullptr);
    for (const char* Nested : {"Control.Reset", "Bands[0].Output", "Bands[2].Output"})
        EXPECT_NE(Point("Equalizer", Nested), nullptr) << Nested;
    EXPECT_EQ(Point("Equalizer", "Input")->GetPinList(), nullptr);
}

TEST_F(TExampleModule, FillingTheLinksAloneFindsEveryConnectionOnce) {
    while (Graph->FLinksList->GetCount() > 0)
        Free(Graph->FLinksList->GetItem(0));
    Graph->FillLinks();
    // The converter's and the dispatcher's links among them; the dispatcher's come last.
    ASSERT_EQ(Graph->FLinksList->GetCount(), 14);
    EXPECT_EQ(DiagramDifferences(*Graph), "");
    TVLEPinProxyPoint* Dispatcher = Graph->FProxiesList->GetDispatcher(0)->GetDispatcherPin();
    EXPECT_EQ(Graph->FLinksList->GetItem(12)->GetBeginPoint(), Dispatcher);
    EXPECT_EQ(Graph->FLinksList->GetItem(13)->GetBeginPoint(), Dispatcher);
    Graph->FillLinks();
    EXPECT_EQ(Graph->FLinksList->GetCount(), 14);
}

TEST_F(TExampleModule, ASecondModuleConnectedToItShowsLabelBoxes) {
    auto Studio = std::unique_ptr<TComponent, TFreeDeleter>(New<TDataModule>(nullptr));
    Studio->SetName("Studio");
    auto* Monitor = New<TVLScope>(Studio.get());
    Monitor->SetName("Monitor");
    VLOpenModule(Studio.get());
    std::unique_ptr<TVLEGraph> StudioGraph = MakeGraph(Studio.get());
    auto* Sine = static_cast<TVLSineGenerator*>(Find("Sine"));
    ASSERT_TRUE(Sine->Output.ConnectToPin(&Monitor->Input));
    // Each module shows the other's pin as a label, linked to its own pin.
    ASSERT_EQ(Graph->FProxiesList->GetCountLabels(), 1);
    TVLEProxiLabel* Label = Graph->FProxiesList->GetLabel(0);
    EXPECT_EQ(Label->GetName(), "Studio.Monitor.Input");
    EXPECT_NE(Graph->FLinksList->GetLink(Label->GetRemotePin(), Point("Sine", "Output")), nullptr);
    ASSERT_EQ(StudioGraph->FProxiesList->GetCountLabels(), 1);
    EXPECT_EQ(StudioGraph->FProxiesList->GetLabel(0)->GetName(), "Filters.Sine.Output");
    EXPECT_EQ(DiagramDifferences(*Graph), "");
    EXPECT_EQ(DiagramDifferences(*StudioGraph), "");
    // A graph made now finds the same from the registries.
    Graph = MakeGraph(Filters.get());
    ASSERT_EQ(Graph->FProxiesList->GetCountLabels(), 1);
    EXPECT_EQ(DiagramDifferences(*Graph), "");
    // The other module's component goes: so does the label.
    StudioGraph.reset();
    Free(Monitor);
    EXPECT_EQ(Graph->FProxiesList->GetCountLabels(), 0);
    EXPECT_EQ(DiagramDifferences(*Graph), "");
}

}  // namespace
