/*
 * Lists the properties of the example components for the framework, builds the two components that
 * live inside another one, and registers what the examples need. TVLSynthesizer and TVLRack each
 * make their inner component in AfterConstruction, with themselves as owner, and keep a plain
 * pointer to it in a sub-object. The inner component answers GetOwnerProperty with that
 * sub-object, which ties it to the property that holds it. VLRegisterExampleComponents does the
 * registration, while VLGetExampleComponentClasses just returns the palette list and registers
 * nothing.
 */
#include "platform/components/VLExampleComponents.h"

#include <QImage>
#include <QString>

#include "platform/inplace/DunrakInplaceHosted.h"
#include "platform/pictal/PictalQt.h"

// The pins, the converter and the type names refer to a stream type by these ids, so each must
// stay distinct.
const TGUID VLSignalStream{0x5E1A0001, 0x7C3B, 0x4D21, {0x9F, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
const TGUID VLSpectrumStream{0x5E1A0002, 0x7C3B, 0x4D21, {0x9F, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};
const TGUID VLBooleanStream{0x5E1A0003, 0x7C3B, 0x4D21, {0x9F, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03}};

const char* const VLExamplePaletteName = "Velter Examples";

// clang-format off
VL_CLASS(TVLSineGenerator, TComponent)
    VL_PROP_INT(Frequency, GetFrequency, SetFrequency)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLLowPassFilter, TComponent)
    VL_PROP_INT(Cutoff, GetCutoff, SetCutoff)
    VL_PROP_OBJECT(Input, Input)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLScope, TComponent)
    VL_PROP_STRING(Title, GetTitle, SetTitle)
    VL_PROP_OBJECT(Input, Input)
VL_END_CLASS
VL_CLASS(TVLMixer, TComponent)
    VL_PROP_OBJECT(Inputs, Inputs)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLGate, TComponent)
    VL_PROP_OBJECT(Input, Input)
    VL_PROP_OBJECT(Output, Output)
    VL_PROP_OBJECT(Enabled, Enabled)
    VL_PROP_OBJECT(Hold, Hold)
VL_END_CLASS
VL_CLASS(TVLSplitter, TComponent)
    VL_PROP_INT(ChannelCount, GetChannelCount, SetChannelCount)
    VL_PROP_OBJECT(Input, Input)
    VL_PROP_OBJECT(Outputs, Outputs)
    VL_PROP_ATTR(Outputs, TVLResizePropertyAttribute("ChannelCount"))
VL_END_CLASS
VL_CLASS(TVLMerger, TComponent)
    VL_PROP_INT(InputCount, GetInputCount, SetInputCount)
    VL_PROP_OBJECT(Inputs, Inputs)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLEqualizerControl, TPersistent)
    VL_PROP_INT(Gain, GetGain, SetGain)
    VL_PROP_OBJECT(Reset, Reset)
VL_END_CLASS
VL_CLASS(TVLEqualizerBand, TCollectionItem)
    VL_PROP_INT(Frequency, GetFrequency, SetFrequency)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLEqualizer, TComponent)
    VL_PROP_OBJECT(Input, Input)
    VL_PROP_OBJECT(Control, Control)
    VL_PROP_OBJECT(Bands, Bands)
VL_END_CLASS
VL_CLASS(TVLStateHub, TComponent)
    VL_PROP_STRING(DispatcherName, GetDispatcherName, SetDispatcherName)
    VL_PROP_OBJECT(Dispatcher, GetDispatcher)
VL_END_CLASS
VL_CLASS(TVLSpectrumView, TComponent)
    VL_PROP_OBJECT(Input, Input)
VL_END_CLASS
VL_CLASS(TVLModulator, TComponent)
    VL_PROP_INT(Depth, GetDepth, SetDepth)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLSynthesizerModulation, TPersistent)
    VL_PROP_OBJECT(Source, GetSource)
VL_END_CLASS
VL_CLASS(TVLSynthesizer, TComponent)
    VL_PROP_OBJECT(Pitch, Pitch)
    VL_PROP_OBJECT(Output, Output)
    VL_PROP_OBJECT(Modulation, Modulation)
VL_END_CLASS
VL_CLASS(TVLChannelTap, TPersistent)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLChannelStrip, TComponent)
    VL_PROP_OBJECT(Input, Input)
    VL_PROP_OBJECT(Mutes, Mutes)
    VL_PROP_OBJECT(Sends, Sends)
    VL_PROP_OBJECT(Tap, Tap)
    VL_PROP_OBJECT(Output, Output)
VL_END_CLASS
VL_CLASS(TVLRackSlot, TPersistent)
    VL_PROP_OBJECT(Strip, GetStrip)
VL_END_CLASS
VL_CLASS(TVLRackPatch, TPersistent)
    VL_PROP_OBJECT(Returns, Returns)
VL_END_CLASS
VL_CLASS(TVLRack, TComponent)
    VL_PROP_OBJECT(Input, Input)
    VL_PROP_OBJECT(Patch, Patch)
    VL_PROP_OBJECT(Slot, Slot)
VL_END_CLASS
// clang-format on

TPersistent* TVLModulator::GetOwnerProperty() const {
    // The owner alone is not enough: the synthesizer's Modulation must also point back to this
    // modulator. A modulator placed on its own therefore gets null, and so does the inner one
    // until AfterConstruction has set FSource.
    auto* Synthesizer = dynamic_cast<TVLSynthesizer*>(GetOwner());
    return Synthesizer && Synthesizer->Modulation.GetSource() == this ? &Synthesizer->Modulation : nullptr;
}

