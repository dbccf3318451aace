#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/VLPins.h"

// A small palette of framework components for examples and tests: signals are generated,
// filtered, split, merged, mixed, gated and shown. Together they use every pin kind, a counted
// and a settable pin list, pins in a nested object and in collection items, a state dispatcher,
// a format converter (Signal to Spectrum) and a component held in another one's property.
// A new class needs its declaration here and its registration in VLExampleComponents.cpp.
// Each palette class has a 16 x 16 palette bitmap, resource ":/components/<UPPER(class)>16.png".
// The rack and its channel strip are not on the palette: modules that hold them load them, and
// they show a box nested in a box, a pin list inside a nested object and a hosted editor of a
// nested box together.

extern const TGUID VLSignalStream;    // "Signal"
extern const TGUID VLSpectrumStream;  // "Spectrum"
extern const TGUID VLBooleanStream;   // "Boolean": states

// Registers the stream types, the Signal to Spectrum converter, the nested class and the hosted
// editors; once, later calls do nothing. Main thread.
void VLRegisterExampleComponents();
// The palette page and its classes in palette order.
extern const char* const VLExamplePaletteName;
const std::vector<TClass>& VLGetExampleComponentClasses();

// Source.
class TVLSineGenerator : public TComponent {
public:
    using TComponent::TComponent;
    int GetFrequency() const { return FFrequency; }
    void SetFrequency(int AValue) { FFrequency = AValue; }

    TVLSourcePin Output{VLSignalStream};

private:
    int FFrequency = 440;
};

// Filter: a sink and a source.
class TVLLowPassFilter : public TComponent {
public:
    using TComponent::TComponent;
    int GetCutoff() const { return FCutoff; }
    void SetCutoff(int AValue) { FCutoff = AValue; }

    TVLSinkPin Input{VLSignalStream};
    TVLSourcePin Output{VLSignalStream};

private:
    int FCutoff = 1000;
};

// Display with two hosted editors ("Trace", "Scales").
class TVLScope : public TComponent {
public:
    using TComponent::TComponent;
    const std::string& GetTitle() const { return FTitle; }
    void SetTitle(const std::string& AValue) { FTitle = AValue; }

    TVLSinkPin Input{VLSignalStream};

private:
    std::string FTitle;
};

// Mixes any number of feeds into one.
class TVLMixer : public TComponent {
public:
    using TComponent::TComponent;
    TVLMultiSinkPin Inputs{VLSignalStream};
    TVLSourcePin Output{VLSignalStream};
};

// Passes its input while Enabled; Hold freezes it. Both are states.
class TVLGate : public TComponent {
public:
    using TComponent::TComponent;
    TVLSinkPin Input{VLSignalStream};
    TVLSourcePin Output{VLSignalStream};
    TVLStatePin Enabled{VLBooleanStream};
    TVLStatePin Hold{VLBooleanStream};
};

// One output per channel; the count follows ChannelCount.
class TVLSplitter : public TComponent {
public:
    using TComponent::TComponent;
    int GetChannelCount() const { return FChannelCount; }
    void SetChannelCount(int AValue) {
        FChannelCount = AValue;
        VLUpdatePinListCounts(this);
    }

    TVLSinkPin Input{VLSignalStream};
    TVLPinList Outputs{ptSource, VLSignalStream};

private:
    int FChannelCount = 2;
};

// Inputs whose count is set on the list itself (the editor may resize it).
class TVLMerger : public TComponent {
public:
    using TComponent::TComponent;
    int GetInputCount() const { return Inputs.GetPinCount(); }
    void SetInputCount(int AValue) { Inputs.SetPinCount(AValue); }

    TVLPinListOwner Inputs{ptSink, VLSignalStream, 2};
    TVLSourcePin Output{VLSignalStream};
};

// The nested settings object of an equalizer, with pins of its own.
class TVLEqualizerControl : public TPersistent {
public:
    int GetGain() const { return FGain; }
    void SetGain(int AValue) { FGain = AValue; }

    TVLStatePin Reset{VLBooleanStream};

private:
    int FGain = 0;
};

