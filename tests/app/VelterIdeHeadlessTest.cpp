/*
 * Runs the IDE as a separate program through RunIde and judges it by its exit status, its output
 * and the files it leaves. The tests expect status 0 for success, 1 when a file or the display
 * fails, 2 for wrong arguments, and 3 when the diagram was written without a readable layout. Each
 * test works in its own TTempFolder, so no test sees another's files. Pictures are checked by
 * size, by header or by looking for icons in their pixels.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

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
    // A PDF file opens with this signature, so the check tells a real document from a file that
    // merely exists.
    EXPECT_EQ(TTempFolder::Bytes(Folder.PathOf("f.pdf")).substr(0, 5), "%PDF-");
}

TEST(TVelterIdeHeadless, BadInputEndsWithAClearMessageAndNoOutput) {
    TTempFolder Folder;
    // JSON that breaks off after a key, so the file can be read but not parsed; missing.vmod below
    // covers the one that cannot be read.
    TTempFolder::Put(Folder.PathOf("bad.vmod"), "{ \"class\": ");
    const std::string Png = Quoted(Folder.PathOf("out.png"));
    struct TCase {
        std::string Arguments;
        int ExitCode;
        std::string Message;
    };
    // Status 2 goes with a command line that is wrong in itself, status 1 with a valid one whose
    // files fail. Messages are matched as substrings, so a case may give just the part that
    // matters, as the second --zoom case does.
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
        // Checked after every case, though the last one names another file: whatever the
        // arguments, a failed run must not leave out.png behind.
        EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("out.png"))) << Case.Arguments;
    }
    // The window needs a display; without one the program says so instead of failing in Qt.
    const TRun NoDisplay = RunIde(Filters, "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    // The arguments are valid here, so the status is 1 and not the 2 of a usage error.
    EXPECT_EQ(NoDisplay.ExitCode, 1);
    EXPECT_NE(NoDisplay.Output.find("no display"), std::string::npos) << NoDisplay.Output;
    // Stands after the loop because its --png is writable: a picture written by this run would
    // break the loop's check that out.png is absent.
    const TRun Pdf = RunIde("--headless " + Filters + " --png " + Png + " --pdf " +
                            Quoted(Folder.PathOf("no/such/folder/out.pdf")));
    EXPECT_EQ(Pdf.ExitCode, 1);
    EXPECT_NE(Pdf.Output.find("Cannot print to"), std::string::npos) << Pdf.Output;
}

// Where the opaque pixels of AIcon's lower half (below a box caption's gloss) appear in APicture.
bool ShowsIcon(const QImage& APicture, const QImage& AIcon) {
    // The pixels to compare are gathered once, so that the search below skips transparent ones,
    // where the box behind the icon shows through. Of a 16-pixel icon, rows 8 to 15 take part.
    std::vector<std::pair<QPoint, QColor>> Pixels;
    for (int Y = 8; Y < AIcon.height(); ++Y)
        for (int X = 0; X < AIcon.width(); ++X)
            if (AIcon.pixelColor(X, Y).alpha() == 255)
                Pixels.push_back({QPoint(X, Y), AIcon.pixelColor(X, Y)});
    // Allows 8 steps per colour channel: a red of 100 matches 108 but not 109.
    const auto Near = [](const QColor& A, const QColor& B) {
        return std::abs(A.red() - B.red()) <= 8 && std::abs(A.green() - B.green()) <= 8 &&
               std::abs(A.blue() - B.blue()) <= 8;
    };
    // Tries every position at which the whole icon fits, the last one flush with the edge: in a
    // picture 100 wide, a 16-pixel icon is tried at X 0 to 84. The first wrong pixel ends a
    // position, which keeps the search affordable.
    for (int Y = 0; Y + AIcon.height() <= APicture.height(); ++Y)
        for (int X = 0; X + AIcon.width() <= APicture.width(); ++X) {
            bool All = true;
            for (const auto& [At, Colour] : Pixels)
                if (!Near(APicture.pixelColor(X + At.x(), Y + At.y()), Colour)) {
                    All = false;
                    break;
                }
            if (All) return true;
        }
    return false;
}

TEST(TVelterIdeHeadless, EveryBoxShowsItsComponentsPaletteIcon) {
    TTempFolder Folder;
    const TRun Run = RunIde("--headless " + Filters + " --png " + Quoted(Folder.PathOf("f.png")));
    // Fatal, unlike most checks here, since without a picture every icon below would be reported
    // as missing.
    ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
    const QImage Picture(QString::fromStdString(Folder.PathOf("f.png")));
    ASSERT_FALSE(Picture.isNull());
    // The example has a component of every class of the palette; the state hub has no pins of its
    // own, so no box (its dispatcher has a dispatcher box).
    int Icons = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(VELTER_COMPONENT_IMAGES)) {
        const std::string Name = Entry.path().filename().string();
        // "16.png" has 6 characters, so a name needs at least 7 to have something before it. The
        // length test must come first, as a shorter name would make the substr offset wrap around.
        if (Name.size() < 7 || Name.substr(Name.size() - 6) != "16.png" || Name == "TVLSTATEHUB16.png")
            continue;
        ++Icons;
        const QImage Icon(QString::fromStdString(Entry.path().string()));
        EXPECT_TRUE(ShowsIcon(Picture, Icon)) << Name << " is not shown";
    }
    // Keeps the test from passing on an empty or wrong folder, where the loop would check nothing.
    // A new 16-pixel image in that folder changes this number.
    EXPECT_EQ(Icons, 11);
}

}  // namespace

namespace {

TEST(TVelterIdeHeadless, ALayoutFileThatCannotBeReadIsToldAndTheDiagramStillWrittenWithExitStatus3) {
    TTempFolder Folder;
    const std::string Module = Folder.PathOf("Filters.vmod");
    // The module is copied so that a layout of the same base name can be put beside it without
    // touching the examples.
    TTempFolder::Put(Module, TTempFolder::Bytes(std::string(VELTER_EXAMPLES) + "/Filters.vmod"));
    const std::string Layout = Folder.PathOf("Filters.vld");
    struct TCase {
        const char* Name;
        bool Folder;
        const char* Bytes;
        const char* Reason;
    };
    // Three ways to fail: bytes that are no layout at all, a layout whose X value "1e" is not a
    // decimal number, and a folder in the file's place. The second is recognised as a layout, so
    // its message counts boxes instead.
    const TCase Cases[] = {
        {"garbage", false, "\x01\x02 not a layout \xff\n", "is not a layout file; the boxes were arranged"},
        {"a bad value", false, "<VERSION 1/>\r\n<UNIT Filters>\r\n  <COMPONENT Sine>\r\n    <X 1e/>\r\n",
         "the placement of 1 box cannot be read"},
        {"a folder", true, "", "cannot be read: it is not a file; the boxes were arranged"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The path may hold a file or a folder from the case before, and remove_all handles both,
        // also when nothing is there. The old picture goes too, or the size check at the end could
        // pass on it.
        std::filesystem::remove_all(Layout);
        std::filesystem::remove(Folder.PathOf("f.png"));
        if (Case.Folder)
            std::filesystem::create_directory(Layout);
        else
            TTempFolder::Put(Layout, Case.Bytes);
        const TRun Run = RunIde("--headless " + Quoted(Module) + " --png " + Quoted(Folder.PathOf("f.png")));
        EXPECT_EQ(Run.ExitCode, 3) << Run.Output;
        EXPECT_NE(Run.Output.find("velter-ide: '" + Layout + "'"), std::string::npos) << Run.Output;
        EXPECT_NE(Run.Output.find(Case.Reason), std::string::npos) << Run.Output;
        EXPECT_NE(Run.Output.find("written to"), std::string::npos) << Run.Output;
        EXPECT_GT(std::filesystem::file_size(Folder.PathOf("f.png")), 0u);
    }
}

}  // namespace

namespace {

// The width and height in a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& AFileName) {
    // A PNG starts with an 8-byte signature and the header chunk's 4-byte length and 4-byte type,
    // so the width lies at 16 and the height at 20.
    const std::string Bytes = TTempFolder::Bytes(AFileName);
    const auto At = [&](size_t AOffset) {
        uint32_t Value = 0;
        // The numbers are big-endian: 00 00 40 00 gives 0x4000, which is 16384. The cast keeps
        // bytes from 0x80 up from being sign-extended. A file that is too short ends the loop
        // early, and an empty one gives 0 by 0.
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
    // 1000000 is the largest position VLEStoragePosition accepts, so the box is placed and not
    // refused, and the diagram becomes far larger than a picture may be.
    TTempFolder::Put(
        Folder.PathOf("F.vld"),
        "<VERSION 1/>\r\n<UNIT F>\r\n  <COMPONENT Sine>\r\n    <X 1000000/>\r\n    <Y 1000000/>\r\n"
        "  </COMPONENT>\r\n</UNIT>\r\n");
    const TRun Run = RunIde("--headless " + Quoted(Folder.PathOf("F.vmod")) + " --png " +
                            Quoted(Folder.PathOf("f.png")) + " --pdf " + Quoted(Folder.PathOf("f.pdf")));
    // Cutting is reported but is no failure, hence status 0. The height expected below follows
    // from the pixel limit: 64 Mi is 67108864, and divided by 16384 that is 4096.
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
    // Matches up to the colon and the space, after which the reason follows; its wording is left
    // open.
    EXPECT_NE(Run.Output.find("Cannot write " + Folder.PathOf("none/f.png") + ": "), std::string::npos)
        << Run.Output;
    // The missing folder must not be created on the way to the failure either.
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("none")));
}

}  // namespace
