/*
 * Draws and keeps a label box that stands for a pin and carries one pin point on its edge. The
 * class of that point records the pin's type: the constructors choose it from a live pin or from a
 * type name, and the outline, the width and PinTypeName are derived from it. While a pin is
 * attached the label's name comes from the pin, otherwise from the point's FDisplayName, which
 * PinChanged and PinRemoved keep up to date.
 */
#include "graph/VLEditorGraphProxiLabel.h"

#include <cmath>
#include <utility>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Graphics.h"

namespace {
constexpr int32_t LabelHeight = 32;
}  // namespace

TVLEProxiLabel::TVLEProxiLabel(TVLEGraph* AContainer, TVLBasicPin* ARemotePin)
    : TVLEBasicProxi(AContainer, "Label") {
    // A starting place only; CalculateSize moves the point to the label's edge.
    const TPoint At{10, 10};
    // The point is named with the pin's full name, which is what its name reads with a pin.
    const std::string Name = ARemotePin->GetPinName(true);
    switch (ARemotePin->GetKind()) {
        case ptSource:
            FRemotePin = New<TVLESourcePinPoint>(this, At, Name, ARemotePin);
            // Source labels alone clear FIsInput, which later puts their point on the right edge.
            FIsInput = false;
            break;
        case ptSink:
            FRemotePin = New<TVLESinkPinPoint>(this, At, Name, ARemotePin);
            break;
        case ptMultiSink:
            FRemotePin = New<TVLEMultiSinkPinPoint>(this, At, Name, ARemotePin);
            break;
        default:
            FRemotePin = New<TVLEStatePinPoint>(this, At, Name, ARemotePin);
            break;
    }
    FRemotePin->FDisplayName = ARemotePin->GetFullName();
    InvalidateSize();
}

TVLEProxiLabel::TVLEProxiLabel(TVLEGraph* AContainer, const std::string& AName,
                               const std::string& ARemotePinName, const std::string& APinTypeName)
    : TVLEBasicProxi(AContainer, "Label") {
    const TPoint At{10, 10};
    // These are the words PinTypeName returns, so a type written out through it comes back as the
    // same class of point; any other text gives a state point.
    if (APinTypeName == "SINK")
        FRemotePin = New<TVLESinkPinPoint>(this, At, AName, nullptr);
    else if (APinTypeName == "MULTISINK")
        FRemotePin = New<TVLEMultiSinkPinPoint>(this, At, AName, nullptr);
    else if (APinTypeName == "SOURCE") {
        FRemotePin = New<TVLESourcePinPoint>(this, At, AName, nullptr);
        FIsInput = false;
    } else
        FRemotePin = New<TVLEStatePinPoint>(this, At, AName, nullptr);
    // There is no pin yet, so this text is what GetName shows.
    FRemotePin->FDisplayName = ARemotePinName;
}

TVLEProxiLabel::~TVLEProxiLabel() {
    if (FRemotePin == nullptr) return;
    // Taken out of the list before it is freed, so FAllPins does not hold a dangling pointer.
    FAllPins->Extract(FRemotePin);
    // The member is cleared before Free runs, so code reached from there sees null and not a
    // half-destroyed point.
    Free(std::exchange(FRemotePin, nullptr));
}

bool TVLEProxiLabel::IsStateLabel() const {
    return dynamic_cast<TVLEStatePinPoint*>(FRemotePin) != nullptr;
}

std::string TVLEProxiLabel::PinTypeName() {
    if (dynamic_cast<TVLESinkPinPoint*>(FRemotePin) != nullptr) return "SINK";
    if (dynamic_cast<TVLEMultiSinkPinPoint*>(FRemotePin) != nullptr) return "MULTISINK";
    if (dynamic_cast<TVLESourcePinPoint*>(FRemotePin) != nullptr) return "SOURCE";
    // Also the answer when there is no point at all, since each cast above fails on null.
    return "STATE";
}

std::string TVLEProxiLabel::GetName() {
    if (FRemotePin == nullptr) return {};
    TVLBasicPin* Pin = FRemotePin->GetPin();
    return Pin != nullptr ? Pin->GetLabelName(true) : FRemotePin->FDisplayName;
}

