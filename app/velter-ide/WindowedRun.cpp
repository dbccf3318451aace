#include "WindowedRun.h"

#include <exception>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include "editor/VelterEditorDsnD18.h"
#include "platform/components/dsn/VLExamplesDsn.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeMainWindow.h"
#include "platform/rtl/Exceptions.h"

namespace {

// A picture counts as settled when it stayed the same over this many rounds; routing the
// example takes a few; a diagram that keeps changing is taken as it is after the last.
constexpr int StableRounds = 3;
constexpr int MaxRounds = 100;
constexpr int RoundMilliseconds = 50;

void Wait(int AMilliseconds) {
    QEventLoop Loop;
    QTimer::singleShot(AMilliseconds, &Loop, &QEventLoop::quit);
    Loop.exec();
}

// The window as it looks once pending repaints and routing passes have come through.
QImage SettledPicture(QWidget& AWindow) {
    QImage Last = AWindow.grab().toImage();
    int Stable = 0;
    for (int Round = 0; Round < MaxRounds && Stable < StableRounds; ++Round) {
        Wait(RoundMilliseconds);
        QImage Next = AWindow.grab().toImage();
        Stable = Next == Last ? Stable + 1 : 0;
        Last = std::move(Next);
    }
    return Last;
}

// Writes the window's picture as it closes.
class TScreenshotOnClose : public QObject {
public:
    TScreenshotOnClose(QWidget& AWindow, std::string AFileName)
        : FWindow(AWindow), FFileName(std::move(AFileName)) {
        AWindow.installEventFilter(this);
    }
    bool Failed = false;

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override {
        if (AObject == &FWindow && AEvent->type() == QEvent::Close && !FDone) {
            FDone = true;
            if (!SettledPicture(FWindow).save(QString::fromStdString(FFileName), "PNG")) {
                std::cerr << "velter-ide: cannot write the screenshot " << FFileName << "\n";
                Failed = true;
            }
        }
        return false;
    }

private:
    QWidget& FWindow;
    std::string FFileName;
    bool FDone = false;
};

}  // namespace

TWindowedOptions ParseWindowedOptions(int argc, char** argv) {
    TWindowedOptions Result;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        if (Arg == "--screenshot") {
            if (I + 1 >= argc) throw Exception(Arg + " needs a value");
            Result.ScreenshotFile = argv[++I];
        } else if (!Arg.empty() && Arg[0] != '-') {
            Result.ModuleFiles.push_back(Arg);
        } else {
            throw Exception("unexpected argument '" + Arg + "'");
        }
    }
    return Result;
}

int RunWindowed(const TWindowedOptions& AOptions) {
    std::unique_ptr<ide::Host> Host;
    try {
        Host = std::make_unique<ide::Host>();
    } catch (const std::exception& E) {
        std::cerr << "velter-ide: " << E.what() << "\n";
        return 1;
    }
    // The example palette is installed in the IDE that the editor's package joins.
    VLInstallExamplesPackage(*Host);
    Host->LoadPackage(VelterEditorDsnD18());
    int ExitCode = 0;
    {
        ide::TIDEMainWindow Window(*Host);
        std::unique_ptr<TScreenshotOnClose> Screenshot;
        if (!AOptions.ScreenshotFile.empty())
            Screenshot = std::make_unique<TScreenshotOnClose>(Window, AOptions.ScreenshotFile);
        Window.show();
        for (const std::string& File : AOptions.ModuleFiles)
            Window.Open(File);
        ExitCode = QApplication::exec();
        if (Screenshot && Screenshot->Failed) ExitCode = 1;
    }
    // What went wrong inside the IDE's callbacks was told nowhere else.
    for (const std::string& Line : Host->GetLog())
        std::cerr << "velter-ide: " << Line << "\n";
    return ExitCode;
}
