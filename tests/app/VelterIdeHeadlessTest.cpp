#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "VelterIdeRun.h"
#include "support/TempFolder.h"

namespace {

const std::string Filters = ExampleModule();

TEST(TVelterIdeHeadless, WritesThePngAndThePdf) {
    TTempFolder Folder;
    const TRun Run = RunIde("--headless " + Filters + " --png " + Quoted(Folder.PathOf("f.png")) + " --pdf " +
                            Quoted(Folder.PathOf("f.pdf")));
    EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
    EXPECT_NE(Run.Output.find("written to"), std::string::npos) << Run.Output;
    EXPECT_GT(std::filesystem::file_size(Folder.PathOf("f.png")), 0u);
    EXPECT_EQ(TTempFolder::Bytes(Folder.PathOf("f.pdf")).substr(0, 5), "%PDF-");
}

TEST(TVelterIdeHeadless, BadInputEndsWithAClearMessageAndNoOutput) {
    TTempFolder Folder;
    TTempFolder::Put(Folder.PathOf("bad.vmod"), "{ \"class\": ");
    const std::string Png = Quoted(Folder.PathOf("out.png"));
    struct TCase {
        std::string Arguments;
        int ExitCode;
        std::string Message;
    };
    const TCase Cases[] = {
        {"--frobnicate", 2, "usage:"},
        {Filters + " --screenshot", 2, "--screenshot needs a value"},
        {"--headless " + Filters, 2, "no --png file given"},
        {"--headless --png " + Png, 2, "no module file given"},
        {"--headless " + Filters + " --png " + Png + " --zoom 3", 2, "--zoom takes a number from 0.1 to 2"},
        {"--headless " + Filters + " --png " + Png + " --zoom x", 2, "--zoom takes a number"},
        {"--headless " + Filters + " --png " + Png + " --frobnicate", 2, "unexpected argument"},
        {"--headless " + Quoted(Folder.PathOf("missing.vmod")) + " --png " + Png, 1,
         "missing.vmod: cannot be read"},
        {"--headless " + Quoted(Folder.PathOf("bad.vmod")) + " --png " + Png, 1, "bad.vmod"},
        {"--headless " + Filters + " --png " + Quoted(Folder.PathOf("no/such/folder/out.png")), 1,
         "Cannot write"},
    };
    for (const TCase& Case : Cases) {
        const TRun Run = RunIde(Case.Arguments);
        EXPECT_EQ(Run.ExitCode, Case.ExitCode) << Case.Arguments << "\n" << Run.Output;
        EXPECT_NE(Run.Output.find(Case.Message), std::string::npos) << Case.Arguments << "\n" << Run.Output;
        EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("out.png"))) << Case.Arguments;
    }
    // The window needs a display; without one the program says so instead of failing in Qt.
    const TRun NoDisplay = RunIde(Filters, "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    EXPECT_EQ(NoDisplay.ExitCode, 1);
    EXPECT_NE(NoDisplay.Output.find("no display"), std::string::npos) << NoDisplay.Output;
    const TRun Pdf = RunIde("--headless " + Filters + " --png " + Png + " --pdf " +
                            Quoted(Folder.PathOf("no/such/folder/out.pdf")));
    EXPECT_EQ(Pdf.ExitCode, 1);
    EXPECT_NE(Pdf.Output.find("Cannot print to"), std::string::npos) << Pdf.Output;
}

}  // namespace

namespace {

// The width and height in a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& AFileName) {
    const std::string Bytes = TTempFolder::Bytes(AFileName);
    const auto At = [&](size_t AOffset) {
        uint32_t Value = 0;
        for (size_t I = 0; I < 4 && AOffset + I < Bytes.size(); ++I)
            Value = Value << 8 | static_cast<unsigned char>(Bytes[AOffset + I]);
        return Value;
    };
    return {At(16), At(20)};
}

TEST(TVelterIdeHeadless, ADiagramTooLargeToPaintIsCutToWhatAPictureHolds) {
    TTempFolder Folder;
    TTempFolder::Put(Folder.PathOf("F.vmod"),
                     TTempFolder::Bytes(std::string(VELTER_EXAMPLES) + "/Filters.vmod"));
    TTempFolder::Put(
        Folder.PathOf("F.vld"),
        "<VERSION 1/>\r\n<UNIT F>\r\n  <COMPONENT Sine>\r\n    <X 1000000/>\r\n    <Y 1000000/>\r\n"
        "  </COMPONENT>\r\n</UNIT>\r\n");
    const TRun Run = RunIde("--headless " + Quoted(Folder.PathOf("F.vmod")) + " --png " +
                            Quoted(Folder.PathOf("f.png")) + " --pdf " + Quoted(Folder.PathOf("f.pdf")));
    EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
    EXPECT_NE(Run.Output.find("more than a picture holds"), std::string::npos) << Run.Output;
    EXPECT_NE(Run.Output.find("f.pdf has its first 100"), std::string::npos) << Run.Output;
    // 16384 pixels wide, and 64 Mi pixels in all.
    EXPECT_EQ(PngSize(Folder.PathOf("f.png")), (std::pair<uint32_t, uint32_t>{16384, 4096}));
    EXPECT_EQ(TTempFolder::Bytes(Folder.PathOf("f.pdf")).substr(0, 5), "%PDF-");
}

TEST(TVelterIdeHeadless, APictureThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
    TTempFolder Folder;
    const TRun Run = RunIde("--headless " + Filters + " --png " + Quoted(Folder.PathOf("none/f.png")));
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_NE(Run.Output.find("Cannot write " + Folder.PathOf("none/f.png") + ": "), std::string::npos)
        << Run.Output;
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("none")));
}

}  // namespace
