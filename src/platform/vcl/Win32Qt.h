#pragma once

// How a Qt window joins the window-handle table of Win32.h.

#include <QImage>
#include <QWidget>

#include "platform/vcl/Win32.h"

// Gives AWidget a handle whose posted messages reach AWndProc on the main thread. Main thread.
// The entry leaves the table when UnregisterWindow is called or, at the latest, while AWidget is
// being destroyed, before it is gone: a message posted after that is dropped.
HWND RegisterWindow(QWidget* AWidget, TWndMethod AWndProc);
// Removes the entry and drops the messages still queued for it. Main thread; unknown ids are ignored.
void UnregisterWindow(HWND AWnd);
// The widget of a window handle; nullptr for a handle that is gone. Main thread.
QWidget* WidgetOfWindow(HWND AWnd);
// What a layered window shows (UpdateLayeredWindow), for checks without a screen.
QImage LayeredWindowImage(HWND AWnd);
