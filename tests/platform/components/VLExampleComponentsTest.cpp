/*
 * Checks the example components as a designer would meet them: their classes and palette images,
 * the pins found on each, what those pins may connect to, and the editors they offer. Each test
 * builds its components under a fresh data module, which owns them, and then queries them through
 * the general pin, owner and editor functions. Registration has to come first, because the tests
 * read the list of registered classes.
 */
#include "platform/components/VLExampleComponents.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>

#include "platform/inplace/DunrakInplace.h"
#include "platform/rtl/Strings.h"

namespace {

using TRoot = std::unique_ptr<TComponent, TFreeDeleter>;

template <class T>
T* Make(TComponent* AOwner, const std::string& AName) {
    // The owner given here frees the component, so the tests keep plain pointers and delete
    // nothing themselves.
    T* Component = New<T>(AOwner);
    Component->SetName(AName);
    return Component;
}

std::vector<std::string> FullNames(TComponent* AComponent) {
    std::vector<std::string> Result;
    for (TVLBasicPin* Pin : VLGetComponentPins(AComponent))
        Result.push_back(Pin->GetFullName());
    return Result;
}

class ExampleComponents : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so registration is repeated within one run
    // and must tolerate that.
    ExampleComponents() { VLRegisterExampleComponents(); }
    TRoot Root{New<TDataModule>(nullptr)};
};

}  // namespace

TEST_F(ExampleComponents, PaletteClassesAreCreatableComponentsWithTheirBitmaps) {
    for (TClass Class : VLGetExampleComponentClasses()) {
        ASSERT_NE(Class, nullptr);
        SCOPED_TRACE(Class->GetName());
        EXPECT_TRUE(Class->InheritsFrom(ClassOf<TComponent>()));
        EXPECT_EQ(TClassDescriptor::FindByName(Class->GetName()), Class);
        TObject* Made = Class->Create(Root.get());
        EXPECT_EQ(Made->ClassType(), Class);
        // The resource name is the class name in capitals plus the size: a class named TVLGate
        // needs :/components/TVLGATE16.png.
        const QImage Image(QString::fromStdString(":/components/" + UpperCase(Class->GetName()) + "16.png"));
        ASSERT_FALSE(Image.isNull());
        EXPECT_EQ(Image.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(Image.pixel(0, 15)), 0);  // the mask colour stays off the glyph
        EXPECT_EQ(qAlpha(Image.pixel(8, 8)), 255);
    }
}

TEST_F(ExampleComponents, PinsAreFoundWhereTheyAreDeclared) {
    auto* Equalizer = Make<TVLEqualizer>(Root.get(), "EQ");
    Equalizer->Bands.Add();
    Equalizer->Bands.Add();
    auto* Splitter = Make<TVLSplitter>(Root.get(), "Split");
    Splitter->SetChannelCount(3);
    auto* Merger = Make<TVLMerger>(Root.get(), "Merge");
    auto* Synthesizer = Make<TVLSynthesizer>(Root.get(), "Synth");
    // The expected order is part of the check. Pins inside nested objects, collections and pin
    // lists carry the path to them, so the second band's pin is Bands[1].Output. The synthesizer's
    // list leaves out the modulator's pin, since the modulator is a component of its own.
    const std::pair<TComponent*, std::vector<std::string>> Cases[] = {
        {Equalizer, {"Input", "Control.Reset", "Bands[0].Output", "Bands[1].Output"}},
        {Splitter, {"Input", "Outputs.Pin0", "Outputs.Pin1", "Outputs.Pin2"}},
        {Merger, {"Inputs.Pin0", "Inputs.Pin1", "Output"}},
        {Synthesizer, {"Pitch", "Output"}},
        {Synthesizer->FindComponent("Modulator"), {"Output"}},
        {Make<TVLGate>(Root.get(), "Gate"), {"Input", "Output", "Enabled", "Hold"}},
    };
    for (const auto& [Component, Names] : Cases)
        EXPECT_EQ(FullNames(Component), Names) << Component->GetName();

    Merger->SetInputCount(4);
    EXPECT_EQ(Merger->Inputs.GetPinCount(), 4);
    // Going from 3 channels to 1 also covers shrinking, where pins have to be removed.
    Splitter->SetChannelCount(1);
    EXPECT_EQ(Splitter->Outputs.GetPinCount(), 1);
}

TEST_F(ExampleComponents, TogetherTheyUseEveryPinKind) {
    std::set<TVLPinType> Kinds;
    // The cast from TObject needs each listed class to descend from TComponent, which the palette
    // test checks.
    for (TClass Class : VLGetExampleComponentClasses())
        for (TVLBasicPin* Pin : VLGetComponentPins(static_cast<TComponent*>(Class->Create(Root.get()))))
            Kinds.insert(Pin->GetKind());
    EXPECT_EQ(Kinds, (std::set<TVLPinType>{ptSource, ptSink, ptMultiSink, ptState}));
}

