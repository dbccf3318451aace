/*
 * Builds Qt mouse, wheel and key events and delivers them with sendEvent, so the widget has
 * handled the event by the time a helper returns. Positions are in the widget's own coordinates;
 * the global position is worked out from them.
 */
#pragma once

// Synthetic Qt input for control tests: events are sent synchronously to the control's widget.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/vcl/Controls.h"

inline void SendMouse(QWidget* AWidget, QEvent::Type AType, QPoint APos,
                      Qt::MouseButton AButton = Qt::LeftButton,
                      Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    // The buttons held once the event has happened: a release or a move reports none, a press or
    // double-click reports AButton. A move therefore arrives as a hover, whatever was pressed
    // before.
    const Qt::MouseButtons Buttons = AType == QEvent::MouseButtonRelease || AType == QEvent::MouseMove
                                         ? Qt::MouseButtons()
                                         : Qt::MouseButtons(AButton);
    QMouseEvent Event(AType, QPointF(APos), QPointF(AWidget->mapToGlobal(APos)),
                      AType == QEvent::MouseMove ? Qt::NoButton : AButton, Buttons, AModifiers);
    QCoreApplication::sendEvent(AWidget, &Event);
}

inline void SendMouse(TControl* AControl, QEvent::Type AType, QPoint APos,
                      Qt::MouseButton AButton = Qt::LeftButton,
                      Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    SendMouse(AControl->GetWidget(), AType, APos, AButton, AModifiers);
}

// Wheel notches up (ANotches > 0) or down at APos of the widget.
inline void SendWheel(QWidget* AWidget, QPoint APos, int ANotches,
                      Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    // One notch is 120 units of angle delta, so ANotches = -2 sends -240.
    QWheelEvent Event(QPointF(APos), QPointF(AWidget->mapToGlobal(APos)), QPoint(), QPoint(0, 120 * ANotches),
                      Qt::NoButton, AModifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(AWidget, &Event);
}

// Sends the press alone; no release follows.
inline void SendKey(QWidget* AWidget, int AKey, const QString& AText = QString(),
                    Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    QKeyEvent Event(QEvent::KeyPress, AKey, AModifiers, AText);
    QCoreApplication::sendEvent(AWidget, &Event);
}
