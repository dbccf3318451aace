#include "HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <QTemporaryDir>

#include "editor/VLEditorDelphiDesignerIntf.h"
#include "editor/VLEditorExpertUnitImages.h"
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphLoader.h"
#include "platform/components/dsn/VLExamplesDsn.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeModules.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Printers.h"

namespace {

// Paints, routing and re-measuring included, settle within a few rounds; a diagram that keeps
// changing is reported rather than waited for.
constexpr int32_t SettleRounds = 20;
constexpr int32_t PaintAttempts = 10;
constexpr auto RoutingTimeout = std::chrono::minutes(5);
// The largest PNG picture, in pixels a side and in all (4 bytes each, 256 MB while painted); a
// larger diagram is cut to it.
constexpr int64_t MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = int64_t{64} << 20;
// Pages of the PDF file (a few MB of memory each while it is written); a larger diagram prints
// its first pages only.
constexpr int32_t MaxPdfPages = 100;

// The surface of a run without windows: nothing to repaint, the run paints when it wants.
class THeadlessSurface : public TNoRefCountObject, public IDefignerForm {
public:
    void CalculateDrawingSize() override {}
    bool ComponentEditor(TVLEComponent*) override { return false; }
    bool ComponentMenu(TVLEComponent*, const TPoint&) override { return false; }
    void Invalidate() override {}
    void RequestInvalidate() override {}
    TControl* GetSurface() override { return nullptr; }
    void UnlinkFromGraph() override {}
};

// Paints until a paint goes through (a paint that settles a pending change paints nothing).
bool PaintThrough(TVLEGraph& AGraph, WPXGraphics& AGraphics, const TRect& ARect) {
    for (int32_t Attempt = 0; Attempt < PaintAttempts; ++Attempt) {
        AGraphics.SetTransform({});
        AGraphics.Clear(0xFFFFFFFF);
        if (AGraph.Draw(AGraphics, ARect, true, true, false, true)) return true;
    }
    return false;
}

int32_t UnroutedLinks(TVLEGraph& AGraph) {
    int32_t Result = 0;
    for (int32_t I = 0; I < AGraph.FLinksList->GetCount(); ++I)
        if (!AGraph.FLinksList->GetItem(I)->GetPathState().PathUpdated) ++Result;
    return Result;
}

// Paints as the drawing form does until the routing passes that the paints start have routed
// every link and the extents no longer change.
void RouteEveryLink(TVLEGraph& AGraph) {
    for (int32_t Round = 0; Round < SettleRounds; ++Round) {
        TWPXRecordingGraphics Graphics;
        if (!PaintThrough(AGraph, Graphics, {0, 0, 1, 1})) break;
        const auto Deadline = std::chrono::steady_clock::now() + RoutingTimeout;
        while (AGraph.FInRooting) {
            if (std::chrono::steady_clock::now() > Deadline)
                throw Exception("routing the links took too long");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const bool Arranged = AGraph.FLinksArranged || AGraph.FLinksList->GetCount() == 0;
        if (Arranged && !AGraph.FWeNeedCalculateDrawingRect && !AGraph.FNeedsModifi) return;
    }
    throw Exception("the diagram did not settle");
}

int64_t Scaled(int64_t AValue, float AZoom) {
    return static_cast<int64_t>(std::ceil(static_cast<double>(AValue) * AZoom));
}

void WritePng(TVLEGraph& AGraph, const std::string& AFileName) {
    const TSize Size = AGraph.GetDrawingSize();
    // The outline of the drawing lies one pixel beyond its size.
    const int64_t FullWidth = Scaled(int64_t{Size.cx} + 1, AGraph.GetZoom());
    const int64_t FullHeight = Scaled(int64_t{Size.cy} + 1, AGraph.GetZoom());
    const auto Width = static_cast<int32_t>(std::min<int64_t>(FullWidth, MaxPictureSide));
    const auto Height = static_cast<int32_t>(
        std::min<int64_t>({FullHeight, MaxPictureSide, MaxPicturePixels / std::max(Width, 1)}));
    if (Width < FullWidth || Height < FullHeight)
        std::cerr << "velter-ide: the diagram is " << FullWidth << " x " << FullHeight
                  << " pixels, more than a picture holds (" << MaxPictureSide << " a side, "
                  << MaxPicturePixels << " in all); " << AFileName << " shows its top left " << Width << " x "
                  << Height << " (a smaller --zoom shows more)\n";
    WPXBitmap Image(Width, Height);
    if (!Image)
        throw Exception("Cannot write " + AFileName + ": no memory for a picture of " +
                        std::to_string(Width) + " x " + std::to_string(Height) + " pixels");
    {
        std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(Image);
        if (!PaintThrough(AGraph, *Graphics, {0, 0, Width, Height}))
            throw Exception("the diagram could not be painted");
    }
    Image.SaveToPNGFile(AFileName);
}

void WritePdf(TVLEGraph& AGraph, const std::string& AFileName) {
    Printer()->SetFileName(AFileName);
    const int64_t Pages = AGraph.GetPrintPageCount();
    if (Pages <= MaxPdfPages) {
        AGraph.Print(false, 0, 0);
        return;
    }
    std::cerr << "velter-ide: the diagram takes " << Pages << " pages, more than the " << MaxPdfPages
              << " a PDF file is given; " << AFileName << " has its first " << MaxPdfPages << "\n";
    AGraph.Print(true, 1, MaxPdfPages);
}

float ParseZoom(const std::string& AText) {
    char* End = nullptr;
    const float Value = std::strtof(AText.c_str(), &End);
    if (AText.empty() || End == nullptr || *End != '\0' || !(Value >= 0.1f && Value <= 2.0f))
        throw Exception("--zoom takes a number from 0.1 to 2, not '" + AText + "'");
    return Value;
}

}  // namespace

THeadlessOptions ParseHeadlessOptions(int argc, char** argv) {
    THeadlessOptions Result;
    for (int I = 2; I < argc; ++I) {
        const std::string Arg = argv[I];
        const auto Value = [&]() -> std::string {
            if (I + 1 >= argc) throw Exception(Arg + " needs a value");
            return argv[++I];
        };
        if (Arg == "--png")
            Result.PngFile = Value();
        else if (Arg == "--pdf")
            Result.PdfFile = Value();
        else if (Arg == "--zoom")
            Result.Zoom = ParseZoom(Value());
        else if (!Arg.empty() && Arg[0] != '-' && Result.ModuleFile.empty())
            Result.ModuleFile = Arg;
        else
            throw Exception("unexpected argument '" + Arg + "'");
    }
    if (Result.ModuleFile.empty()) throw Exception("no module file given");
    if (Result.PngFile.empty()) throw Exception("no --png file given");
    return Result;
}

bool RunHeadless(const THeadlessOptions& AOptions) {
    // The run keeps no settings: the IDE's registry lives in a folder of its own for the run.
    QTemporaryDir ConfigDir;
    if (!ConfigDir.isValid()) throw Exception("no temporary folder for the IDE's settings");
    ide::Host Host(ConfigDir.path().toStdString());
    VLInstallExamplesPackage(Host);
    const IPtr<ide::TIDEModule> Module = Host.OpenModule(AOptions.ModuleFile);
    // The surface outlives the graph, which unlinks it when it goes.
    THeadlessSurface Surface;
    const IPtr<IDefignerForm> SurfaceRef(&Surface);
    // The palette's icons of the installed packages, as the editor's package keeps them.
    TBLEComponentImages Images({});
    Images.FPopulatePackages = [&Images](TObject*) {
        Images.AddPackage(BorlandIDEServices<IOTAPackageServices>().get(), "");
    };
    TVLEGraph Graph(AOptions.ModuleFile, TVLEDelphiDesignerer::Create(IPtr<IDesigner>(Module->GetDesigner())),
                    &Images);
    Graph.Link(SurfaceRef, true);
    // The layout file beside the module places the boxes; without one they are arranged. One
    // that cannot be read is told, and the diagram drawn with what could be read.
    bool LayoutRead = true;
    try {
        TVLEGraphLoader(&Graph).ReadData();
    } catch (const EInOutError& E) {
        std::cerr << "velter-ide: " << E.what() << "\n";
        LayoutRead = false;
    }
    Graph.SetZoom(AOptions.Zoom);
    RouteEveryLink(Graph);
    if (const int32_t Unrouted = UnroutedLinks(Graph))
        std::cerr << "velter-ide: " << Unrouted << " link(s) found no route and are drawn faint\n";
    WritePng(Graph, AOptions.PngFile);
    if (!AOptions.PdfFile.empty()) WritePdf(Graph, AOptions.PdfFile);
    return LayoutRead;
}
