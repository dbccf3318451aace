#pragma once

// Qt side of the controls: the widget classes that hand their events to their control.

#include <QEvent>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include "platform/vcl/Controls.h"

// Turns Qt events into the control's message handlers.
class TControlEvents {
public:
    // True when the event was handled and the widget's own handling must not run.
    static bool Dispatch(TControl* AControl, QWidget* AWidget, QEvent* AEvent);
    // Wheel events the widget itself must not act on (a scroll box scrolls only by messages).
    static bool IsWheel(const QEvent* AEvent) { return AEvent->type() == QEvent::Wheel; }

private:
    static bool Handle(TControl* AControl, QWidget* AWidget, QEvent* AEvent);
};

// What links a widget to the control that owns it; cleared when the control goes.
class TControlWidgetLink {
public:
    TControl* Control = nullptr;

protected:
    ~TControlWidgetLink() = default;
};

// A widget of class QBase whose events reach its control first. With ABlockNativeWheel a wheel
// the control leaves unhandled goes on to the parent without the widget acting on it.
template <class QBase, bool ABlockNativeWheel = false>
class TControlWidget : public QBase, public TControlWidgetLink {
public:
    template <class... A>
    explicit TControlWidget(A&&... AArgs) : QBase(static_cast<A&&>(AArgs)...) {}

protected:
    bool event(QEvent* AEvent) override {
        if (Control && TControlEvents::Dispatch(Control, this, AEvent)) return true;
        if (ABlockNativeWheel && TControlEvents::IsWheel(AEvent)) {
            AEvent->ignore();
            return false;
        }
        return QBase::event(AEvent);
    }
};

// The control of a widget made by a control; nullptr for other widgets.
inline TControl* ControlOfWidget(QWidget* AWidget) {
    auto* Link = dynamic_cast<TControlWidgetLink*>(AWidget);
    return Link ? Link->Control : nullptr;
}

// Drags between windows carry the drag object's id in their mime data; tests make the same data
// to send synthetic drag events. The id is valid until EndDrag.
QMimeData* MakeDragMimeData(TDragObject* ADragObject);
// The drag object of the data; nullptr for data of other drags.
TDragObject* DragObjectOfMimeData(const QMimeData* AData);
// The drag image of a drag object and its hot spot; nullptr when it has none.
const QImage* DragImageOf(TDragObject* ADragObject);
QPoint DragImageHotSpot(TDragObject* ADragObject);
