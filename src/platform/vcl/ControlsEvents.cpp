// Qt events become the controls' message handlers.

#include <functional>
#include <map>

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/HandlersQt.h"
#include "platform/vcl/Menus.h"

namespace {

// Each modifier and button is tested on its own, so the result is a union: Shift with the left
// button held gives ssShift | ssLeft. Other buttons add nothing. ssDouble never comes from here;
// Handle adds it for a double click.
TShiftState ShiftOf(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons) {
    TShiftState Result = 0;
    if (AModifiers & Qt::ShiftModifier) Result |= ssShift;
    if (AModifiers & Qt::AltModifier) Result |= ssAlt;
    if (AModifiers & Qt::ControlModifier) Result |= ssCtrl;
    if (AButtons & Qt::LeftButton) Result |= ssLeft;
    if (AButtons & Qt::RightButton) Result |= ssRight;
    if (AButtons & Qt::MiddleButton) Result |= ssMiddle;
    return Result;
}

// AResult is written only when the result is true, so a caller must test the result before it
// reads the button.
bool ButtonOf(Qt::MouseButton AButton, TMouseButton& AResult) {
    switch (AButton) {
        case Qt::LeftButton:
            AResult = mbLeft;
            return true;
        case Qt::RightButton:
            AResult = mbRight;
            return true;
        case Qt::MiddleButton:
            AResult = mbMiddle;
            return true;
        default:
            return false;
    }
}

// 0 means that the key has no virtual key here; the KeyPress case then skips the menu search and
// KeyDown, but may still send a character.
uint16_t VirtualKeyOf(const QKeyEvent& AEvent) {
    switch (AEvent.key()) {
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        // Qt tells the main Return key from the keypad's Enter; both become VK_RETURN.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            break;
    }
    const int Key = AEvent.key();
    // Qt's codes for digits and letters are their ASCII codes, which are also the virtual key
    // codes. Letters come as capitals with or without Shift: "a" and "A" both give 0x41.
    if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z))
        return static_cast<uint16_t>(Key);
    return 0;
}

// The nearest form around AControl, when it previews its controls' keys.
TWinControl* KeyPreviewFormOf(const TControl* AControl) {
    // The walk starts at the parent, so a focused form is not its own preview form and does not
    // get the key twice. The first form met decides: if it does not preview, forms further out are
    // not asked.
    for (TWinControl* P = AControl->GetParent(); P; P = P->GetParent())
        if (auto* Form = dynamic_cast<TForm*>(P)) return Form->GetKeyPreview() ? Form : nullptr;
    return nullptr;
}

// Offers a key to the popup menus of the focused control and the controls inside it (a form may
// hand the focus to the form around it), then of its parents; true when an item took it.
bool IsMenuKey(TWinControl* AFocused, TShortCut AShortCut) {
    // A std::function because the lambda calls itself. It goes depth first, a control's own menu
    // before its children's. Invisible children are skipped with everything inside them; the
    // control the search starts from is not tested for visibility.
    const std::function<bool(TControl*)> Inside = [&](TControl* AControl) {
        if (TPopupMenu* Menu = AControl->GetPopupMenu(); Menu && Menu->IsShortCut(AShortCut)) return true;
        if (auto* Win = dynamic_cast<TWinControl*>(AControl))
            for (int I = 0; I < Win->GetControlCount(); ++I)
                if (Win->GetControl(I)->GetVisible() && Inside(Win->GetControl(I))) return true;
        return false;
    };
    if (Inside(AFocused)) return true;
    // On the way up only the parents' own menus are asked, not those of their other children.
    for (TWinControl* P = AFocused->GetParent(); P; P = P->GetParent())
        if (TPopupMenu* Menu = P->GetPopupMenu(); Menu && Menu->IsShortCut(AShortCut)) return true;
    return false;
}

constexpr char DragObjectMimeType[] = "application/x-velter-drag-object";

// Drag objects reachable from the mime data of a running or injected drag, by id.
std::map<quint64, TDragObject*>& DragObjects() {
    static std::map<quint64, TDragObject*> Objects;
    return Objects;
}

// The drag object over a control, for the leave notice that carries no data.
TDragObject*& CurrentDragObject() {
    static TDragObject* Object = nullptr;
    return Object;
}

}  // namespace

// The map keeps a plain pointer, so the object must live until EndDrag. Ids count up from 1 and
// are not reused, so data that outlives its drag finds no entry instead of a later drag's object.
QMimeData* MakeDragMimeData(TDragObject* ADragObject) {
    static quint64 LastId = 0;
    const quint64 Id = ++LastId;
    DragObjects()[Id] = ADragObject;
    auto* Data = new QMimeData;
    // The id travels as decimal text, "3" for the third drag, and DragObjectOfMimeData parses it
    // back.
    Data->setData(DragObjectMimeType, QByteArray::number(Id));
    return Data;
}