// One band of an equalizer: a collection item with a pin.
class TVLEqualizerBand : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    int GetFrequency() const { return FFrequency; }
    void SetFrequency(int AValue) { FFrequency = AValue; }

    TVLSourcePin Output{VLSignalStream};

private:
    int FFrequency = 1000;
};

// Splits its input into bands, each with an output.
class TVLEqualizer : public TComponent {
public:
    using TComponent::TComponent;
    TVLSinkPin Input{VLSignalStream};
    TVLEqualizerControl Control;
    TVLCollection Bands{ClassOf<TVLEqualizerBand>(), this};
};

// Holds a state dispatcher, named by DispatcherName, that the state pins share.
class TVLStateHub : public TComponent {
public:
    using TComponent::TComponent;
    TVLBasicStateDispatcher* GetDispatcher() const { return FDispatcher.get(); }
    const std::string& GetDispatcherName() const { return FDispatcher->GetDispatcherName(); }
    void SetDispatcherName(const std::string& AValue) { FDispatcher->SetDispatcherName(AValue); }

private:
    std::unique_ptr<TVLBasicStateDispatcher, TFreeDeleter> FDispatcher{New<TVLBasicStateDispatcher>(this)};
};

// Shows a spectrum; takes a Signal through the converter. Its one editor shows itself.
class TVLSpectrumView : public TComponent {
public:
    using TComponent::TComponent;
    TVLSinkPin Input{VLSpectrumStream};
};

class TVLSynthesizer;

// The modulator of a synthesizer: a component of its own, made by the synthesizer and held in
// its Modulation object.
class TVLModulator : public TComponent, public IVLOwnedComponent {
public:
    using TComponent::TComponent;
    int GetDepth() const { return FDepth; }
    void SetDepth(int AValue) { FDepth = AValue; }
    TComponent* GetParentComponent() const override { return GetOwner(); }
    TPersistent* GetOwnerProperty() const override;
    int GetOwnedIndex() const override { return 0; }

    TVLSourcePin Output{VLSignalStream};

private:
    int FDepth = 10;
};

class TVLSynthesizerModulation : public TPersistent {
public:
    TVLModulator* GetSource() const { return FSource; }

private:
    friend class TVLSynthesizer;
    TVLModulator* FSource = nullptr;
};

// A voice whose pitch the modulator bends; the modulator is named "Modulator".
class TVLSynthesizer : public TComponent {
public:
    using TComponent::TComponent;
    void AfterConstruction() override;

    TVLSinkPin Pitch{VLSignalStream};
    TVLSourcePin Output{VLSignalStream};
    TVLSynthesizerModulation Modulation;
};

class TVLRack;

// The sub-object of a channel strip that taps its signal.
class TVLChannelTap : public TPersistent {
public:
    TVLSourcePin Output{VLSignalStream};
};

// The channel strip of a rack: a component of its own, made by the rack, named "Strip" and held
// in the rack's Slot. Sends follow a settable count; Mutes are states; its one editor ("Meter")
// is chosen by its button.
class TVLChannelStrip : public TComponent, public IVLOwnedComponent {
public:
    using TComponent::TComponent;
    TComponent* GetParentComponent() const override { return GetOwner(); }
    TPersistent* GetOwnerProperty() const override;
    int GetOwnedIndex() const override { return 0; }

    TVLSinkPin Input{VLSignalStream};
    TVLPinListOwner Mutes{ptState, VLBooleanStream, 2};
    TVLPinListOwner Sends{ptSource, VLSignalStream, 2};
    TVLChannelTap Tap;
    TVLSourcePin Output{VLSignalStream};
};

class TVLRackSlot : public TPersistent {
public:
    TVLChannelStrip* GetStrip() const { return FStrip; }

private:
    friend class TVLRack;
    TVLChannelStrip* FStrip = nullptr;
};

// The patch of a rack: signals returned to it, any number of them.
class TVLRackPatch : public TPersistent {
public:
    TVLPinListOwner Returns{ptSink, VLSignalStream, 2};
};

// Feeds its channel strip and takes signals back through its patch.
class TVLRack : public TComponent {
public:
    using TComponent::TComponent;
    void AfterConstruction() override;

    TVLSinkPin Input{VLSignalStream};
    TVLRackPatch Patch;
    TVLRackSlot Slot;
};
