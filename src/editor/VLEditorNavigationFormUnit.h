#pragma once

#include <memory>

#include "editor/VLEditorToolFormUnit.h"
#include "graph/VLEditorDesignerIntf.h"
#include "platform/pictal/PictalTypes.h"
#include "platform/vcl/Forms.h"

class TVLEGraph;

// The preview: the whole diagram of one graph scaled to the window, with the editor view's
// visible part marked as a green rectangle that can be dragged to scroll the editor. A surface of
// the graph beside the primary one. Owned by the dock window; its interface count does not govern
// its life; it unlinks itself and drops its view when freed. Main thread only, except
// RequestInvalidate.
class TVLEditorNavigationForm : public TForm, public IDefignerForm {
public:
    explicit TVLEditorNavigationForm(TComponent* AOwner);
    ~TVLEditorNavigationForm() override;
    // Unlinks from the graph before any part of the form goes, so that no call from the routing
    // thread runs into a form being destroyed.
    void BeforeDestruction() override;

    int32_t AddRef() noexcept override { return 1; }
    int32_t Release() noexcept override { return 1; }

    // IDefignerForm.
    void CalculateDrawingSize() override { Invalidate(); }
    bool ComponentEditor(TVLEComponent*) override { return false; }
    bool ComponentMenu(TVLEComponent*, const TPoint&) override { return false; }
    void Invalidate() override { TForm::Invalidate(); }
    // Any thread: asks for a repaint of the window.
    void RequestInvalidate() override;
    TControl* GetSurface() override { return this; }
    void UnlinkFromGraph() override;

    void LinkToGraph(TVLEGraph* AGraph);
    // False when AGraph is not the graph shown.
    bool RemoveGraph(TVLEGraph* AGraph);
    TVLEGraph* GetGraph() const { return FGraph; }
    void SetMainViewForm(const IPtr<IVLEditorDesignForm>& AForm);
    void DoMainViewInvalidate(TObject* /*Sender*/) { Invalidate(); }
    // Preview pixels per graph pixel; 0 when the window or the drawing has no room.
    double GetScale();
    // The view rectangle in preview pixels.
    TWPXRectF GetViewRect();

protected:
    bool WMEraseBkgnd() override { return FGraph == nullptr; }
    void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void MouseMove(TShiftState AShift, int X, int Y) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;

private:
    // Drops the view and unlinks from the graph; failures are discarded.
    void ForgetGraphAndView() noexcept;
    void FormPaint(TObject* Sender);

    std::unique_ptr<TBitmap> FDrawBmp;
    TVLEGraph* FGraph = nullptr;
    IPtr<IVLEditorDesignForm> FMainViewForm;
    TWPXRectF FMouseDownRect;
    TPoint FMouseDownPoint;
    bool FMouseIsDown = false;
    HWND FWindowHandle = 0;
};