TDragObject* DragObjectOfMimeData(const QMimeData* AData) {
    if (!AData || !AData->hasFormat(DragObjectMimeType)) return nullptr;
    // Text that is no number parses to 0, which is never an id because LastId is raised before its
    // first use.
    auto It = DragObjects().find(AData->data(DragObjectMimeType).toULongLong());
    return It == DragObjects().end() ? nullptr : It->second;
}

// Erasing by object drops every id made for it. Both kinds of reference go before Free, or a later
// lookup could return a freed object. An object that frees itself must not be used after this
// call.
void EndDrag(TDragObject* ADragObject) {
    std::erase_if(DragObjects(), [ADragObject](const auto& AEntry) { return AEntry.second == ADragObject; });
    if (CurrentDragObject() == ADragObject) CurrentDragObject() = nullptr;
    if (ADragObject && ADragObject->FreesItself()) Free(ADragObject);
}

void BeginDrag(TControl* ASource, TDragObject* ADragObject) {
    // Not deleted here: Qt deletes the QDrag after the drag, and the QDrag owns the mime data
    // given to it.
    auto* Drag = new QDrag(ASource->GetWidget());
    Drag->setMimeData(MakeDragMimeData(ADragObject));
    if (const QImage* Image = DragImageOf(ADragObject)) {
        Drag->setPixmap(QPixmap::fromImage(*Image));
        Drag->setHotSpot(DragImageHotSpot(ADragObject));
    }
    // Returns only when the drag is over, so the object stays registered while the controls
    // receive their drag events; EndDrag must come after it.
    Drag->exec(Qt::CopyAction);
    EndDrag(ADragObject);
}

