#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Colors.h"

// The confirmation box. It goes through a presenter: the platform's shows a modal message box
// over the active window, titled by its type ("Warning", "Error", "Information", "Confirm";
// Escape answers mrCancel when the box has Cancel), tests install a TScriptedMessageDlg that
// answers from a script and logs what was asked.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbYes = 1 << 0;
constexpr TMsgDlgButtons mbNo = 1 << 1;
constexpr TMsgDlgButtons mbOK = 1 << 2;
constexpr TMsgDlgButtons mbCancel = 1 << 3;
// The IDE's question before it closes a modified module: "Save" and "Don't Save".
constexpr TMsgDlgButtons mbSave = 1 << 4;
constexpr TMsgDlgButtons mbDontSave = 1 << 5;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrSave = 100;
constexpr int mrDontSave = 101;

class TMessageDlgPresenter {
public:
    virtual ~TMessageDlgPresenter() = default;
    virtual int Present(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons) = 0;
};

struct TMessageDlgRequest {
    std::string Message;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};

// Answers the queued results in order; raises Exception when asked with nothing queued.
class TScriptedMessageDlg : public TMessageDlgPresenter {
public:
    void Answer(int AResult) { FAnswers.push_back(AResult); }
    int Present(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons) override;
    const std::vector<TMessageDlgRequest>& GetLog() const { return FLog; }

private:
    std::deque<int> FAnswers;
    std::vector<TMessageDlgRequest> FLog;
};

// Installs APresenter (nullptr restores the platform's) and returns the previous one. Main thread.
std::shared_ptr<TMessageDlgPresenter> SetMessageDlgPresenter(
    std::shared_ptr<TMessageDlgPresenter> APresenter);

// Shows AMessage with the buttons and answers the result of the button chosen (mrYes, mrNo, ...).
int MessageDlg(const std::string& AMessage, TMsgDlgType AType, TMsgDlgButtons AButtons, int AHelpContext);

// The colour dialog, through a presenter like the confirmation box: the platform's shows a modal
// colour dialog, tests install a TScriptedColorDialog.
class TColorDialogPresenter {
public:
    virtual ~TColorDialogPresenter() = default;
    // Starts from AColor; true with the chosen colour in AColor, false when cancelled.
    virtual bool Execute(TColor& AColor) = 0;
};

// Answers the queued colours (or cancels) in order, logging the colour each dialog started
// from; with nothing queued it cancels.
class TScriptedColorDialog : public TColorDialogPresenter {
public:
    void Answer(TColor AColor) { FAnswers.push_back({true, AColor}); }
    void Cancel() { FAnswers.push_back({false, 0}); }
    bool Execute(TColor& AColor) override;
    const std::vector<TColor>& GetLog() const { return FLog; }

private:
    std::deque<std::pair<bool, TColor>> FAnswers;
    std::vector<TColor> FLog;
};

std::shared_ptr<TColorDialogPresenter> SetColorDialogPresenter(
    std::shared_ptr<TColorDialogPresenter> APresenter);
// Runs the installed colour dialog (the platform's when none is installed).
bool ExecuteColorDialog(TColor& AColor);

// The print dialog: the range of pages to print. Through a presenter like the other dialogs: the
// platform's shows a modal print dialog for the printer (Printers.h) and takes over the output
// file chosen there; tests install a TScriptedPrintDialog.
enum TPrintRange { prAllPages, prSelection, prPageNums };

using TPrintDialogOptions = uint32_t;
constexpr TPrintDialogOptions poPageNums = 1 << 0;

class TPrintDialog;

class TPrintDialogPresenter {
public:
    virtual ~TPrintDialogPresenter() = default;
    // True when accepted, with the dialog's range and pages set.
    virtual bool Execute(TPrintDialog& ADialog) = 0;
};

class TPrintDialog {
public:
    int MinPage = 0;
    int MaxPage = 0;
    int FromPage = 0;
    int ToPage = 0;
    TPrintDialogOptions Options = 0;
    TPrintRange PrintRange = prAllPages;

    // Runs the installed print dialog (the platform's when none is installed).
    bool Execute();
};

// Answers the queued choices (or cancels) in order; with nothing queued it cancels. Logs each
// dialog's page limits as "MinPage-MaxPage".
class TScriptedPrintDialog : public TPrintDialogPresenter {
public:
    void Answer(TPrintRange ARange, int AFromPage = 0, int AToPage = 0) {
        FAnswers.push_back({true, ARange, AFromPage, AToPage});
    }
    void Cancel() { FAnswers.push_back({false, prAllPages, 0, 0}); }
    bool Execute(TPrintDialog& ADialog) override;
    const std::vector<std::string>& GetLog() const { return FLog; }

private:
    struct TChoice {
        bool Accepted;
        TPrintRange Range;
        int FromPage, ToPage;
    };
    std::deque<TChoice> FAnswers;
    std::vector<std::string> FLog;
};

std::shared_ptr<TPrintDialogPresenter> SetPrintDialogPresenter(
    std::shared_ptr<TPrintDialogPresenter> APresenter);
