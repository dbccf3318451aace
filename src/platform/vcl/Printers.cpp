/*
 * Prints a job into a PDF through a QPrinter and a QPainter that exist only while the job runs.
 * BeginDoc creates both and hands the painter to the target behind the canvas, NewPage moves on to
 * the next sheet, and EndDoc detaches the painter and closes the file. The canvas itself lives as
 * long as the printer. Images stretched onto it are logged in FPages, which outlasts the job.
 */
#include "platform/vcl/Printers.h"

#include <QDir>
#include <QPrinter>

#include "platform/vcl/GraphicsQt.h"

// Members are destroyed in reverse order, so the painter goes before the device it paints on.
struct TPrinter::TImpl {
    std::unique_ptr<QPrinter> Device;
    std::unique_ptr<QPainter> Painter;
};

class TPrinterCanvasTarget : public TPainterCanvasTarget {
public:
    explicit TPrinterCanvasTarget(TPrinter& APrinter)
        : TPainterCanvasTarget(nullptr, 0), FPrinter(APrinter) {}
    int GetPixelsPerInch() const override { return FPrinter.GetResolution(); }
    // Needs a page in FPages, which is why BeginDoc fills the log before it attaches the painter.
    // The deep copy keeps the entry unchanged when the source is painted on later.
    void ImageStretched(const TRect& ADest, const QImage& ASource, const TRect& ASourceRect) override {
        auto Copy = std::make_shared<TBitmap>();
        Copy->SetPixelFormat(ASource.hasAlphaChannel() ? pf32bit : pfDevice);
        Copy->Impl().Image = ASource.copy();
        FPrinter.FPages.back().Images.push_back({ADest, ASourceRect, std::move(Copy)});
    }

private:
    TPrinter& FPrinter;
};

TPrinter::TPrinter() : FImpl(std::make_unique<TImpl>()) {
    FCanvas = std::make_unique<TCanvas>(std::make_unique<TPrinterCanvasTarget>(*this));
    FFileName = QDir::temp().filePath(QStringLiteral("velter-print.pdf")).toStdString();
}

TPrinter::~TPrinter() {
    if (FImpl->Painter) FImpl->Painter->end();
}

bool TPrinter::GetPrinting() const {
    return FImpl->Painter != nullptr;
}

void TPrinter::SetResolution(int APixelsPerInch) {
    if (GetPrinting()) throw EPrinter("Printing in progress");
    FResolution = APixelsPerInch;
}

void TPrinter::SetPageSize(int AWidth, int AHeight) {
    if (GetPrinting()) throw EPrinter("Printing in progress");
    FPageWidth = AWidth;
    FPageHeight = AHeight;
}

void TPrinter::BeginDoc() {
    if (GetPrinting()) throw EPrinter("Printing in progress");
    FFaults.Check("BeginDoc");
    // Device and painter stay local until begin succeeds, so a failure leaves GetPrinting false
    // and the last job's pages in place.
    auto Device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Device->setOutputFormat(QPrinter::PdfFormat);
    Device->setOutputFileName(QString::fromStdString(FFileName));
    Device->setDocName(QString::fromStdString(FTitle));
    Device->setResolution(FResolution);
    Device->setFullPage(true);
    // Pixels over dots per inch give inches: 2480 / 300 is about 8.27 and 3508 / 300 about 11.69,
    // an A4 sheet.
    Device->setPageSize(QPageSize(
        QSizeF(static_cast<double>(FPageWidth) / FResolution, static_cast<double>(FPageHeight) / FResolution),
        QPageSize::Inch, QString(), QPageSize::ExactMatch));
    Device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    auto Painter = std::make_unique<QPainter>();
    if (!Painter->begin(Device.get())) throw EPrinter("Cannot print to " + FFileName);
    FPages.assign(1, TPrintedPage{});
    FImpl->Device = std::move(Device);
    FImpl->Painter = std::move(Painter);
    static_cast<TPrinterCanvasTarget&>(FCanvas->GetTarget()).SetPainter(FImpl->Painter.get());
}

void TPrinter::NewPage() {
    if (!GetPrinting()) throw EPrinter("Printer is not currently printing");
    FFaults.Check("NewPage");
    FImpl->Device->newPage();
    FPages.emplace_back();
}

void TPrinter::EndDoc() {
    if (!GetPrinting()) throw EPrinter("Printer is not currently printing");
    static_cast<TPrinterCanvasTarget&>(FCanvas->GetTarget()).SetPainter(nullptr);
    const bool Finished = FImpl->Painter->end();
    FImpl->Painter.reset();
    FImpl->Device.reset();
    // The job is already torn down here, so an exception from this check or the next line still
    // lets BeginDoc start another.
    FFaults.Check("EndDoc");
    if (!Finished) throw EPrinter("Cannot print to " + FFileName);
}

TPrinter* Printer() {
    static TPrinter Instance;
    return &Instance;
}
