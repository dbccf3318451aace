/*
 * Shows a component's hosted editor in a separate Qt window. The show function looks the editor up
 * by name, has it create its window and wraps both in a widget, which paints the hosted window
 * through an off-screen bitmap. Each widget enters itself in a static list, from which the open
 * windows are listed and closed.
 */
#include "platform/components/dsn/VLHostedEditorWindow.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include "platform/ide/DunrakDelphiDesign.h"
#include "platform/pictal/PictalQt.h"

namespace {
// A QPointer turns null when its window is destroyed, so the list may hold null entries: the
// constructor drops them and readers must skip them.
std::vector<QPointer<TVLHostedEditorWindow>>& Windows() {
    static std::vector<QPointer<TVLHostedEditorWindow>> List;
    return List;
}
}  // namespace

TVLHostedEditorWindow::TVLHostedEditorWindow(const IPtr<IHostedComponentEditor>& AEditor,
                                             const IPtr<IHostedWindow>& AWindow, const QString& ATitle,
                                             QWidget* AParent)
    : QWidget(AParent, Qt::Tool), FEditor(AEditor), FWindow(AWindow) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(ATitle);
    const TSize Size = FWindow->GetWindowSize();
    resize(Size.cx, Size.cy);
    auto& List = Windows();
    List.erase(std::remove(List.begin(), List.end(), nullptr), List.end());
    List.push_back(this);
}

TVLHostedEditorWindow::~TVLHostedEditorWindow() {
    // The editor closes its window while FWindow still holds it; only then is that reference
    // dropped.
    FEditor->CloseHostedWindow();
    FWindow.reset();
}

void TVLHostedEditorWindow::paintEvent(QPaintEvent*) {
    WPXBitmap Bitmap(width(), height());
    {
        // The inner block destroys the graphics object before the bitmap's image is read below.
        std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(Bitmap);
        FWindow->PaintTo({0, 0}, {width(), height()}, *Graphics, 0xFF000000);
    }
    QPainter(this).drawImage(0, 0, Bitmap.Impl().Image);
}

TVLHostedEditorWindow* VLShowHostedEditorWindow(TComponent* AComponent, IDesigner* ADesigner,
                                                const std::string& AEditorName) {
    const IPtr<IBasicDesigner> Designer = TDelegatedDesignerProxy::Create(IPtr<IDesigner>(ADesigner));
    const IPtr<IHostedComponentEditors> Editors =
        GetHostedComponentEditors(AComponent, Designer.get(), false);
    for (int32_t I = 0; Editors && I < Editors->GetCount(); ++I) {
        const IPtr<IHostedComponentEditor> Editor = Editors->GetItem(I);
        // The first editor of that name decides: if it gives no window, later ones are not tried.
        if (Editor->GetEditorName() != AEditorName) continue;
        const IPtr<IHostedWindow> Window = Editor->CreateHostedWindow(nullptr, TDesignMode::Design);
        if (!Window) return nullptr;
        const QString Title = QString::fromStdString(AComponent->GetName() + " - " + AEditorName);
        auto* Shown = new TVLHostedEditorWindow(Editor, Window, Title, QApplication::activeWindow());
        Shown->show();
        return Shown;
    }
    return nullptr;
}

std::vector<TVLHostedEditorWindow*> VLHostedEditorWindows() {
    std::vector<TVLHostedEditorWindow*> Result;
    for (const auto& W : Windows())
        if (W) Result.push_back(W.data());
    return Result;
}

void VLCloseHostedEditorWindows() {
    // Using delete runs each destructor before this returns, whereas close() would leave it to a
    // deferred deletion.
    for (TVLHostedEditorWindow* W : VLHostedEditorWindows())
        delete W;
    Windows().clear();
}