void TVLEProxiLabel::CalculateSize() {
    float Measured = 0;
    {
        TWPXGraphicsHelper Helper(FGraph->FSizeRecalculateBitmap->GetCanvas());
        Measured = Helper.GetGraphics().MeasureString(GetName(), FGraph->FFilterCaptionFont).Width;
    }
    const auto Text = static_cast<int32_t>(std::nearbyint(Measured));
    // The text part is rounded up to the next multiple of 16, with a full step added on an exact
    // multiple: 40 gives 48, 48 gives 64. A pointed end takes 16 more and a state label has two,
    // so a text of 40 makes a label 64 wide, or 80 for a state.
    const int32_t Width = ((Text + 16) / 16) * 16 + (IsStateLabel() ? LabelHeight : LabelHeight / 2);
    FSize = {Width, LabelHeight};
    // The point sits at half height, on the left edge for an input and at the right-hand tip
    // otherwise.
    if (FRemotePin != nullptr) FRemotePin->SetRelativePosition({FIsInput ? 0 : Width, LabelHeight / 2});
}

bool TVLEProxiLabel::HitTest(const TPoint& Point) {
    const TPoint P = GetPosition();
    // Vertically this follows the drawn body and not the full height of 32: with P.Y at 100 it
    // accepts 106 to 126. The slanted corners count as hits, since the test is a plain rectangle.
    return P.X < Point.X && Point.X < P.X + FSize.cx && P.Y + 5 < Point.Y && Point.Y <= P.Y + 26;
}

void TVLEProxiLabel::Draw(WPXGraphics& AGraphics, bool, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
                          bool AMainView) {
    // A stale size has to be renewed before the outline and the pin point are drawn, as both
    // depend on it.
    TestCalculateSize();
    const TPoint P = GetPosition();
    const TVLEFilterDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)];
    // Restores the transform at the end of the method, so the translation does not reach the next
    // object drawn.
    TWPXTransformSaver Saver(AGraphics);
    AGraphics.TranslateTransform(static_cast<float>(P.X), static_cast<float>(P.Y));
    DrawShape(AGraphics, Items);
    // A state label has a slanted left end 16 pixels wide, so its text starts at 17 instead of 2.
    const float TextX = IsStateLabel() ? static_cast<float>(LabelHeight / 2 + 1) : 2.0f;
    AGraphics.DrawString(GetName(), FGraph->FFilterTextFont, Items.TextBrush, TextX, 7);
    // Drawn without their own text, because the label has just written the name.
    for (TVLEPinProxyPoint* Point : FAllPins->Items())
        Point->Draw(AGraphics, false, ADrawRect, ADrawState, AMainView);
}

void TVLEProxiLabel::DrawShape(WPXGraphics& AGraphics, const TVLEFilterDrawingItems& Items) {
    // A copy, because the dash style set below would otherwise change the pen shared through
    // FFilterDrawingItems.
    WPXPen Pen = Items.Body.Pen ? Items.Body.Pen.Clone() : WPXPen();
    if (Pen && FRemotePin != nullptr && FRemotePin->IsTemporaryRemote()) Pen.SetDashStyle(DashStyleDash);
    const int32_t W = FSize.cx;
    const int32_t H = FSize.cy;
    // The slanted ends are half the height wide. With W 64 and H 32 the one-ended outline runs
    // (0,5), (48,5), (64,16), (48,27), (0,27).
    const int32_t A = H / 2;
    if (IsStateLabel())
        AGraphics.Polygon(Pen, Items.Body.Brush,
                          {{A, 5}, {W - A, 5}, {W, A}, {W - A, H - 5}, {A, H - 5}, {0, A}});
    else
        AGraphics.Polygon(Pen, Items.Body.Brush, {{0, 5}, {W - A, 5}, {W, A}, {W - A, H - 5}, {0, H - 5}});
}

bool TVLEProxiLabel::PinChanged(TVLBasicPin* APin) {
    // False means that the pin is not this label's and nothing was changed.
    if (FRemotePin == nullptr || APin == nullptr || FRemotePin->GetPin() != APin) return false;
    FRemotePin->FDisplayName = APin->GetFullName();
    InvalidateSize();
    FGraph->Invalidate();
    return true;
}

bool TVLEProxiLabel::PinRemoved(TVLBasicPin* APin, bool DesignFormClosing) {
    if (FRemotePin == nullptr || APin == nullptr || FRemotePin->GetPin() != APin) return false;
    FGraph->Invalidate();
    if (DesignFormClosing) {
        // Keeps the name it is saved under once the pin is gone.
        FRemotePin->FDisplayName = GetName();
        // Has to follow the line above: once the pin is detached, GetName would return the old
        // FDisplayName instead of the pin's label name.
        FRemotePin->SetPin(nullptr);
        return true;
    }
    // Done while the label still exists, since it is passed as the argument.
    FGraph->RemoveRelatedPins(this);
    // The label is gone after this call, so no member may be touched any more; the return uses a
    // constant.
    Free(this);
    return true;
}
