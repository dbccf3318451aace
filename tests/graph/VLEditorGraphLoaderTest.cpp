/*
 * Runs the layout loader against real files in a temporary folder and checks both directions: the
 * bytes and file names a save leaves behind, and the positions and item tree a read produces. The
 * graph's unit name leads the loader to "Unit1.*" in that folder, and a new loader over the same
 * graph is made for each read or write. Failures come from faults injected into file calls and
 * from real obstacles such as folders, a pipe, a size limit and missing permissions. The last test
 * needs no graph or folder: it checks how single lines are split into tags.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "graph/VLEditorGraphFixture.h"
#include "graph/VLEditorGraphLoader.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "support/FileFailures.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A component box whose editor choice, as stored, is a given text.
class TEditorBox : public TVLETestComponentBox {
public:
    using TVLETestComponentBox::TVLETestComponentBox;
    // The base adds its values first, so EDITOR follows X and Y in the written item and in the
    // text Loaded() gives.
    void SaveState(TVLEStorageItem* AItem) override {
        TVLETestComponentBox::SaveState(AItem);
        AItem->GetValues().Add("EDITOR", Editor);
    }
    // Handed to storage unchanged, line breaks included; making it fit on one line is left to the
    // code under test.
    std::string Editor;
};

// The graph's module lives in a fresh folder, so its layout files are "<folder>/Unit1.*".
class TLoader : public TVLEGraphFixture {
protected:
    // The base has to run first, as Graph is used right after it. The name set here carries the
    // folder and ".pas"; the layout files take the same stem, so Unit1.pas goes with Unit1.vld.
    void SetUp() override {
        TVLEGraphFixture::SetUp();
        Graph->SetUnitName((Dir / "Unit1.pas").string());
        Graph->FOnError = [this](const std::string& AMessage) { Errors.push_back(AMessage); };
    }
    // The order of creation matters: Filter1 comes first in the written layout, and the box made
    // later is placed on top when boxes are arranged. The positions have to agree with the text of
    // Layout below.
    void MakeBoxes() {
        Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
        Label = Make<TVLETestLabelBox>();
        Filter->SetCalcPosition({128, 64});
        Label->SetCalcPosition({-32, 208});
    }
    // The suffix brings its own dot: ".~vld" gives "<folder>/Unit1.~vld".
    std::string File(const char* ASuffix) const { return (Dir / ("Unit1" + std::string(ASuffix))).string(); }
    // The tests count on a missing file and a folder both reading as "". An empty result therefore
    // does not show that a file exists; Names() or fs::exists() tells these cases apart.
    static std::string Bytes(const std::string& APath) { return TTempFolder::Bytes(APath); }
    static void Put(const std::string& APath, const std::string& ABytes) { TTempFolder::Put(APath, ABytes); }
    // The tree the last read loaded: "KIND name(NAME=value ...)" per item.
    std::string Loaded() const {
        std::string Result;
        // Reads the storage which the graph holds, not the boxes, so items without a matching box
        // show up too.
        const IPtr<IVLEStorageItemsList>& Items = Graph->FCurrentStorage->Instance()->GetItems();
        for (int32_t I = 0; I < Items->GetCount(); ++I) {
            TVLEStorageItem* Item = Items->GetItem(I)->Instance();
            // An item without a name leaves nothing between the blank and the bracket, as in
            // "UNKNOWN (X=5)".
            Result += (I > 0 ? " " : "") + Item->GetTypeName() + " " + Item->GetName() + "(";
            for (int32_t K = 0; K < Item->GetValues().GetCount(); ++K)
                Result +=
                    (K > 0 ? " " : "") + Item->GetValues().GetName(K) + "=" + Item->GetValues().GetValue(K);
            Result += ")";
        }
        return Result;
    }

    // The message of a failed WriteData, empty when it went through.
    std::string Save() {
        // Only EInOutError becomes text. An exception of another type leaves Save() and fails the
        // test.
        try {
            TVLEGraphLoader(Graph.get()).WriteData();
        } catch (const EInOutError& E) {
            return E.what();
        }
        return {};
    }
    std::set<std::string> Names() const { return Temp.Names(); }
    void RemoveAll() const {
        // The set of names is complete before the first removal, so deleting does not disturb the
        // walk. Some tests put folders with contents under these names, which is why remove_all is
        // used.
        for (const std::string& Name : Names())
            fs::remove_all(Dir / Name);
    }

    // Must stay declared before Dir, which is initialised from it: members are initialised in the
    // order of their declaration.
    TTempFolder Temp;
    const fs::path& Dir = Temp.Path();
    // Both box pointers stay null in tests that do not call MakeBoxes().
    TVLETestComponentBox* Filter = nullptr;
    TVLETestLabelBox* Label = nullptr;
    // Messages of the graph's error event, kept apart from the exceptions a read throws, so a test
    // can check both.
    std::vector<std::string> Errors;
};

// The exact bytes expected for the boxes of MakeBoxes(): CR LF line ends, two blanks of indent a
// level, and the label box stored as a REMOTE_LINK. It also serves as valid input for reads.
const char* const Layout =
    "<VERSION 1/>\r\n"
    "<UNIT Unit1>\r\n"
    "  <COMPONENT Filter1>\r\n"
    "    <X 128/>\r\n"
    "    <Y 64/>\r\n"
    "  </COMPONENT>\r\n"
    "  <REMOTE_LINK Label1>\r\n"
    "    <X -32/>\r\n"
    "    <Y 208/>\r\n"
    "  </REMOTE_LINK>\r\n"
    "</UNIT>\r\n";

TEST_F(TLoader, WritesTheLayoutAndReadsItBack) {
    MakeBoxes();
    TVLEGraphLoader(Graph.get()).WriteData();
    EXPECT_EQ(Bytes(File(".vld")), Layout);
    EXPECT_FALSE(fs::exists(File(".tmpvld")));
    // Both boxes are moved away, so the positions checked below can only have come from the file.
    Filter->SetCalcPosition({0, 0});
    Label->SetCalcPosition({0, 0});
    TVLEGraphLoader(Graph.get()).ReadData();
    EXPECT_EQ(Filter->GetPosition(), (TPoint{128, 64}));
    EXPECT_EQ(Label->GetPosition(), (TPoint{-32, 208}));
    // Back at zero, the updates begun by the read have all been ended; the later reads check the
    // same.
    EXPECT_EQ(Graph->FInUpdateLevel, 0);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(TLoader, ASecondSaveKeepsTheFirstAsBackup) {
    MakeBoxes();
    TVLEGraphLoader(Graph.get()).WriteData();
    // A backup that is already there must give way to the layout being replaced.
    Put(File(".~vld"), "stale");
    const std::string First = Bytes(File(".vld"));
    Filter->SetCalcPosition({192, 64});
    TVLEGraphLoader(Graph.get()).WriteData();
    EXPECT_EQ(Bytes(File(".~vld")), First);
    EXPECT_NE(Bytes(File(".vld")).find("<X 192/>"), std::string::npos);
    EXPECT_FALSE(fs::exists(File(".tmpvld")));
}

// With no box to store, a save must not replace an existing layout by an empty one, nor start a
// temporary or a backup.
TEST_F(TLoader, AGraphWithoutBoxesWritesNothing) {
    Put(File(".vld"), Layout);
    TVLEGraphLoader(Graph.get()).WriteData();
    EXPECT_EQ(Bytes(File(".vld")), Layout);
    EXPECT_FALSE(fs::exists(File(".tmpvld")));
    EXPECT_FALSE(fs::exists(File(".~vld")));
}

TEST_F(TLoader, AtEveryFailingStepOfASaveTheOldLayoutAndItsBackupSurvive) {
    MakeBoxes();
    for (const bool HadLayout : {true, false}) {
        // Puts the folder back to a known state. Without a layout the old backup is still there,
        // so a first save that touches it is noticed.
        const auto Reset = [&] {
            RemoveAll();
            if (HadLayout) Put(File(".vld"), "old");
            Put(File(".~vld"), "older");
        };
        const auto Injected = ForEachFileFault(Reset, [&](const std::string& ATrace) {
            const std::string Error = Save();
            SCOPED_TRACE((HadLayout ? "a second save, " : "a first save, ") + ATrace + ": " + Error);
            // A save ends in one of three ways: no error, the new layout in place but its
            // predecessor not kept as backup, or nothing saved. The wording of the message tells
            // which one to check for.
            const bool Saved = Error.empty() || Error.find("was saved, but") != std::string::npos;
            const bool BackupKept = Error.find("could not be kept") == std::string::npos;
            if (!Error.empty()) {
                // Searching backwards from position 0 can match only at the start, so this checks
                // that the message begins with the layout's path.
                EXPECT_EQ(Error.rfind("'" + File(".vld") + "' was", 0), 0u);
            }
            EXPECT_EQ(Bytes(File(".vld")), Saved ? Layout : HadLayout ? "old" : "");
            // The backup changes only if there was a layout to keep and keeping it worked. For a
            // first save it stays "older" even on success, as nothing was replaced.
            EXPECT_EQ(Bytes(File(".~vld")), Saved && BackupKept && HadLayout ? "old" : "older");
            // The whole folder is compared, so a temporary or a half-made backup left behind fails
            // here too.
            EXPECT_EQ(Names(), Saved || HadLayout ? (std::set<std::string>{"Unit1.vld", "Unit1.~vld"})
                                                  : (std::set<std::string>{"Unit1.~vld"}));
        });
        // Pins how many steps were made to fail, so the loop cannot pass by injecting too few. A
        // first save has two fewer, having no layout to keep.
        EXPECT_EQ(Injected.size(), HadLayout ? 8u : 6u);  // all steps but the copy's read
    }
}

TEST_F(TLoader, RealFailuresOfASaveAreToldAndLoseNeitherTheLayoutNorItsBackup) {
    MakeBoxes();
    const auto Reset = [&] {
        RemoveAll();
        Put(File(".vld"), "old");
        Put(File(".~vld"), "older");
    };
    struct TCase {
        const char* Name;
        // Run after Reset(), it puts the obstacle among the fresh "old" and "older" files.
        std::function<void()> Break;
        const char* Message;
        const char* Layout;  // nullptr: the new one
        const char* Backup;  // nullptr: the old layout
    };
    const TCase Cases[] = {
        // Among them a first save, with no layout before it.
        {"a folder under the layout's name",
         [&] {
             // The file has to go before a folder can take its name. This leaves no layout to
             // lose, so the expected text is that of a folder: "".
             fs::remove(File(".vld"));
             fs::create_directories(File(".vld") + "/inner");
         },
         "was not saved: cannot rename", "", "older"},
        {"a folder under the temporary's name", [&] { fs::create_directories(File(".tmpvld") + "/inner"); },
         "was not saved: cannot remove the stray file", "old", "older"},
        {"a folder under the backup's name",
         [&] {
             // Here the old backup is removed by the case itself, hence the empty text expected
             // for it.
             fs::remove(File(".~vld"));
             fs::create_directories(File(".~vld") + "/inner");
         },
         "was saved, but the file it replaced could not be kept as", nullptr, ""},
        {"a folder under the fresh backup's name",
         [&] { fs::create_directories(File(".~vld.new") + "/inner"); },
         "was saved, but the file it replaced could not be kept as", nullptr, "older"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Reset();
        Case.Break();
        const std::string Error = Save();
        EXPECT_NE(Error.find(Case.Message), std::string::npos) << Error;
        EXPECT_NE(Error.find("Is a directory"), std::string::npos) << Error;
        EXPECT_EQ(Bytes(File(".vld")), Case.Layout ? Case.Layout : Layout);
        EXPECT_EQ(Bytes(File(".~vld")), Case.Backup ? Case.Backup : "old");
        // The temporary's name may still be taken by the folder a case put there, but not by a
        // file the save left.
        EXPECT_FALSE(fs::exists(File(".tmpvld")) && !fs::is_directory(File(".tmpvld")));
    }
    // The file system fills up part-way through the new layout.
    Reset();
    {
        // The first line takes 14 bytes with its line end, so 16 bytes cut the write off in the
        // second line. The block ends Limit's life before the files are read back.
        TFileSizeLimit Limit(16);
        const std::string Error = Save();
        EXPECT_NE(Error.find("was not saved: cannot write '" + File(".tmpvld") + "': File too large"),
                  std::string::npos)
            << Error;
    }
    EXPECT_EQ(Bytes(File(".vld")), "old");
    EXPECT_EQ(Bytes(File(".~vld")), "older");
    EXPECT_EQ(Names(), (std::set<std::string>{"Unit1.vld", "Unit1.~vld"}));
    // A folder that cannot be written (permissions do not hold for root).
    if (::geteuid() != 0) {
        Reset();
        // Without the write permission files in the folder can still be read, but none can be
        // created, renamed or removed.
        fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec);
        const std::string Error = Save();
        // Restored before the checks, since clearing the folder afterwards needs write access
        // again.
        fs::permissions(Dir, fs::perms::owner_all);
        EXPECT_NE(Error.find("Permission denied"), std::string::npos) << Error;
        EXPECT_EQ(Bytes(File(".vld")), "old");
        EXPECT_EQ(Bytes(File(".~vld")), "older");
    }
}

TEST_F(TLoader, ASaveClearsWhatAnInterruptedSaveLeft) {
    MakeBoxes();
    // A temporary linked elsewhere, and a backup that an older save linked to the layout with
    // a fresh backup linked to both: renaming between two names of one file does nothing.
    Put(File(".vld"), "old");
    Put(File(".other"), "keep");
    // Writing through this link would overwrite Unit1.other. The save has to drop the link itself
    // and leave its target alone, which "keep" proves below.
    fs::create_symlink(File(".other"), File(".tmpvld"));
    fs::create_hard_link(File(".vld"), File(".~vld"));
    fs::create_hard_link(File(".vld"), File(".~vld.new"));
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(Bytes(File(".vld")), Layout);
    // The backup shared its file with the layout before the save; it must still hold the old text
    // once the layout has the new one.
    EXPECT_EQ(Bytes(File(".~vld")), "old");
    EXPECT_EQ(Bytes(File(".other")), "keep");
    EXPECT_EQ(Names(), (std::set<std::string>{"Unit1.vld", "Unit1.~vld", "Unit1.other"}));
}

TEST_F(TLoader, AfterASaveOnlyAModifiedLayoutIsWrittenAndOnlyAWrittenOneClearsTheFlag) {
    MakeBoxes();
    Put(File(".vld"), "old");
    // The boxes differ from the "old" text on disk, yet nothing is written: the flag decides, not
    // a comparison with the file.
    Graph->ClearModified();
    TVLEGraphLoader(Graph.get()).WriteModifiedData();
    EXPECT_EQ(Bytes(File(".vld")), "old");

    Graph->SetModified();
    // A folder under the temporary's name makes the write fail. The flag has to outlast the
    // exception, or the change would be skipped by the next save.
    fs::create_directories(Dir / "Unit1.tmpvld" / "inner");
    EXPECT_THROW(TVLEGraphLoader(Graph.get()).WriteModifiedData(), EInOutError);
    EXPECT_TRUE(Graph->IsModified());
    EXPECT_EQ(Bytes(File(".vld")), "old");
    fs::remove_all(Dir / "Unit1.tmpvld");

    TVLEGraphLoader(Graph.get()).WriteModifiedData();
    EXPECT_EQ(Bytes(File(".vld")), Layout);
    EXPECT_FALSE(Graph->IsModified());
}

TEST_F(TLoader, AFailedReadAppliesWhatWasReadAndPassesTheFailureOn) {
    MakeBoxes();
    Put(File(".vld"),
        "<VERSION 1/>\r\n<UNIT Unit1>\r\n  <COMPONENT Filter1>\r\n    <X 16/>\r\n    <Y 32/>\r\n  "
        "</COMPONENT>\r\n"
        "  <REMOTE_LINK Label1>\r\n    <X 48/>\r\n    <Y 16/>\r\n  </REMOTE_LINK>\r\n</UNIT>\r\n");
    // Six lines come before it: VERSION, UNIT, COMPONENT, X, Y and the closing COMPONENT. Filter1
    // is thus complete when the read fails.
    FileFaults().ThrowOnNext("read", 6);  // the REMOTE_LINK line
    EXPECT_THROW(TVLEGraphLoader(Graph.get()).ReadData(), EInOutError);
    EXPECT_EQ(Filter->GetPosition(), (TPoint{16, 32}));
    // Its item never reached the tree, so the label keeps the position from MakeBoxes() and is not
    // arranged either.
    EXPECT_EQ(Label->GetPosition(), (TPoint{-32, 208}));
    EXPECT_EQ(Loaded(), "COMPONENT Filter1(X=16 Y=32)");
    EXPECT_EQ(Graph->FInUpdateLevel, 0);
}

TEST_F(TLoader, LineBreaksInValuesBecomeSpaces) {
    auto* Box = Make<TEditorBox>(NewComponent("Chart1"));
    // Each CR and each LF turns into a blank of its own: "\r\n" gives two and the lone "\n" gives
    // one, hence "Chart  Editor Main".
    Box->Editor = "Chart\r\nEditor\nMain";
    TVLEGraphLoader(Graph.get()).WriteData();
    // The line ends on both sides are part of the search, to show that the whole tag stayed on one
    // line.
    EXPECT_NE(Bytes(File(".vld")).find("\r\n    <EDITOR Chart  Editor Main/>\r\n"), std::string::npos);
    TVLEGraphLoader(Graph.get()).ReadData();
    EXPECT_EQ(Loaded(), "UNKNOWN Chart1(X=64 Y=64 EDITOR=Chart  Editor Main)");  // an unregistered box class
}

TEST_F(TLoader, ReadsTheVariantsOfTheFormat) {
    struct TCase {
        const char* Text;
        const char* Tree;
    };
    // Several texts stop without their closing tags; items read up to the end of the file still
    // count, such as "UNKNOWN W(X=7)". In the last case the name is "A=B" and the value "C", which
    // Loaded() prints as "A=B=C".
    const TCase Cases[] = {
        // Line ends of either kind; blanks around the version line.
        {"<VERSION 1/>\n<UNIT Unit1>\n  <COMPONENT A>\n    <X 16/>\n  </COMPONENT>\n</UNIT>\n",
         "COMPONENT A(X=16)"},
        {" \t<VERSION 1/>  \r\n<UNIT Unit1>\r\n  <STATE S>\r\n  </STATE>\r\n</UNIT>\r\n", "STATE S()"},
        // Older layouts start after their COMPONENTS tag.
        {"<LAYOUT>\r\n<COMPONENT Skipped>\r\n<COMPONENTS>\r\n<COMPONENT B>\r\n<Y 32/>\r\n</COMPONENT>\r\n"
         "</COMPONENTS>\r\n<COMPONENT After>\r\n",
         "COMPONENT B(Y=32)"},
        // A value with spaces; a later value of the same name replaces it, an empty one removes it.
        {"<VERSION 1/>\n<UNIT U>\n<COMPONENT C>\n<EDITOR Chart Editor/>\n<X 1/>\n<X 2/>\n<Y 3/>\n<Y "
         "/>\n</COMPONENT>\n",
         "COMPONENT C(EDITOR=Chart Editor X=2)"},
        // A blank line starts an unnamed item of no kind.
        {"<VERSION 1/>\n<UNIT U>\n\n<X 5/>\n</COMPONENT>\n<COMPONENT D>\n</COMPONENT>\n",
         "UNKNOWN (X=5) COMPONENT D()"},
        // An item of kind UNIT ends the reading, like the root's closing line.
        {"<VERSION 1/>\n<UNIT U>\n<COMPONENT E>\n</COMPONENT>\n<UNIT F>\n<COMPONENT G>\n</COMPONENT>\n",
         "COMPONENT E()"},
        {"<VERSION 1/>\n<UNIT U>\n<WIDGET W>\n<X 7/>\n", "UNKNOWN W(X=7)"},
        // A UTF-8 byte-order mark before the version line.
        {"\xEF\xBB\xBF<VERSION 1/>\r\n<UNIT U>\r\n<COMPONENT A>\r\n<X 16/>\r\n</COMPONENT>\r\n",
         "COMPONENT A(X=16)"},
        // A value name with "=" in it stays one name, apart from the name before its "=".
        {"<VERSION 1/>\n<UNIT U>\n<COMPONENT C>\n<A=B C/>\n<A 1/>\n</COMPONENT>\n", "COMPONENT C(A=B=C A=1)"},
    };
    // No boxes are made here, so only the tree is compared, and each read has to replace the tree
    // of the one before.
    for (const TCase& Case : Cases) {
        Put(File(".vld"), Case.Text);
        TVLEGraphLoader(Graph.get()).ReadData();
        EXPECT_EQ(Loaded(), Case.Tree) << Case.Text;
    }
    EXPECT_EQ(Graph->FInUpdateLevel, 0);
}

TEST_F(TLoader, BadValuesGoToTheErrorEventAndTheOtherBoxesLoad) {
    MakeBoxes();
    // The number would fit a 32-bit integer, whose largest value is 2147483647, so it is refused
    // by a narrower limit on placements.
    Put(File(".vld"),
        "<VERSION 1/>\r\n<UNIT Unit1>\r\n  <COMPONENT Filter1>\r\n    <X 1000000000/>\r\n  </COMPONENT>\r\n"
        "  <REMOTE_LINK Label1>\r\n    <X 48/>\r\n    <Y 16/>\r\n  </REMOTE_LINK>\r\n</UNIT>\r\n");
    try {
        TVLEGraphLoader(Graph.get()).ReadData();
        ADD_FAILURE() << "a bad value was not told";
    } catch (const EInOutError& E) {
        EXPECT_EQ(
            std::string(E.what()),
            "'" + File(".vld") + "': the placement of 1 box cannot be read: '1000000000' is out of range");
    }
    // One event for the one bad box, besides the exception. That box stays where it was, while the
    // label after it takes its new place.
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Filter->GetPosition(), (TPoint{128, 64}));
    EXPECT_EQ(Label->GetPosition(), (TPoint{48, 16}));
}

TEST_F(TLoader, ALayoutOfWhichNothingCanBeReadIsToldAndTheBoxesArranged) {
    struct TCase {
        const char* Name;
        std::function<void()> Make;
        const char* Reason;
    };
    const TCase Cases[] = {
        {"garbage", [&] { Put(File(".vld"), "\x01\x02 not a layout \xff\r\n<X 5/>\r\n"); },
         "is not a layout file"},
        {"an empty file", [&] { Put(File(".vld"), ""); }, "is not a layout file"},
        {"an older layout without its COMPONENTS tag",
         [&] { Put(File(".vld"), "<LAYOUT>\r\n<COMPONENT Filter1>\r\n<X 512/>\r\n</COMPONENT>\r\n"); },
         "is not a layout file"},
        {"a folder", [&] { fs::create_directories(File(".vld") + "/inner"); },
         "cannot be read: it is not a file"},
        // Read, it would never end.
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(File(".vld").c_str(), 0600), 0); },
         "cannot be read: it is not a file"},
        {"a failing read",
         [&] {
             // The file itself is valid here, so the error can come only from the injected fault.
             Put(File(".vld"), Layout);
             FileFaults().ThrowOnNext("read");
         },
         "Input/output error"},
    };
    MakeBoxes();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Also takes away the folder or the pipe of the case before, whose name the next one
        // needs.
        RemoveAll();
        // Both start far from where arranging puts them, so the positions checked below prove that
        // it took place in this case.
        Filter->SetCalcPosition({512, 512});
        Label->SetCalcPosition({512, 640});
        Case.Make();
        try {
            TVLEGraphLoader(Graph.get()).ReadData();
            ADD_FAILURE() << "not told";
        } catch (const EInOutError& E) {
            EXPECT_NE(std::string(E.what()).find("'" + File(".vld") + "'"), std::string::npos) << E.what();
            EXPECT_NE(std::string(E.what()).find(Case.Reason), std::string::npos) << E.what();
            EXPECT_NE(std::string(E.what()).find("; the boxes were arranged"), std::string::npos) << E.what();
        }
        // Drops a fault that the read did not use up, so it cannot strike in the next case.
        FileFaults().Clear();
        EXPECT_EQ(Label->GetPosition(), (TPoint{0, 0}));
        EXPECT_EQ(Filter->GetPosition(), (TPoint{0, TVLEGraph::GetAlign(Label->GetSize().cy) + 80}));
        EXPECT_EQ(Graph->FInUpdateLevel, 0);
    }
}

TEST_F(TLoader, AMissingLayoutArrangesTheBoxesWithoutAChange) {
    MakeBoxes();
    // Cleared by hand so that the check below shows whether the read sets it. Unlike an unreadable
    // layout, a missing one throws nothing, and arranging for it leaves neither a change nor an
    // undo entry.
    Graph->FNeedsModifi = false;
    TVLEGraphLoader(Graph.get()).ReadData();
    // Unconnected, both start the first column, the later box on top.
    EXPECT_EQ(Label->GetPosition(), (TPoint{0, 0}));
    EXPECT_EQ(Filter->GetPosition(), (TPoint{0, TVLEGraph::GetAlign(Label->GetSize().cy) + 80}));
    EXPECT_FALSE(Graph->FNeedsModifi);
    EXPECT_FALSE(Graph->HasUndo());
    EXPECT_TRUE(Errors.empty());
}

TEST(LayoutTags, SplitALineIntoNameAndValue) {
    struct TCase {
        const char* Line;
        const char* Name;
        const char* Value;
        bool Closing;
    };
    // A value runs to the first "/>", so "<N a>b/>" gives "a>b" and "<N a/>b>" gives "a"; without
    // one it ends at ">". A "</" counts even in mid-line: "<A b</C>" is the closing tag of C and
    // has no value.
    const TCase Cases[] = {
        {"    <X 128/>", "X", "128", false},
        {"  <COMPONENT Button1>", "COMPONENT", "Button1", false},
        {"  </COMPONENT>", "COMPONENT", "", true},
        {"<VERSION 1/>", "VERSION", "1", false},
        {"<EDITOR Chart Editor/>", "EDITOR", "Chart Editor", false},
        {"<X/>", "X", "", false},
        {"<OPEN", "OPEN", "", false},
        {"<N a>b/>", "N", "a>b", false},
        {"<N a/>b>", "N", "a", false},
        {"text", "", "", false},
        {"", "", "", false},
        {"<A b</C>", "C", "", true},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(TagName(Case.Line), Case.Name) << Case.Line;
        EXPECT_EQ(TagValue(Case.Line), Case.Value) << Case.Line;
        EXPECT_EQ(IsClosingTag(Case.Line), Case.Closing) << Case.Line;
    }
}

}  // namespace