// Creates the inner modulator once the base class is done. FSource is assigned last, so GetSource
// returns null while the modulator is being made and named.
void TVLSynthesizer::AfterConstruction() {
    TComponent::AfterConstruction();
    auto* Modulator = New<TVLModulator>(this);
    Modulator->SetName("Modulator");
    Modulation.FSource = Modulator;
}

// Unlike TVLModulator, this does not compare the holder's pointer with itself: a strip owned by a
// rack gets the slot's address even while GetStrip still returns null. With another owner, or
// none, the result is null.
TPersistent* TVLChannelStrip::GetOwnerProperty() const {
    // A rack owns only its strip; asked already while the rack makes it, before the slot holds it.
    auto* Rack = dynamic_cast<TVLRack*>(GetOwner());
    return Rack != nullptr ? &Rack->Slot : nullptr;
}

// Works like TVLSynthesizer::AfterConstruction, but the strip can already name its slot during New
// and SetName, before FStrip is set.
void TVLRack::AfterConstruction() {
    TComponent::AfterConstruction();
    auto* Strip = New<TVLChannelStrip>(this);
    Strip->SetName("Strip");
    Slot.FStrip = Strip;
}

namespace {

// Loads a button image by its bare resource name: "SCOPE_TRACE_EDITOR" is read from
// ":/components/SCOPE_TRACE_EDITOR.png". If it cannot be loaded, the new 16 x 16 bitmap is
// returned without an image put in. A loaded image replaces the bitmap's own and keeps its size,
// as only the pixel format is converted.
WPXBitmap ButtonImage(const char* AName) {
    const QImage Image(QString(":/components/%1.png").arg(AName));
    WPXBitmap Result(16, 16);
    if (!Image.isNull()) Result.Impl().Image = Image.convertToFormat(QImage::Format_ARGB32);
    return Result;
}

}  // namespace

void VLRegisterExampleComponents() {
    static bool Registered = false;
    if (Registered) return;
    // Set before the work starts, so a call made during registration returns at once; a
    // registration that throws halfway is not tried again either. The flag has no lock.
    Registered = true;
    VLRegisterStreamType(VLSignalStream, "Signal");
    VLRegisterStreamType(VLSpectrumStream, "Spectrum");
    VLRegisterStreamType(VLBooleanStream, "Boolean");
    // One direction, from Signal to Spectrum: it lets a signal source feed the input of
    // TVLSpectrumView. No converter back is registered here.
    VLRegisterConverter(VLSignalStream, VLSpectrumStream);
    // Both classes are made by an owner in AfterConstruction. The modulator is on the palette as
    // well, the channel strip is not.
    VLRegisterNestedComponent(ClassOf<TVLModulator>());
    VLRegisterNestedComponent(ClassOf<TVLChannelStrip>());
    // The scope gets two editors through two calls for the same class, told apart by Name. This
    // one sets no Modes and so keeps the factory's default, while "Scales" is limited to design
    // mode and has a fixed size.
    RegisterHostedComponentEditor(ClassOf<TVLScope>(),
                                  HostedEditorFactory({.Name = "Trace",
                                                       .Image = ButtonImage("SCOPE_TRACE_EDITOR"),
                                                       .WindowSize = {160, 80},
                                                       .MinWindowSize = {64, 32}}));
    RegisterHostedComponentEditor(ClassOf<TVLScope>(),
                                  HostedEditorFactory({.Name = "Scales",
                                                       .Image = ButtonImage("SCOPE_SCALES_EDITOR"),
                                                       .Modes = {TDesignMode::Design},
                                                       .WindowSize = {120, 48},
                                                       .Resizable = false}));
    // The one editor here that sets AutoShow; the others leave it at its default.
    RegisterHostedComponentEditor(ClassOf<TVLSpectrumView>(),
                                  HostedEditorFactory({.Name = "Spectrum",
                                                       .Image = ButtonImage("SPECTRUM_EDITOR"),
                                                       .AutoShow = true,
                                                       .WindowSize = {128, 64}}));
    // Reuses the image of the scope's "Trace" button, so a change to that resource shows on both.
    RegisterHostedComponentEditor(ClassOf<TVLChannelStrip>(),
                                  HostedEditorFactory({.Name = "Meter",
                                                       .Image = ButtonImage("SCOPE_TRACE_EDITOR"),
                                                       .WindowSize = {96, 48},
                                                       .MinWindowSize = {48, 32}}));
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Its order is the palette order. TVLRack and TVLChannelStrip are left out on purpose,
// and a new palette class has to be added here besides its property block above.
const std::vector<TClass>& VLGetExampleComponentClasses() {
    static const std::vector<TClass> Classes{
        ClassOf<TVLSineGenerator>(), ClassOf<TVLLowPassFilter>(), ClassOf<TVLMixer>(),
        ClassOf<TVLGate>(),          ClassOf<TVLSplitter>(),      ClassOf<TVLMerger>(),
        ClassOf<TVLEqualizer>(),     ClassOf<TVLSynthesizer>(),   ClassOf<TVLModulator>(),
        ClassOf<TVLStateHub>(),      ClassOf<TVLScope>(),         ClassOf<TVLSpectrumView>(),
    };
    return Classes;
}
