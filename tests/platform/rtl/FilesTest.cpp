/*
 * Checks text files, atomic replacement and plain file operations on real files in a temporary
 * folder. Contents are written and read back as raw bytes, so line endings and encoding are
 * compared exactly. Failures come from the file system itself, such as a missing file or a
 * directory in the way, or from faults armed by step name. Text file and replace errors raise,
 * while the plain operations return false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TextFiles.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The framework builds a new fixture for each test, so each one starts with its own TTempFolder.
class Files : public ::testing::Test {
protected:
    std::string PathOf(const std::string& AName) const { return Temp.PathOf(AName); }
    static std::string Bytes(const std::string& APath) { return TTempFolder::Bytes(APath); }
    static void Put(const std::string& APath, const std::string& ABytes) { TTempFolder::Put(APath, ABytes); }
    static std::vector<std::string> Lines(const std::string& APath) {
        TTextFile F;
        AssignFile(F, APath);
        Reset(F);
        std::vector<std::string> Result;
        std::string L;
        // The end is tested before each read, so an empty file gives no lines and a last line
        // without an ending is still returned.
        while (!Eof(F)) {
            ReadLn(F, L);
            Result.push_back(L);
        }
        CloseFile(F);
        return Result;
    }

    TTempFolder Temp;
    // Refers into Temp and is initialised from it, so it must stay declared after Temp.
    const fs::path& Dir = Temp.Path();
};

TEST_F(Files, WritesEveryLineWithCrLf) {
    TTextFile F;
    AssignFile(F, PathOf("a.txt"));
    Rewrite(F);
    WriteLn(F, "one");
    WriteLn(F, "");
    WriteLn(F, "Grüße");
    CloseFile(F);
    // The literal is split before the e, which would otherwise be read as another digit of the
    // escape \x9F.
    EXPECT_EQ(Bytes(PathOf("a.txt")),
              "one\r\n\r\nGr\xC3\xBC\xC3\x9F"
              "e\r\n");
}

TEST_F(Files, ReadsCrLfAndLfLinesAndTakesInvalidUtf8AsWindows1252) {
    struct TCase {
        const char* Bytes;
        std::vector<std::string> Lines;
    };
    // Only the CR directly before an LF belongs to the line ending, so "a\r\r\n" keeps one CR. The
    // bytes E9 and 80 are not valid UTF-8 here and come back as the UTF-8 forms of é and €.
    const TCase Cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\r\nb\n", {"a\r", "b"}},
        {"\n\n", {"", ""}},
        {"caf\xC3\xA9\n", {"caf\xC3\xA9"}},
        {"caf\xE9 \x80\n", {"caf\xC3\xA9 \xE2\x82\xAC"}},
        {"", {}},
    };
    for (const TCase& Case : Cases) {
        Put(PathOf("r.txt"), Case.Bytes);
        EXPECT_EQ(Lines(PathOf("r.txt")), Case.Lines) << Case.Bytes;
    }
}

TEST_F(Files, FailuresRaise) {
    TTextFile F;
    AssignFile(F, PathOf("missing.txt"));
    EXPECT_THROW(Reset(F), EInOutError);
    // The failed Reset left the file unopened, so closing and writing raise as well.
    EXPECT_THROW(CloseFile(F), EInOutError);
    EXPECT_THROW(WriteLn(F, "x"), EInOutError);
    // A full device fails at the latest when the buffer is written.
    AssignFile(F, "/dev/full");
    Rewrite(F);
    EXPECT_THROW(
        {
            WriteLn(F, "x");
            Flush(F);
        },
        EInOutError);
}

TEST_F(Files, RewriteRefusesASymbolicLink) {
    Put(PathOf("target"), "keep");
    fs::create_symlink(PathOf("target"), PathOf("link"));
    TTextFile F;
    AssignFile(F, PathOf("link"));
    EXPECT_THROW(Rewrite(F), EInOutError);
    // Had the link been followed, the target would now be empty.
    EXPECT_EQ(Bytes(PathOf("target")), "keep");
}

TEST_F(Files, ReplaceKeepsThePreviousFileAsBackup) {
    Put(PathOf("f.tmp"), "first");
    ReplaceFileAtomic(PathOf("f.tmp"), PathOf("f"), PathOf("f.bak"));  // nothing to keep yet
    EXPECT_EQ(Bytes(PathOf("f")), "first");
    EXPECT_FALSE(FileExists(PathOf("f.bak")));
    EXPECT_FALSE(FileExists(PathOf("f.tmp")));
    // An older backup is overwritten by the file that the replace pushes out.
    Put(PathOf("f.bak"), "stale");
    Put(PathOf("f.tmp"), "second");
    ReplaceFileAtomic(PathOf("f.tmp"), PathOf("f"), PathOf("f.bak"));
    EXPECT_EQ(Bytes(PathOf("f")), "second");
    EXPECT_EQ(Bytes(PathOf("f.bak")), "first");
}

TEST_F(Files, AFailedReplaceRaisesAndLeavesTheFinalFile) {
    Put(PathOf("f"), "old");
    EXPECT_THROW(ReplaceFileAtomic(PathOf("none.tmp"), PathOf("f"), PathOf("f.bak")), EInOutError);
    EXPECT_EQ(Bytes(PathOf("f")), "old");
    // A final name the temporary cannot replace.
    fs::create_directories(Dir / "d" / "inner");
    Put(PathOf("d.tmp"), "new");
    // A file cannot be renamed over a directory. The temporary keeps its content, so nothing is
    // lost.
    EXPECT_THROW(ReplaceFileAtomic(PathOf("d.tmp"), PathOf("d"), PathOf("d.bak")), EInOutError);
    EXPECT_TRUE(fs::is_directory(Dir / "d" / "inner"));
    EXPECT_EQ(Bytes(PathOf("d.tmp")), "new");
}

TEST_F(Files, OnlySyncAndTheFinalRenameFailAReplaceAndNoFileIsLost) {
    struct TCase {
        std::vector<const char*> Failing;
        bool Raises;
        const char* Final;
        const char* Backup;
    };
    // The results show the order of the steps. A failed sync stops before the backup is touched,
    // so it stays "older"; a failed rename comes after the backup was made, so both files hold
    // "old". Failures in making the backup cost only the backup.
    const TCase Cases[] = {
        {{"sync"}, true, "old", "older"},          {{"link"}, false, "new", "old"},  // copied instead
        {{"link", "copy"}, false, "new", "older"}, {{"backup"}, false, "new", "older"},
        {{"rename"}, true, "old", "old"},
    };
    for (const TCase& Case : Cases) {
        const std::string Trace = std::string(Case.Failing.front()) + (Case.Failing.size() > 1 ? "+" : "");
        Put(PathOf("f"), "old");
        Put(PathOf("f.bak"), "older");
        Put(PathOf("f.tmp"), "new");
        // All faults of a case are armed before the one replace, so a fallback can be made to fail
        // together with the step it stands in for.
        for (const char* Step : Case.Failing)
            FileFaults().ThrowOnNext(Step);
        if (Case.Raises) {
            EXPECT_THROW(ReplaceFileAtomic(PathOf("f.tmp"), PathOf("f"), PathOf("f.bak")), EInOutError)
                << Trace;
            // After a failure the new content must still be there under the temporary name.
            EXPECT_EQ(Bytes(PathOf("f.tmp")), "new") << Trace;
        } else {
            EXPECT_NO_THROW(ReplaceFileAtomic(PathOf("f.tmp"), PathOf("f"), PathOf("f.bak"))) << Trace;
            EXPECT_FALSE(fs::exists(PathOf("f.tmp"))) << Trace;
        }
        // Drops faults that were not reached, which would otherwise fire in the next case.
        FileFaults().Clear();
        EXPECT_EQ(Bytes(PathOf("f")), Case.Final) << Trace;
        EXPECT_EQ(Bytes(PathOf("f.bak")), Case.Backup) << Trace;
        EXPECT_FALSE(fs::exists(PathOf("f.bak.new"))) << Trace;
    }
}

TEST_F(Files, ABackupNameTakenByADirectoryDoesNotStopTheReplace) {
    Put(PathOf("f"), "old");
    fs::create_directories(Dir / "f.bak" / "inner");
    Put(PathOf("f.tmp"), "new");
    // The directory is not empty and cannot give way to a backup file, so the replace goes on
    // without one.
    ReplaceFileAtomic(PathOf("f.tmp"), PathOf("f"), PathOf("f.bak"));
    EXPECT_EQ(Bytes(PathOf("f")), "new");
    EXPECT_TRUE(fs::is_directory(Dir / "f.bak" / "inner"));
    EXPECT_FALSE(fs::exists(PathOf("f.bak.new")));
}

TEST_F(Files, AnArmedReadFailsAfterTheLinesLetPass) {
    Put(PathOf("r.txt"), "a\nb\nc\n");
    TTextFile F;
    AssignFile(F, PathOf("r.txt"));
    Reset(F);
    // The second argument is the number of reads let through before the fault fires.
    FileFaults().ThrowOnNext("read", 1);
    std::string L;
    ReadLn(F, L);
    EXPECT_EQ(L, "a");
    EXPECT_THROW(ReadLn(F, L), EInOutError);
    // The failed read consumed nothing, so the next one returns "b" and not "c".
    ReadLn(F, L);  // fired once
    EXPECT_EQ(L, "b");
}

TEST_F(Files, PlainOperationsReportThroughTheirResult) {
    Put(PathOf("a"), "x");
    EXPECT_TRUE(FileExists(PathOf("a")));
    // A directory does not count as a file.
    EXPECT_FALSE(FileExists(Dir.string()));
    EXPECT_TRUE(RenameFile(PathOf("a"), PathOf("b")));
    EXPECT_FALSE(RenameFile(PathOf("a"), PathOf("b")));
    EXPECT_TRUE(DeleteFile(PathOf("b")));
    EXPECT_FALSE(DeleteFile(PathOf("b")));
}

}  // namespace
