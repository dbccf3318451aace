#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "platform/inplace/DunrakInplace.h"

class IDesigner;

// A window of its own that shows one hosted editor of a component, outside the diagram, as a
// component editor's verb opens it: titled "<component> - <editor>", sized to the editor's
// window, which it paints and keeps until it closes (freed on close). It stays above the active
// window and does not keep the program running. Main thread only.
class TVLHostedEditorWindow : public QWidget {
public:
    TVLHostedEditorWindow(const IPtr<IHostedComponentEditor>& AEditor, const IPtr<IHostedWindow>& AWindow,
                          const QString& ATitle, QWidget* AParent);
    ~TVLHostedEditorWindow() override;

    IHostedWindow* GetHostedWindow() const { return FWindow.get(); }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    IPtr<IHostedComponentEditor> FEditor;
    IPtr<IHostedWindow> FWindow;
};

// Opens AComponent's hosted editor named AEditorName in a window of its own and answers it;
// nullptr when the component offers no such editor or the editor gives no window.
TVLHostedEditorWindow* VLShowHostedEditorWindow(TComponent* AComponent, IDesigner* ADesigner,
                                                const std::string& AEditorName);
// The windows open, in opening order.
std::vector<TVLHostedEditorWindow*> VLHostedEditorWindows();
void VLCloseHostedEditorWindows();
