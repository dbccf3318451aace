/*
 * Prints to PDF files and checks the result both through the printer's own page log and through
 * the external pdfinfo tool. Each test gets a new printer and its own file name, which SetUp
 * clears and TearDown removes. Settings are made before BeginDoc, NewPage is valid only inside a
 * job, and the file is read after EndDoc has finished it.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/vcl/Printers.h"
#include "platform/vcl/Win32.h"

namespace {

// The output of pdfinfo for AFile.
std::string PdfInfo(const std::string& AFile) {
    std::string Result;
    FILE* Pipe = popen(("pdfinfo '" + AFile + "' 2>&1").c_str(), "r");
    // An empty result makes PdfField answer "(none)", so a failed start shows up as a failed
    // comparison.
    if (!Pipe) return Result;
    char Buffer[256];
    while (fgets(Buffer, sizeof Buffer, Pipe))
        Result += Buffer;
    pclose(Pipe);
    return Result;
}

// The value of one "Name: value" line of pdfinfo's output.
std::string PdfField(const std::string& AFile, const std::string& AName) {
    // The added newline lets the first line match the same pattern as the others, and the pattern
    // matches names only at the start of a line.
    const std::string Info = "\n" + PdfInfo(AFile);
    const size_t Start = Info.find("\n" + AName + ":");
    if (Start == std::string::npos) return "(none)";
    // The 2 skips the newline before the name and the colon after it; the padding spaces are
    // skipped by the search.
    const size_t ValueStart = Info.find_first_not_of(' ', Start + AName.size() + 2);
    return Info.substr(ValueStart, Info.find('\n', ValueStart) - ValueStart);
}

class PrinterTest : public testing::Test {
protected:
    void SetUp() override {
        // One name per process: other builds may run the same test at the same time.
        FFile = (std::filesystem::temp_directory_path() /
                 ("velter-printer-" + std::to_string(getpid()) + "-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf"))
                    .string();
        std::filesystem::remove(FFile);
        P.SetFileName(FFile);
        P.SetResolution(300);
        P.SetPageSize(2480, 3508);
    }
    void TearDown() override {
        // A test that stops in the middle of a job leaves it open, so it is ended before the file
        // is removed.
        if (P.GetPrinting()) P.EndDoc();
        std::filesystem::remove(FFile);
    }

    TPrinter P;
    std::string FFile;
};

TEST_F(PrinterTest, PrintsThePagesAskedForWithTitleAndPageSize) {
    P.SetResolution(96);
    P.SetPageSize(700, 900);
    P.SetTitle("Filters");
    P.BeginDoc();
    EXPECT_EQ(P.GetPageWidth(), 700);
    EXPECT_EQ(P.GetPageHeight(), 900);
    EXPECT_EQ(GetDeviceCaps(P.GetCanvas()->GetHandle(), LOGPIXELSX), 96);
    P.NewPage();
    P.NewPage();
    EXPECT_EQ(P.GetPageNumber(), 3);
    P.EndDoc();
    EXPECT_EQ(PdfField(FFile, "Pages"), "3");
    EXPECT_EQ(PdfField(FFile, "Title"), "Filters");
    // PDF points are 1/72 inch: 700 * 72 / 96 = 525 and 900 * 72 / 96 = 675.
    EXPECT_EQ(PdfField(FFile, "Page size"), "525 x 675 pts");
}

TEST_F(PrinterTest, StretchedImagesAreLoggedPerPage) {
    TBitmap Page;
    Page.SetSize(700, 900);
    // One red pixel marks the bitmap, so the logged image can be recognised by its content below.
    Page.GetCanvas()->SetPixel(0, 0, clRed);
    P.BeginDoc();
    EXPECT_EQ(GetDeviceCaps(P.GetHandle(), LOGPIXELSY), 300);
    StretchDIBits(P.GetCanvas()->GetHandle(), 0, 0, 2480, 3508, 0, 0, 700, 900, &Page);
    P.NewPage();
    // The result is the number of source rows, 860, not the height drawn.
    EXPECT_EQ(StretchDIBits(P.GetCanvas()->GetHandle(), 40, 40, 2480, 3508, 0, 0, 660, 860, &Page), 860);
    P.EndDoc();
    ASSERT_EQ(P.GetPages().size(), 2u);
    ASSERT_EQ(P.GetPages()[1].Images.size(), 1u);
    const TPrintedImage& Image = P.GetPages()[1].Images[0];
    // The call takes width and height while the log keeps edges: 40 + 2480 = 2520 and 40 + 3508 =
    // 3548.
    EXPECT_EQ(Image.Dest, (TRect{40, 40, 2520, 3548}));
    EXPECT_EQ(Image.Source, (TRect{0, 0, 660, 860}));
    EXPECT_EQ(Image.Image->GetCanvas()->GetPixel(0, 0), clRed);
    EXPECT_EQ(PdfField(FFile, "Pages"), "2");
}

TEST_F(PrinterTest, CallsOutsideAJobAndASecondBeginAreRefused) {
    EXPECT_THROW(P.NewPage(), EPrinter);
    EXPECT_THROW(P.EndDoc(), EPrinter);
    P.BeginDoc();
    EXPECT_THROW(P.BeginDoc(), EPrinter);
    EXPECT_THROW(P.SetPageSize(10, 10), EPrinter);
    P.EndDoc();
    EXPECT_FALSE(P.GetPrinting());
}

TEST_F(PrinterTest, AFailedNewPageLeavesAJobThatEndsWithThePagesSoFar) {
    P.BeginDoc();
    // The injected fault hits the next NewPage only. The job stays open with its first page, so
    // EndDoc still writes a one-page file.
    P.GetFaults().ThrowOnNext("NewPage");
    EXPECT_THROW(P.NewPage(), Exception);
    P.EndDoc();
    EXPECT_EQ(PdfField(FFile, "Pages"), "1");
}

TEST_F(PrinterTest, AnUnwritableFileFailsTheBegin) {
    P.SetFileName("/nonexistent-dir/out.pdf");
    EXPECT_THROW(P.BeginDoc(), EPrinter);
    EXPECT_FALSE(P.GetPrinting());
}

}  // namespace
