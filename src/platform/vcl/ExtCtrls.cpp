/*
 * Draws paint boxes from a back image, raises timer events and runs a colour list on a combo box.
 * A paint box only marks its image stale when invalidated; the next widget paint, or an immediate
 * Repaint, runs OnPaint to refill it. Timer ticks and user picks arrive as Qt signals and reach
 * the handlers through GuardHandler, whereas Repaint calls OnPaint directly. The colour box keeps
 * its colours as item data and remembers the last settled index, so that a cancelled colour dialog
 * can be undone.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/HandlersQt.h"

// Shows the paint box's back image, painting it first when it is stale.
class TPaintBoxWidget : public TControlWidget<QWidget> {
public:
    // The attribute stops Qt from erasing the background first; the back image has to cover the
    // whole widget, which the size check in paintEvent sees to.
    explicit TPaintBoxWidget(TPaintBox* ABox) : FBox(ABox) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void Detach() { FBox = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!FBox) return;
        GuardHandler("a paint handler", [this] {
            // Comparing sizes catches a resize that came without Invalidate: a 100 pixel wide
            // image in a widget now 200 wide is painted again.
            if (!FBox->FBackValid || FBox->FBack->GetWidth() != width() ||
                FBox->FBack->GetHeight() != height())
                FBox->PaintBack();
        });
        QPainter Painter(this);
        Painter.drawImage(0, 0, FBox->FBack->Impl().Image);
    }

private:
    TPaintBox* FBox;
};

// The widget gets this before the box is constructed, so its constructor may store the pointer but
// not use the box.
TPaintBox::TPaintBox(TComponent* AOwner)
    : TGraphicControl(AOwner, new TPaintBoxWidget(this)), FBack(std::make_unique<TBitmap>()) {
    FBack->SetPixelFormat(pf24bit);
}

TPaintBox::~TPaintBox() {
    // FBack is destroyed before the base class part, so the widget must let go of the box first; a
    // later paint event then returns early.
    static_cast<TPaintBoxWidget*>(GetWidget())->Detach();
}

TCanvas* TPaintBox::GetCanvas() const {
    return FBack->GetCanvas();
}

void TPaintBox::PaintBack() {
    FBack->SetSize(GetWidth(), GetHeight());
    // The flag is set before OnPaint runs, so an Invalidate made inside the handler still marks
    // the image stale for the next paint.
    FBackValid = true;
    if (OnPaint) OnPaint(this);
}

void TPaintBox::Invalidate() {
    FBackValid = false;
    TGraphicControl::Invalidate();
}

// The handler runs before this returns. The update afterwards only schedules the copy to the
// screen, as the image is then valid and normally not painted twice.
void TPaintBox::Repaint() {
    PaintBack();
    GetWidget()->update();
}

struct TTimer::TImpl {
    QTimer Timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FImpl(std::make_unique<TImpl>()) {
    // The timer is the sender and is owned by FImpl, so the connection ends with this object and
    // needs no separate disconnect.
    QObject::connect(&FImpl->Timer, &QTimer::timeout, [this] { FireForTest(); });
    Update();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(unsigned AValue) {
    FInterval = AValue;
    Update();
}

void TTimer::SetEnabled(bool AValue) {
    FEnabled = AValue;
    Update();
}

// Any change restarts the wait from zero: setting 500 at 900 ms into a 1000 ms wait gives a tick
// 500 ms later. An interval of 0 means off here, while a QTimer started with 0 would fire
// continually.
void TTimer::Update() {
    FImpl->Timer.stop();
    FImpl->Timer.setInterval(static_cast<int>(FInterval));
    if (FEnabled && FInterval > 0) FImpl->Timer.start();
}

void TTimer::FireForTest() {
    if (!FEnabled || !OnTimer) return;
    GuardHandler("a timer handler", [this] { OnTimer(this); });
}

namespace {

struct TNamedColor {
    TColor Color;
    const char* Name;
};

// Red is in the low byte, so 0x0000FF is Red and 0xFF0000 is Blue. New entries must keep this
// order.
constexpr TNamedColor StandardColors[] = {
    {0x000000, "Black"},  {0x000080, "Maroon"},  {0x008000, "Green"}, {0x008080, "Olive"},
    {0x800000, "Navy"},   {0x800080, "Purple"},  {0x808000, "Teal"},  {0x808080, "Gray"},
    {0xC0C0C0, "Silver"}, {0x0000FF, "Red"},     {0x00FF00, "Lime"},  {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},   {0xFF00FF, "Fuchsia"}, {0xFFFF00, "Aqua"},  {0xFFFFFF, "White"},
};
constexpr TNamedColor ExtendedColors[] = {
    {0xC0DCC0, "Money Green"}, {0xF0CAA6, "Sky Blue"}, {0xF0FBFF, "Cream"}, {0xA4A0A0, "Medium Gray"}};
constexpr TNamedColor SystemColors[] = {{clBtnFace, "Button Face"},
                                        {clBtnShadow, "Button Shadow"},
                                        {clBtnHighlight, "Button Highlight"},
                                        {clWindow, "Window"}};
constexpr char CustomCaption[] = "Custom...";

QComboBox* Combo(QWidget* AWidget) {
    return static_cast<QComboBox*>(AWidget);
}

QIcon Swatch(TColor AColor) {
    QPixmap Pixmap(16, 12);
    Pixmap.fill(ToQColor(AColor));
    QPainter Painter(&Pixmap);
    Painter.setPen(Qt::black);
    // A one pixel pen draws one pixel beyond the given width and height, so 15 by 11 outlines the
    // full 16 by 12 pixmap.
    Painter.drawRect(0, 0, 15, 11);
    return QIcon(Pixmap);
}

}  // namespace

TColorBox::TColorBox(TComponent* AOwner) : TWinControl(AOwner, new TControlWidget<QComboBox>()) {
    SetColor(clWindow);
    SetTabStop(true);
    // Qt emits activated only for a user's choice, so the setCurrentIndex calls in this class do
    // not raise OnChange.
    QObject::connect(Combo(GetWidget()), &QComboBox::activated, GetWidget(), [this](int AIndex) {
        GuardHandler("a change handler", [this, AIndex] { UserPicked(AIndex); });
    });
    Fill();
}

void TColorBox::SetStyle(TColorBoxStyle AValue) {
    // The colour must be read before Fill clears the list. If the new style does not offer it,
    // SetSelected brings it back as a custom entry.
    const TColor Selected = GetSelected();
    FStyle = AValue;
    Fill();
    SetSelected(Selected);
}

void TColorBox::Fill() {
    QComboBox* Box = Combo(GetWidget());
    Box->clear();
    auto AddColor = [Box](TColor AColor, const char* AName) {
        Box->addItem(Swatch(AColor), AName, QVariant::fromValue<uint>(AColor));
    };
    // The custom entry must stay first, since IndexOfColor, SetCustomEntry and UserPicked all take
    // index 0 for it.
    if (FStyle & cbCustomColor) AddColor(clBlack, CustomCaption);
    if (FStyle & cbStandardColors)
        for (const auto& C : StandardColors)
            AddColor(C.Color, C.Name);
    if (FStyle & cbExtendedColors)
        for (const auto& C : ExtendedColors)
            AddColor(C.Color, C.Name);
    if (FStyle & cbSystemColors)
        for (const auto& C : SystemColors)
            AddColor(C.Color, C.Name);
    FLastIndex = Box->count() > 0 ? 0 : -1;
    Box->setCurrentIndex(FLastIndex);
}

int TColorBox::GetItemCount() const {
    return Combo(GetWidget())->count();
}

TColor TColorBox::GetColor(int AIndex) const {
    // An index outside the list has no data and yields 0, which is black.
    return Combo(GetWidget())->itemData(AIndex).toUInt();
}

std::string TColorBox::GetColorName(int AIndex) const {
    return Combo(GetWidget())->itemText(AIndex).toStdString();
}

TColor TColorBox::GetSelected() const {
    const int Index = Combo(GetWidget())->currentIndex();
    return Index < 0 ? clBlack : GetColor(Index);
}

int TColorBox::IndexOfColor(TColor AColor) const {
    // The search skips the custom entry, which may hold the same colour as a named one: black
    // finds "Black" at index 1, not "Custom..." at 0.
    for (int I = (FStyle & cbCustomColor) ? 1 : 0; I < GetItemCount(); ++I)
        if (GetColor(I) == AColor) return I;
    return -1;
}

void TColorBox::SetCustomEntry(TColor AColor) {
    QComboBox* Box = Combo(GetWidget());
    if (FStyle & cbCustomColor) {
        Box->setItemData(0, QVariant::fromValue<uint>(AColor));
        Box->setItemIcon(0, Swatch(AColor));
        FLastIndex = 0;
    } else {
        // Without a custom slot the colour is appended under its hex value, 0x123456 as
        // "$00123456". It stays until the next Fill, and IndexOfColor finds it from then on.
        Box->addItem(Swatch(AColor), QString::asprintf("$%08X", AColor), QVariant::fromValue<uint>(AColor));
        FLastIndex = Box->count() - 1;
    }
    Box->setCurrentIndex(FLastIndex);
}

void TColorBox::SetSelected(TColor AValue) {
    const int Index = IndexOfColor(AValue);
    if (Index < 0) {
        SetCustomEntry(AValue);
        return;
    }
    FLastIndex = Index;
    Combo(GetWidget())->setCurrentIndex(Index);
}

void TColorBox::UserPicked(int AIndex) {
    if ((FStyle & cbCustomColor) && AIndex == 0) {
        TColor Color = GetColor(0);
        if (!ExecuteColorDialog(Color)) {
            // The combo box has already moved to "Custom...", so a cancel returns it to the last
            // settled entry without raising OnChange.
            Combo(GetWidget())->setCurrentIndex(FLastIndex);
            return;
        }
        SetCustomEntry(Color);
    } else {
        FLastIndex = AIndex;
    }
    if (OnChange) OnChange(this);
}