TEST_F(ExampleComponents, SignalsReachASpectrumOnlyThroughTheConverter) {
    auto* Sine = Make<TVLSineGenerator>(Root.get(), "Sine");
    auto* View = Make<TVLSpectrumView>(Root.get(), "View");
    // The second argument says whether a converter may be used. ConnectToPin below takes no such
    // argument and brings the converter in by itself.
    EXPECT_FALSE(Sine->Output.CanConnectToPin(&View->Input, false));
    ASSERT_TRUE(Sine->Output.CanConnectToPin(&View->Input, true));
    ASSERT_TRUE(Sine->Output.ConnectToPin(&View->Input));
    EXPECT_TRUE(Sine->Output.UsesConverterTo(&View->Input));
    // The converter bridges the two types; the sink keeps its own stream type.
    EXPECT_EQ(VLGetStreamTypeFromID(View->Input.GetStreamType()), "Spectrum");
}

TEST_F(ExampleComponents, StatePinsShareTheHubsDispatcher) {
    auto* Hub = Make<TVLStateHub>(Root.get(), "Hub");
    Hub->SetDispatcherName("Mode");
    auto* Gate = Make<TVLGate>(Root.get(), "Gate");
    auto* Equalizer = Make<TVLEqualizer>(Root.get(), "EQ");
    ASSERT_TRUE(Gate->Enabled.ConnectToState(Hub->GetDispatcher()));
    ASSERT_TRUE(Equalizer->Control.Reset.ConnectToState(Hub->GetDispatcher()));
    EXPECT_EQ(Hub->GetDispatcher()->GetDispatcherName(), "Mode");
    EXPECT_EQ(Hub->GetDispatcher()->GetPinCount(), 2);
    // The gate's signal input is not a state pin, so the dispatcher refuses it.
    EXPECT_FALSE(Gate->Input.CanConnectToState(Hub->GetDispatcher()));
}

TEST_F(ExampleComponents, TheModulatorLivesInItsSynthesizersProperty) {
    auto* Synthesizer = Make<TVLSynthesizer>(Root.get(), "Synth");
    auto* Modulator = dynamic_cast<TVLModulator*>(Synthesizer->FindComponent("Modulator"));
    ASSERT_NE(Modulator, nullptr);
    IVLOwnedComponent* Owned = Modulator;
    // The address is compared, so the modulator must refer to this synthesizer's own property
    // object and not to an equal one.
    EXPECT_EQ(Owned->GetOwnerProperty(), &Synthesizer->Modulation);
    EXPECT_EQ(Owned->GetOwnedIndex(), 0);
    EXPECT_EQ(Modulator->GetParentComponent(), Synthesizer);
    EXPECT_TRUE(VLGetIsNestedComponent(ClassOf<TVLModulator>()));
    // The search climbs the whole owner chain, from modulator to synthesizer to the data module,
    // and does not stop at the direct parent.
    EXPECT_EQ(VLGetMainOwnerComponent(Modulator), Root.get());
}

TEST_F(ExampleComponents, OfferTheirHostedEditors) {
    auto* Scope = Make<TVLScope>(Root.get(), "Scope");
    auto* View = Make<TVLSpectrumView>(Root.get(), "View");
    auto ScopeEditors = GetHostedComponentEditors(Scope, nullptr, false);
    ASSERT_TRUE(ScopeEditors);
    ASSERT_EQ(ScopeEditors->GetCount(), 2);
    EXPECT_EQ(ScopeEditors->GetItem(0)->GetEditorName(), "Trace");
    EXPECT_EQ(ScopeEditors->GetItem(1)->GetEditorName(), "Scales");
    for (int I = 0; I < 2; ++I) {
        EXPECT_FALSE(Supports<IHostedComponentEditorAutoShow>(ScopeEditors->GetItem(I)));
        const WPXBitmap Image = ScopeEditors->GetItem(I)->GetButtonImage();
        EXPECT_EQ(Image.GetWidth(), 16);
        // The top byte of the pixel is its alpha, so 0xFF means that the glyph is opaque at this
        // point.
        EXPECT_EQ(Image.GetPixel(8, 8) >> 24, 0xFFu);
    }
    auto ViewEditors = GetHostedComponentEditors(View, nullptr, false);
    ASSERT_TRUE(ViewEditors);
    ASSERT_EQ(ViewEditors->GetCount(), 1);
    EXPECT_TRUE(Supports<IHostedComponentEditorAutoShow>(ViewEditors->GetItem(0)));
    // A component with no hosted editors gives a null result, so callers must test it before
    // asking for a count.
    EXPECT_FALSE(GetHostedComponentEditors(Make<TVLMixer>(Root.get(), "Mix"), nullptr, false));
}
