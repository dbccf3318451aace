#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/framework/VLPins.h"

class IDesigner;
class QComboBox;
class QListWidget;
class QPushButton;

// The property editor of the example palette's pins, as its design package registers it for
// every pin property: editing a pin shows its connections, which the person can break and add to.
// Main thread only.

// The connections of one pin: the pins of its module it is connected to (through a converter
// too) and those it can be connected to. Each change goes to the designer's modified notice; the
// lists follow it.
class TVLPinConnections {
public:
    TVLPinConnections(TVLBasicPin* APin, IDesigner* ADesigner);

    TVLBasicPin* GetPin() const noexcept { return FPin; }
    const std::vector<TVLBasicPin*>& GetConnected() const noexcept { return FConnected; }
    const std::vector<TVLBasicPin*>& GetCandidates() const noexcept { return FCandidates; }
    void Disconnect(TVLBasicPin* AOther);
    // False when the framework refused the connection.
    bool Connect(TVLBasicPin* AOther);
    // "Component.Pin".
    static std::string Label(const TVLBasicPin* APin);

private:
    void Refresh();

    TVLBasicPin* FPin;
    IDesigner* FDesigner;
    std::vector<TVLBasicPin*> FConnected;
    std::vector<TVLBasicPin*> FCandidates;
};

// Shows the connections until the person is done: the platform's dialog, or a test's script.
using TPinConnectionsPresenter = std::function<void(TVLPinConnections&)>;
// Installs APresenter (an empty one restores the dialog) and returns the previous one.
TPinConnectionsPresenter SetPinConnectionsPresenter(TPinConnectionsPresenter APresenter);

// The dialog "Connections of <Component.Pin>": the connected pins with Disconnect for the one
// chosen, the pins it can be connected to with Connect, and Close.
class TVLPinConnectionsDialog : public QDialog {
public:
    TVLPinConnectionsDialog(TVLPinConnections& AConnections, QWidget* AParent);

    QListWidget* ConnectedList;
    QPushButton* DisconnectButton;
    QComboBox* CandidatesBox;
    QPushButton* ConnectButton;

private:
    void Fill();

    TVLPinConnections& FConnections;
};

void VLRegisterPinPropertyEditor();
void VLUnregisterPinPropertyEditor();
