/*
 * Builds a status bar and a tab control out of plain Qt child widgets, which are looked up under
 * the control's widget when needed instead of being kept in fields. Status panels hold text and
 * width, and a change of width or bar size lays out the whole row again. The tab control leaves
 * its tabs and current index to the QTabBar, and a flag shared by its setters and the change
 * handler separates the program's changes from the user's.
 */
#include "platform/vcl/ComCtrls.h"

#include <QLabel>
#include <QTabBar>
#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/HandlersQt.h"

namespace {

// The status bar's widget keeps one label per panel, in panel order.
QLabel* PanelLabel(QWidget* ABar, int AIndex) {
    // The name is the panel's index in decimal, as AddPanel sets it. Panels are only appended, so
    // an index keeps naming the same label.
    return ABar->findChild<QLabel*>(QString::number(AIndex), Qt::FindDirectChildrenOnly);
}

// The tab control's widget holds the tab bar and the shared page.
QTabBar* TabBar(QWidget* AWidget) {
    return AWidget->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* Page(QWidget* AWidget) {
    // Searching direct children only keeps the lookup out of nested controls, which may have a
    // page of their own.
    return AWidget->findChild<QWidget*>("page", Qt::FindDirectChildrenOnly);
}

}  // namespace

void TStatusPanel::SetText(const std::string& AValue) {
    FText = AValue;
    PanelLabel(FBar.GetWidget(), FIndex)->setText(QString::fromStdString(AValue));
}

void TStatusPanel::SetWidth(int AValue) {
    FWidth = AValue;
    FBar.LayoutPanels();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner, new TControlWidget<QWidget>()) {
    // Its parent may be a control that paints only its own picture.
    GetWidget()->setAutoFillBackground(true);
    SetBounds(0, 0, 100, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

TStatusPanel& TStatusBar::GetPanel(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetPanelCount()) throw EListError(AIndex);
    return *FPanels[static_cast<size_t>(AIndex)];
}

TStatusPanel& TStatusBar::AddPanel(int AWidth) {
    const int Index = GetPanelCount();
    // Each panel is allocated separately, so references handed out earlier survive growth of the
    // vector. The constructor is private, which rules out make_unique.
    FPanels.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(*this, Index)));
    auto* Label = new QLabel(GetWidget());
    // LayoutPanels finds the label by this name, so it must be set before the layout below.
    Label->setObjectName(QString::number(Index));
    Label->setTextFormat(Qt::PlainText);
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    Label->show();
    FPanels.back()->FWidth = AWidth;
    LayoutPanels();
    return *FPanels.back();
}

void TStatusBar::Resize() {
    TWinControl::Resize();
    LayoutPanels();
}

void TStatusBar::LayoutPanels() {
    int X = 0;
    for (int I = 0; I < GetPanelCount(); ++I) {
        const bool Last = I == GetPanelCount() - 1;
        // In a bar 300 wide with panels of 100 and 50, the last gets max(200, 50) = 200. In a bar
        // 120 wide it keeps 50 and runs past the right edge.
        const int Width = Last ? std::max(GetWidth() - X, FPanels.back()->GetWidth())
                               : FPanels[static_cast<size_t>(I)]->GetWidth();
        PanelLabel(GetWidget(), I)->setGeometry(X + 2, 0, std::max(Width - 4, 0), GetHeight());
        X += Width;
    }
}

TTabControl::TTabControl(TComponent* AOwner) : TWinControl(AOwner, new TControlWidget<QWidget>()) {
    auto* Bar = new QTabBar(GetWidget());
    Bar->setDrawBase(true);
    Bar->show();
    auto* PageWidget = new QWidget(GetWidget());
    PageWidget->setObjectName("page");
    PageWidget->show();
    QObject::connect(Bar, &QTabBar::currentChanged, GetWidget(), [this](int) {
        // Qt emits currentChanged for changes made by code too, and the flag filters those out.
        if (FSettingIndex || !OnChange) return;
        GuardHandler("a change handler", [this] { OnChange(this); });
    });
}

int TTabControl::GetTabsWidth() const {
    // The bar itself is stretched to the control's width, so its size hint is what tells the room
    // the tabs need.
    return TabBar(GetWidget())->sizeHint().width();
}

void TTabControl::AlignControls() {
    QTabBar* Bar = TabBar(GetWidget());
    const int BarHeight = Bar->sizeHint().height();
    Bar->setGeometry(0, 0, GetWidth(), BarHeight);
    // With a height of 200 and a bar of 24, the page starts at 24 and is 176 high. A control
    // shorter than its bar gets a page of height 0.
    Page(GetWidget())->setGeometry(0, BarHeight, GetWidth(), std::max(GetHeight() - BarHeight, 0));
    // Below the children, which share the control's widget.
    Page(GetWidget())->lower();
    TWinControl::AlignControls();
}

int TTabControl::GetTabCount() const {
    return TabBar(GetWidget())->count();
}

std::string TTabControl::GetTab(int AIndex) const {
    // QTabBar answers an empty text for a bad index, so the check is made here.
    if (AIndex < 0 || AIndex >= GetTabCount()) throw EListError(AIndex);
    return TabBar(GetWidget())->tabText(AIndex).toStdString();
}

void TTabControl::AddTab(const std::string& ACaption) {
    // The first tab added becomes current and emits currentChanged within addTab, which must not
    // reach OnChange.
    FSettingIndex = true;
    TabBar(GetWidget())->addTab(QString::fromStdString(ACaption));
    FSettingIndex = false;
}

int TTabControl::GetTabIndex() const {
    // Gives -1 while there are no tabs.
    return TabBar(GetWidget())->currentIndex();
}

void TTabControl::SetTabIndex(int AValue) {
    FSettingIndex = true;
    // The signal is emitted inside this call, so the flag need only be set around it. Qt ignores
    // an index out of range.
    TabBar(GetWidget())->setCurrentIndex(AValue);
    FSettingIndex = false;
}
