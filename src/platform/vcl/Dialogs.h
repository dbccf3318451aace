#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The confirmation box. It goes through a presenter: the platform's shows a modal message box,
// tests install a TScriptedMessageDlg that answers from a script and logs what was asked.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbYes = 1 << 0;
constexpr TMsgDlgButtons mbNo = 1 << 1;
constexpr TMsgDlgButtons mbOK = 1 << 2;
constexpr TMsgDlgButtons mbCancel = 1 << 3;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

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
