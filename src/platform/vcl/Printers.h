#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FaultInjection.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

// The printer: a job prints to a PDF file that the host chooses. Page size and resolution are
// settable (A4 at 300 DPI unless set); the page fills the paper, without margins. Each job keeps a
// log of its pages and of the images stretched onto them. Main thread only.

class EPrinter : public Exception {
public:
    using Exception::Exception;
};

struct TPrintedImage {
    TRect Dest;                      // printer pixels
    TRect Source;                    // pixels of the image
    std::shared_ptr<TBitmap> Image;  // a copy of the whole source image
};

struct TPrintedPage {
    std::vector<TPrintedImage> Images;
};

class TPrinter : public TObject {
public:
    TPrinter();
    ~TPrinter() override;

    const std::string& GetTitle() const { return FTitle; }
    void SetTitle(const std::string& ATitle) { FTitle = ATitle; }
    // Starts a job on the first page; EPrinter while a job runs or when the file cannot be written.
    void BeginDoc();
    // Ends the page and starts the next; EPrinter outside a job.
    void NewPage();
    // Finishes the file; EPrinter outside a job.
    void EndDoc();
    bool GetPrinting() const;
    int GetPageNumber() const { return static_cast<int>(FPages.size()); }
    // The page in printer pixels.
    int GetPageWidth() const { return FPageWidth; }
    int GetPageHeight() const { return FPageHeight; }
    // Paints on the current page while a job runs; paints nothing otherwise.
    TCanvas* GetCanvas() { return FCanvas.get(); }
    TCanvas* GetHandle() { return FCanvas.get(); }

    // Set-up by the host.
    const std::string& GetFileName() const { return FFileName; }
    void SetFileName(const std::string& AFileName) { FFileName = AFileName; }
    int GetResolution() const { return FResolution; }
    void SetResolution(int APixelsPerInch);
    void SetPageSize(int AWidth, int AHeight);

    // The pages of the current or last job.
    const std::vector<TPrintedPage>& GetPages() const { return FPages; }
    // "BeginDoc", "NewPage" and "EndDoc" can be made to fail once (EndDoc still ends the job).
    TFaultInjector& GetFaults() { return FFaults; }

    struct TImpl;

private:
    friend class TPrinterCanvasTarget;
    std::unique_ptr<TImpl> FImpl;
    std::unique_ptr<TCanvas> FCanvas;
    std::string FTitle;
    std::string FFileName;
    int FResolution = 300;
    int FPageWidth = 2480;
    int FPageHeight = 3508;
    std::vector<TPrintedPage> FPages;
    TFaultInjector FFaults;
};

// The process's printer.
TPrinter* Printer();
