/*
 * Lets a pin's connections be edited from its property. Editing builds a TVLPinConnections, which
 * sorts pins of the same module into connected and connectable, and passes it to the installed
 * presenter or, with none installed, to a modal dialog. The dialog changes connections only
 * through that object, which rereads its lists and tells the designer of a change; the dialog then
 * fills its widgets again. Widget rows and list entries must keep the same order, since a row
 * number serves as the list index.
 */
#include "platform/components/dsn/VLPinPropertyEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ide/DesignIntf.h"

namespace {

// Empty at first, which stands for the dialog.
TPinConnectionsPresenter& Presenter() {
    static TPinConnectionsPresenter Current;
    return Current;
}

void ShowDialog(TVLPinConnections& AConnections) {
    TVLPinConnectionsDialog Dialog(AConnections, QApplication::activeWindow());
    Dialog.exec();
}

class TVLPinPropertyEditor : public TInterfacedObject, public IProperty {
public:
    static IPtr<IProperty> Create(const TPropertyEditorContext& AContext) {
        return IPtr<IProperty>(new TVLPinPropertyEditor(AContext));
    }
    std::string GetName() override { return FContext.Prop->GetName(); }
    void Edit() override {
        // A property whose value is null or no pin leaves Edit without effect.
        auto* Pin = dynamic_cast<TVLBasicPin*>(FContext.Prop->GetObject(FContext.Holder));
        if (Pin == nullptr) return;
        // Lives only for the presenter's call, so a presenter must not keep the reference.
        TVLPinConnections Connections(Pin, FContext.Designer);
        // A copy is called, so a presenter that installs another one while it runs does not
        // destroy itself.
        const TPinConnectionsPresenter Show = Presenter() ? Presenter() : ShowDialog;
        Show(Connections);
    }
    void GetProperties(const std::function<void(const IPtr<IProperty>&)>&) override {}

protected:
    explicit TVLPinPropertyEditor(TPropertyEditorContext AContext) : FContext(std::move(AContext)) {}

private:
    TPropertyEditorContext FContext;
};

}  // namespace

TVLPinConnections::TVLPinConnections(TVLBasicPin* APin, IDesigner* ADesigner)
    : FPin(APin), FDesigner(ADesigner) {
    Refresh();
}

std::string TVLPinConnections::Label(const TVLBasicPin* APin) {
    return APin->GetLabelName(false);
}

// Rebuilds both lists from the registry of all open modules, in registration order. A pin without
// a root component gets two empty lists.
void TVLPinConnections::Refresh() {
    FConnected.clear();
    FCandidates.clear();
    TComponent* Root = FPin->GetRootComponent();
    for (int32_t I = 0; I < VLGetPinCount(); ++I) {
        TVLBasicPin* Other = VLGetPin(I);
        // Converter pins have no root: a converted connection shows as its far pin.
        if (Other == FPin || Root == nullptr || Other->GetRootComponent() != Root) continue;
        // Connected is tested first, so no pin lands in both lists; one that passes neither test
        // is left out. The true admits connections through a converter.
        if (FPin->IsConnectedToPin(Other))
            FConnected.push_back(Other);
        else if (FPin->CanConnectToPin(Other, true))
            FCandidates.push_back(Other);
    }
}

void TVLPinConnections::Disconnect(TVLBasicPin* AOther) {
    FPin->DisconnectFromPin(AOther);
    // Refresh comes before the notice, so code reacting to it finds the lists up to date.
    Refresh();
    if (FDesigner) FDesigner->Modified();
}

bool TVLPinConnections::Connect(TVLBasicPin* AOther) {
    const bool Connected = FPin->ConnectToPin(AOther);
    Refresh();
    // A refused connection sends no notice, though the lists are reread either way.
    if (Connected && FDesigner) FDesigner->Modified();
    return Connected;
}

TPinConnectionsPresenter SetPinConnectionsPresenter(TPinConnectionsPresenter APresenter) {
    return std::exchange(Presenter(), std::move(APresenter));
}

TVLPinConnectionsDialog::TVLPinConnectionsDialog(TVLPinConnections& AConnections, QWidget* AParent)
    : QDialog(AParent), FConnections(AConnections) {
    setWindowTitle(
        QString::fromStdString("Connections of " + TVLPinConnections::Label(AConnections.GetPin())));
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(new QLabel("Connected to:", this), 0, 0, 1, 2);
    ConnectedList = new QListWidget(this);
    Grid->addWidget(ConnectedList, 1, 0);
    DisconnectButton = new QPushButton("Disconnect", this);
    Grid->addWidget(DisconnectButton, 1, 1, Qt::AlignTop);
    Grid->addWidget(new QLabel("Connect to:", this), 2, 0, 1, 2);
    CandidatesBox = new QComboBox(this);
    Grid->addWidget(CandidatesBox, 3, 0);
    ConnectButton = new QPushButton("Connect", this);
    Grid->addWidget(ConnectButton, 3, 1);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Grid->addWidget(Buttons, 4, 0, 1, 2);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ConnectedList, &QListWidget::currentRowChanged, this,
            [this](int ARow) { DisconnectButton->setEnabled(ARow >= 0); });
    connect(DisconnectButton, &QPushButton::clicked, this, [this] {
        const int Row = ConnectedList->currentRow();
        if (Row < 0 || Row >= static_cast<int>(FConnections.GetConnected().size())) return;
        // The pointer is passed by value, so it outlasts the rebuilding of the list it came from.
        FConnections.Disconnect(FConnections.GetConnected()[static_cast<size_t>(Row)]);
        Fill();
    });
    connect(ConnectButton, &QPushButton::clicked, this, [this] {
        const int Index = CandidatesBox->currentIndex();
        if (Index < 0 || Index >= static_cast<int>(FConnections.GetCandidates().size())) return;
        FConnections.Connect(FConnections.GetCandidates()[static_cast<size_t>(Index)]);
        Fill();
    });
    Fill();
}

void TVLPinConnectionsDialog::Fill() {
    ConnectedList->clear();
    for (TVLBasicPin* Pin : FConnections.GetConnected())
        ConnectedList->addItem(QString::fromStdString(TVLPinConnections::Label(Pin)));
    CandidatesBox->clear();
    for (TVLBasicPin* Pin : FConnections.GetCandidates())
        CandidatesBox->addItem(QString::fromStdString(TVLPinConnections::Label(Pin)));
    // A refill leaves no row chosen; currentRowChanged enables the button once one is.
    DisconnectButton->setEnabled(false);
    // The box selects its first item by itself, so having one item is enough.
    ConnectButton->setEnabled(CandidatesBox->count() > 0);
}

void VLRegisterPinPropertyEditor() {
    RegisterPropertyEditor(ClassOf<TVLBasicPin>(), TVLPinPropertyEditor::Create);
}

void VLUnregisterPinPropertyEditor() {
    RegisterPropertyEditor(ClassOf<TVLBasicPin>(), {});
}