bool TControlEvents::Handle(TControl* AControl, QWidget* AWidget, QEvent* AEvent) {
    auto* Win = dynamic_cast<TWinControl*>(AControl);
    {
        switch (AEvent->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease: {
                auto* E = static_cast<QMouseEvent*>(AEvent);
                TMouseButton Button;
                if (!ButtonOf(E->button(), Button)) return false;
                TShiftState Shift = ShiftOf(E->modifiers(), E->buttons() | E->button());
                const QPoint P = E->position().toPoint();
                // The released button must not count as held, so MouseUp gets a state from
                // buttons() alone: letting go of the left button while the right is down gives
                // ssRight without ssLeft.
                if (AEvent->type() == QEvent::MouseButtonRelease) {
                    // Released before MouseUp runs, so a capture taken by that handler is not
                    // undone here.
                    AControl->SetMouseCapture(false);
                    AControl->MouseUp(Button, ShiftOf(E->modifiers(), E->buttons()), P.x(), P.y());
                } else if (AEvent->type() == QEvent::MouseButtonDblClick) {
                    // Qt sends a double click in place of the second press, so MouseDown has to be
                    // called here too, or the control would see two releases for one press.
                    AControl->DblClick();
                    AControl->MouseDown(Button, Shift | ssDouble, P.x(), P.y());
                } else {
                    AControl->MouseDown(Button, Shift, P.x(), P.y());
                }
                AEvent->accept();
                // A control with native input returns false, so that its Qt widget also acts on
                // the click; for other controls the event ends here.
                return !AControl->HasNativeInput();
            }
            case QEvent::MouseMove: {
                auto* E = static_cast<QMouseEvent*>(AEvent);
                const QPoint G = E->globalPosition().toPoint();
                // The hit test takes screen coordinates, while MouseMove below takes the widget's
                // own.
                AControl->WMNCHitTest({G.x(), G.y()});
                if (!AControl->WMSetCursor()) AControl->ShowCursor(AControl->GetCursor());
                const QPoint P = E->position().toPoint();
                AControl->MouseMove(ShiftOf(E->modifiers(), E->buttons()), P.x(), P.y());
                AEvent->accept();
                return !AControl->HasNativeInput();
            }
            case QEvent::Enter:
                AControl->CMMouseEnter();
                return false;
            case QEvent::Leave:
                AControl->CMMouseLeave();
                return false;
            case QEvent::Wheel: {
                auto* E = static_cast<QWheelEvent*>(AEvent);
                const int Delta = E->angleDelta().y();
                // A purely horizontal wheel movement is left to the widget.
                if (Delta == 0) return false;
                const QPoint G = E->globalPosition().toPoint();
                const TShiftState Shift = ShiftOf(E->modifiers(), E->buttons());
                // Bubbles through the parent controls here: Qt passes only spontaneous wheel
                // events on to parents.
                for (TControl* C = AControl; C; C = C->GetParent()) {
                    // Only the sign of Delta counts: 120 and 15 both make one DoMouseWheelUp call.
                    // The screen position holds for every control on the way up without
                    // conversion.
                    const bool Handled = Delta > 0 ? C->DoMouseWheelUp(Shift, {G.x(), G.y()})
                                                   : C->DoMouseWheelDown(Shift, {G.x(), G.y()});
                    if (Handled) {
                        AEvent->accept();
                        return true;
                    }
                    // Tested after the control has had its turn: a native input that did not
                    // handle the wheel ends the climb and leaves the event to Qt.
                    if (C->HasNativeInput()) return false;
                }
                // Every control up the chain was asked; the widgets must not act on it.
                AEvent->accept();
                return true;
            }
            case QEvent::KeyPress: {
                if (!Win) return false;
                auto* E = static_cast<QKeyEvent*>(AEvent);
                TWinControl* Preview = KeyPreviewFormOf(Win);
                uint16_t Key = VirtualKeyOf(*E);
                const TShiftState Shift = ShiftOf(E->modifiers(), Qt::NoButton);
                bool MenuKey = false;
                // The search has its own guard: if it fails, MenuKey stays false and the key still
                // goes on to KeyDown.
                if (Key != 0)
                    GuardHandler("a menu shortcut", [&] { MenuKey = IsMenuKey(Win, ShortCut(Key, Shift)); });
                if (MenuKey) {
                    AEvent->accept();
                    return true;
                }
                if (Key != 0 && Preview) Preview->KeyDown(Key, Shift);
                // Key is tested again after the form's turn, so a key that is 0 by then does not
                // reach the control. Char is treated the same way below.
                if (Key != 0) Win->KeyDown(Key, Shift);
                const QByteArray Text = E->text().toLatin1();
                // The text, not the key code, decides about KeyPress: "." has no virtual key here
                // but still arrives as a character, while an arrow key has no text and gives
                // KeyDown only.
                if (Text.size() == 1) {
                    char Char = Text[0];
                    if (Preview) Preview->KeyPress(Char);
                    if (Char != 0) Win->KeyPress(Char);
                }
                AEvent->accept();
                return !AControl->HasNativeInput();
            }
            case QEvent::Paint: {
                TCanvas* Canvas = AControl->GetPaintCanvas();
                if (!Canvas) return false;
                // The cast is unchecked: a control that returns a paint canvas must give it a
                // TPainterCanvasTarget.
                auto& Target = static_cast<TPainterCanvasTarget&>(Canvas->GetTarget());
                QPainter Painter(AWidget);
                if (AControl->WMEraseBkgnd())
                    Painter.fillRect(AWidget->rect(), ToQColor(AControl->GetColor()));
                Target.SetPainter(&Painter);
                AControl->FInPaint = true;
                // Cleared before painting, so that only requests made during this paint cause
                // another one.
                AControl->FPaintAgain = false;
                try {
                    AControl->PaintControl();
                } catch (...) {
                    // Painter is a local of this case, so the target must let go of it before the
                    // exception destroys it.
                    Target.SetPainter(nullptr);
                    AControl->FInPaint = false;
                    throw;
                }
                Target.SetPainter(nullptr);
                AControl->FInPaint = false;
                // An update asked for during the paint is merged into it by Qt; ask again after it.
                if (AControl->FPaintAgain) {
                    // The zero timer fires from the event loop, after this paint has ended. The
                    // QPointer is null if the widget has been destroyed by then.
                    QTimer::singleShot(0, AWidget, [W = QPointer<QWidget>(AWidget)] {
                        if (W) W->update();
                    });
                }
                return true;
            }
            case QEvent::Resize:
            case QEvent::Move:
                AControl->GeometryChanged();
                return false;
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* E = static_cast<QDropEvent*>(AEvent);
                TDragObject* Source = DragObjectOfMimeData(E->mimeData());
                if (!Source) return false;
                // Remembered for DragLeave, whose event has no mime data to look the object up in.
                CurrentDragObject() = Source;
                const QPoint P = E->position().toPoint();
                bool Accept = false;
                AControl->DragOver(Source, P.x(), P.y(),
                                   AEvent->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove, Accept);
                if (Accept)
                    E->acceptProposedAction();
                else
                    E->ignore();
                return true;
            }
            case QEvent::DragLeave: {
                // Cleared before the handler runs, so the drag object is forgotten even if
                // DragOver throws. The position is passed as 0, 0 because the event has none, and
                // Accept is not read afterwards.
                TDragObject* Source = std::exchange(CurrentDragObject(), nullptr);
                if (!Source) return false;
                bool Accept = false;
                AControl->DragOver(Source, 0, 0, dsDragLeave, Accept);
                return true;
            }
            case QEvent::Drop: {
                auto* E = static_cast<QDropEvent*>(AEvent);
                TDragObject* Source = DragObjectOfMimeData(E->mimeData());
                if (!Source) return false;
                // Qt sends no DragLeave after a drop, so the object is forgotten here.
                CurrentDragObject() = nullptr;
                const QPoint P = E->position().toPoint();
                // Accepted before the handler runs, so a DragDrop that throws does not change the
                // answer to the drag's source.
                E->acceptProposedAction();
                AControl->DragDrop(Source, P.x(), P.y());
                return true;
            }
            default:
                return false;
        }
    }
}

bool TControlEvents::Dispatch(TControl* AControl, QWidget* AWidget, QEvent* AEvent) {
    bool Handled = true;  // a handler that failed has handled its event
    // If Handle throws, the assignment does not happen and Handled stays true, so the widget's own
    // handling is skipped as well.
    GuardHandler("an event handler", [&] { Handled = Handle(AControl, AWidget, AEvent); });
    return Handled;
}
