#include "platform/vcl/Dialogs.h"

#include <QColorDialog>
#include <QMessageBox>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/GraphicsQt.h"

namespace {

class TPlatformMessageDlg : public TMessageDlgPresenter {
public:
    int Present(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons) override {
        static const std::pair<TMsgDlgButtons, std::pair<QMessageBox::StandardButton, int>> Buttons[] = {
            {mbYes, {QMessageBox::Yes, mrYes}},
            {mbNo, {QMessageBox::No, mrNo}},
            {mbOK, {QMessageBox::Ok, mrOk}},
            {mbCancel, {QMessageBox::Cancel, mrCancel}},
        };
        QMessageBox::StandardButtons Shown;
        for (const auto& [Flag, Button] : Buttons)
            if (AButtons & Flag) Shown |= Button.first;
        const QMessageBox::Icon Icon = AType == mtWarning        ? QMessageBox::Warning
                                       : AType == mtError        ? QMessageBox::Critical
                                       : AType == mtInformation  ? QMessageBox::Information
                                       : AType == mtConfirmation ? QMessageBox::Question
                                                                 : QMessageBox::NoIcon;
        QMessageBox Box(Icon, QString(), QString::fromStdString(AMessage), Shown);
        const int Chosen = Box.exec();
        for (const auto& [Flag, Button] : Buttons)
            if (Chosen == Button.first) return Button.second;
        return mrCancel;
    }
};

std::shared_ptr<TMessageDlgPresenter>& Installed() {
    static std::shared_ptr<TMessageDlgPresenter> Presenter;
    return Presenter;
}

std::shared_ptr<TColorDialogPresenter>& InstalledColorDialog() {
    static std::shared_ptr<TColorDialogPresenter> Presenter;
    return Presenter;
}

}  // namespace

int TScriptedMessageDlg::Present(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons) {
    FLog.push_back({AMessage, AType, AButtons});
    if (FAnswers.empty()) throw Exception("No scripted answer for: " + AMessage);
    const int Result = FAnswers.front();
    FAnswers.pop_front();
    return Result;
}

std::shared_ptr<TMessageDlgPresenter> SetMessageDlgPresenter(
    std::shared_ptr<TMessageDlgPresenter> APresenter) {
    return std::exchange(Installed(), std::move(APresenter));
}

int MessageDlg(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons,
               int /*AHelpContext*/) {
    if (Installed()) return Installed()->Present(AMessage, AType, AButtons);
    TPlatformMessageDlg Platform;
    return Platform.Present(AMessage, AType, AButtons);
}

bool TScriptedColorDialog::Execute(TColor& AColor) {
    FLog.push_back(AColor);
    if (FAnswers.empty()) return false;
    const auto [Accepted, Color] = FAnswers.front();
    FAnswers.pop_front();
    if (Accepted) AColor = Color;
    return Accepted;
}

std::shared_ptr<TColorDialogPresenter> SetColorDialogPresenter(
    std::shared_ptr<TColorDialogPresenter> APresenter) {
    return std::exchange(InstalledColorDialog(), std::move(APresenter));
}

bool ExecuteColorDialog(TColor& AColor) {
    if (InstalledColorDialog()) return InstalledColorDialog()->Execute(AColor);
    const QColor Chosen = QColorDialog::getColor(ToQColor(AColor));
    if (!Chosen.isValid()) return false;
    AColor = FromQColor(Chosen);
    return true;
}
