#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

// Status bars and tab controls. Main thread only.

class TStatusBar;

// One field of a status bar: its width and text.
class TStatusPanel {
public:
    const std::string& GetText() const noexcept { return FText; }
    void SetText(const std::string& AValue);
    int GetWidth() const noexcept { return FWidth; }
    void SetWidth(int AValue);

private:
    friend class TStatusBar;
    TStatusPanel(TStatusBar& ABar, int AIndex) : FBar(ABar), FIndex(AIndex) {}

    TStatusBar& FBar;
    int FIndex;
    std::string FText;
    int FWidth = 50;
};

// A bar of text fields, aligned to the bottom of its parent. The last field reaches to the bar's
// right edge, whatever its width.
class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    int GetPanelCount() const noexcept { return static_cast<int>(FPanels.size()); }
    TStatusPanel& GetPanel(int AIndex) const;  // EListError for a bad index
    TStatusPanel& AddPanel(int AWidth);

protected:
    void Resize() override;

private:
    friend class TStatusPanel;
    void LayoutPanels();

    std::vector<std::unique_ptr<TStatusPanel>> FPanels;
};

// A row of tabs over one page that all tabs share. The children are placed in the control's own
// coordinates, the tabs taking its top, and lie over the page. OnChange comes when the user
// picks another tab, not when TabIndex is set.
class TTabControl : public TWinControl {
public:
    explicit TTabControl(TComponent* AOwner);

    int GetTabCount() const;
    std::string GetTab(int AIndex) const;
    void AddTab(const std::string& ACaption);
    int GetTabIndex() const;
    void SetTabIndex(int AValue);
    // The width the tabs take at the font they show.
    int GetTabsWidth() const;

    TNotifyEvent OnChange;

protected:
    void AlignControls() override;

private:
    bool FSettingIndex = false;
};
