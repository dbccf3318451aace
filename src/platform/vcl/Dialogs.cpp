/*
 * Runs the message, colour and print dialogs through replaceable presenters. MessageDlg,
 * ExecuteColorDialog and TPrintDialog::Execute each look in a static slot first: a presenter
 * installed there answers, otherwise a Qt dialog is shown modally. The Set functions swap a slot's
 * content and return the old one, so a caller can put it back later. The scripted presenters log
 * the request before they take the next queued answer. The slots have no lock and Qt's dialogs
 * need the GUI thread, so calls belong on the main thread.
 */
#include "platform/vcl/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/Printers.h"

namespace {

class TPlatformMessageDlg : public TMessageDlgPresenter {
public:
    int Present(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons) override {
        // The table is read both ways: from flags to Qt buttons before the box opens, and from the
        // chosen Qt button to the result after it. With mbYes | mbNo the box shows two buttons,
        // and a click on No returns mrNo, 7. A new flag needs an entry here to be shown at all.
        static const std::pair<TMsgDlgButtons, std::pair<QMessageBox::StandardButton, int>> Buttons[] = {
            {mbYes, {QMessageBox::Yes, mrYes}},    {mbNo, {QMessageBox::No, mrNo}},
            {mbOK, {QMessageBox::Ok, mrOk}},       {mbCancel, {QMessageBox::Cancel, mrCancel}},
            {mbSave, {QMessageBox::Save, mrSave}}, {mbDontSave, {QMessageBox::Discard, mrDontSave}},
        };
        QMessageBox::StandardButtons Shown;
        for (const auto& [Flag, Button] : Buttons)
            if (AButtons & Flag) Shown |= Button.first;
        const QMessageBox::Icon Icon = AType == mtWarning        ? QMessageBox::Warning
                                       : AType == mtError        ? QMessageBox::Critical
                                       : AType == mtInformation  ? QMessageBox::Information
                                       : AType == mtConfirmation ? QMessageBox::Question
                                                                 : QMessageBox::NoIcon;
        const char* Title = AType == mtWarning        ? "Warning"
                            : AType == mtError        ? "Error"
                            : AType == mtInformation  ? "Information"
                            : AType == mtConfirmation ? "Confirm"
                                                      : "";
        // Over the window in use, so that it is not hidden behind it.
        QMessageBox Box(Icon, Title, QString::fromStdString(AMessage), Shown, QApplication::activeWindow());
        // button() returns null when the box has no such button, so this renames it only when
        // mbDontSave was asked for.
        if (QAbstractButton* DontSave = Box.button(QMessageBox::Discard)) DontSave->setText("Don't Save");
        // Return saves, whichever order the platform shows the buttons in.
        if (AButtons & mbSave) Box.setDefaultButton(QMessageBox::Save);
        const int Chosen = Box.exec();
        for (const auto& [Flag, Button] : Buttons)
            if (Chosen == Button.first) return Button.second;
        // A result that matches no entry counts as a cancel.
        return mrCancel;
    }
};

// Returned by reference, so that SetMessageDlgPresenter can swap the pointer that MessageDlg
// reads. Empty means the platform's box.
std::shared_ptr<TMessageDlgPresenter>& Installed() {
    static std::shared_ptr<TMessageDlgPresenter> Presenter;
    return Presenter;
}

std::shared_ptr<TPrintDialogPresenter>& InstalledPrintDialog() {
    static std::shared_ptr<TPrintDialogPresenter> Presenter;
    return Presenter;
}

// Asks for the pages and the output file of the printer's next job.
class TPlatformPrintDialog : public TPrintDialogPresenter {
public:
    bool Execute(TPrintDialog& ADialog) override {
        // This printer only carries settings into and out of the dialog; nothing is printed on it.
        QPrinter Target(QPrinter::HighResolution);
        Target.setOutputFormat(QPrinter::PdfFormat);
        Target.setOutputFileName(QString::fromStdString(Printer()->GetFileName()));
        QPrintDialog Dialog(&Target);
        Dialog.setMinMax(ADialog.MinPage, ADialog.MaxPage);
        // Without poPageNums in Options the user is not offered a page range.
        Dialog.setOption(QAbstractPrintDialog::PrintPageRange, (ADialog.Options & poPageNums) != 0);
        // A cancel returns before anything is written, so ADialog and the printer's file name keep
        // their values.
        if (Dialog.exec() != QDialog::Accepted) return false;
        if (Dialog.printRange() == QAbstractPrintDialog::PageRange) {
            ADialog.PrintRange = prPageNums;
            ADialog.FromPage = Dialog.fromPage();
            ADialog.ToPage = Dialog.toPage();
        } else {
            // FromPage and ToPage are left as they were here, so they have a meaning only with
            // prPageNums.
            ADialog.PrintRange =
                Dialog.printRange() == QAbstractPrintDialog::Selection ? prSelection : prAllPages;
        }
        // An empty name leaves the printer's file name unchanged.
        if (!Target.outputFileName().isEmpty()) Printer()->SetFileName(Target.outputFileName().toStdString());
        return true;
    }
};

std::shared_ptr<TColorDialogPresenter>& InstalledColorDialog() {
    static std::shared_ptr<TColorDialogPresenter> Presenter;
    return Presenter;
}

}  // namespace

int TScriptedMessageDlg::Present(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons) {
    // Logged before the queue is checked, so the log also holds the request that raises the
    // exception.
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
    // The log entry is made before AColor can be overwritten, so it holds the starting colour. A
    // queued cancel uses up its place like an answer: after Answer and Cancel, the first call
    // returns true, the second false, and later ones false from the empty queue.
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
    // Qt reports a cancelled dialog as an invalid colour; AColor then keeps its value.
    if (!Chosen.isValid()) return false;
    AColor = FromQColor(Chosen);
    return true;
}

bool TPrintDialog::Execute() {
    // The presenter gets this object itself and writes the chosen range and pages into its fields.
    if (InstalledPrintDialog()) return InstalledPrintDialog()->Execute(*this);
    TPlatformPrintDialog Platform;
    return Platform.Execute(*this);
}

bool TScriptedPrintDialog::Execute(TPrintDialog& ADialog) {
    FLog.push_back(std::to_string(ADialog.MinPage) + "-" + std::to_string(ADialog.MaxPage));
    if (FAnswers.empty()) return false;
    const TChoice Choice = FAnswers.front();
    FAnswers.pop_front();
    // The choice has already been removed from the queue, so a cancel is used up too, and ADialog
    // stays unchanged. Accepted pages are copied as queued, without a comparison with MinPage and
    // MaxPage.
    if (!Choice.Accepted) return false;
    ADialog.PrintRange = Choice.Range;
    ADialog.FromPage = Choice.FromPage;
    ADialog.ToPage = Choice.ToPage;
    return true;
}

std::shared_ptr<TPrintDialogPresenter> SetPrintDialogPresenter(
    std::shared_ptr<TPrintDialogPresenter> APresenter) {
    return std::exchange(InstalledPrintDialog(), std::move(APresenter));
}
