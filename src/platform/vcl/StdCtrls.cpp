/*
 * Puts a label and an editable combo box on top of QLabel and QComboBox. The combo box keeps its
 * text and items in the Qt widget and reads them back on each call, while the label holds its own
 * copy of the caption. Key presses and loss of focus reach the combo box through its widget's
 * event override, text changes through a Qt signal, and the handlers run inside GuardHandler. The
 * label measures itself again whenever its caption, focus control or auto-size setting is set.
 */
#include "platform/vcl/StdCtrls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/HandlersQt.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner, new TControlWidget<QLabel>()) {}

void TLabel::SetCaption(const std::string& AValue) {
    FCaption = AValue;
    // Must come before AdjustSize, which measures the text the widget holds.
    static_cast<QLabel*>(GetWidget())->setText(QString::fromStdString(AValue));
    AdjustSize();
}

void TLabel::SetFocusControl(TWinControl* AValue) {
    // The registration moves with the pointer: the old control is let go before the new one is
    // asked to report its removal.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = AValue;
    if (AValue) AValue->FreeNotification(this);
    // With a buddy the "&" is a mark, no longer a character of the text.
    static_cast<QLabel*>(GetWidget())->setBuddy(AValue ? AValue->GetWidget() : nullptr);
    AdjustSize();
}

void TLabel::SetAutoSize(bool AValue) {
    FAutoSize = AValue;
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (!FAutoSize) return;
    const QSize Size = static_cast<QLabel*>(GetWidget())->sizeHint();
    SetBounds(GetLeft(), GetTop(), Size.width(), Size.height());
}

void TLabel::Notification(TComponent* AComponent, TOperation AOperation) {
    TGraphicControl::Notification(AComponent, AOperation);
    // Without this the pointer would outlive the control, and the next SetFocusControl would call
    // into a freed object.
    if (AOperation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

// Typed characters go to the control's key handler before the line edit sees them, so that a
// discarded character is never typed.
class TComboBoxWidget : public TControlWidget<QComboBox> {
public:
    using TControlWidget::TControlWidget;

protected:
    bool event(QEvent* AEvent) override {
        const bool Key = AEvent->type() == QEvent::KeyPress;
        // Events also come while the control is being made or freed: no combo box then.
        auto* Box = Key || AEvent->type() == QEvent::FocusOut ? dynamic_cast<TComboBox*>(Control) : nullptr;
        if (Box && Key) {
            auto* E = static_cast<QKeyEvent*>(AEvent);
            const QByteArray Text = E->text().toLatin1();
            // Keys that give no text, such as the arrows, skip the handler and go on to the combo
            // box.
            if (Text.size() == 1) {
                char Char = Text[0];
                // Stays false when the handler doesn't return normally; the key is then discarded,
                // as if Char had been set to 0.
                bool Ran = false;
                GuardHandler("a key handler", [&] {
                    Box->KeyPress(Char);
                    Ran = true;
                });
                if (!Ran || Char == 0) {
                    // Accepting the event and returning true ends it here, so it isn't passed on
                    // to the parent widget.
                    AEvent->accept();
                    return true;
                }
            }
            return QComboBox::event(AEvent);
        }
        if (Box && AEvent->type() == QEvent::FocusOut && Box->OnExit)
            GuardHandler("an exit handler", [&] { Box->OnExit(Box); });
        return TControlWidget::event(AEvent);
    }
};

namespace {
QComboBox* Combo(QWidget* AWidget) {
    return static_cast<QComboBox*>(AWidget);
}
}  // namespace

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner, new TComboBoxWidget()) {
    SetColor(clWindow);
    SetTabStop(true);
    QComboBox* Box = Combo(GetWidget());
    Box->setEditable(true);
    Box->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: no completion from the items.
    Box->setCompleter(nullptr);
    // OnChange is looked up at each change, so it can be attached or detached at any time.
    QObject::connect(Box, &QComboBox::editTextChanged, Box, [this] {
        if (OnChange) GuardHandler("a change handler", [this] { OnChange(this); });
    });
}

std::vector<std::string> TComboBox::GetItems() const {
    std::vector<std::string> Result;
    for (int I = 0; I < Combo(GetWidget())->count(); ++I)
        Result.push_back(Combo(GetWidget())->itemText(I).toStdString());
    return Result;
}

void TComboBox::SetItems(const std::vector<std::string>& AItems) {
    QComboBox* Box = Combo(GetWidget());
    const QString Text = Box->currentText();
    // Clearing and refilling the list alters the edit text on the way. The signals stay blocked
    // until the old text is back, so OnChange doesn't run.
    const QSignalBlocker Blocker(Box);
    Box->clear();
    for (const std::string& Item : AItems)
        Box->addItem(QString::fromStdString(Item));
    Box->setEditText(Text);
}

int TComboBox::GetItemIndex() const {
    // Goes by the text, not by Qt's current index, and the first match wins: with items "8", "10",
    // "10" the text "10" gives 1.
    return Combo(GetWidget())->findText(Combo(GetWidget())->currentText());
}

void TComboBox::SetItemIndex(int AValue) {
    QComboBox* Box = Combo(GetWidget());
    // An index outside the list, -1 included, empties the text instead of raising.
    if (AValue < 0 || AValue >= Box->count()) {
        Box->setEditText(QString());
        return;
    }
    Box->setCurrentIndex(AValue);
    Box->setEditText(Box->itemText(AValue));
}

std::string TComboBox::GetText() const {
    return Combo(GetWidget())->currentText().toStdString();
}

void TComboBox::SetText(const std::string& AValue) {
    Combo(GetWidget())->setEditText(QString::fromStdString(AValue));
}
