/*
 * Exercises text-file reading, the atomic save and the plain file operations on real files in a
 * temporary folder. A test puts files there, runs one operation, then compares the bytes and often
 * the whole set of names, so a stray working file fails it too. The save tests share one layout:
 * "f" is the target, "f.tmp" the new content on its way, "f.bak" the backup and "f.bak.new" the
 * backup being made. Failures are either injected at named steps through FileFaults and
 * ForEachFileFault, or provoked for real with a size limit, folders in the way and missing write
 * permission.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TextFiles.h"
#include "support/FileFailures.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so no test sees files that another one
// left.
class Files : public ::testing::Test {
protected:
    std::string PathOf(const std::string& AName) const { return Temp.PathOf(AName); }
    static std::string Bytes(const std::string& APath) { return TTempFolder::Bytes(APath); }
    static void Put(const std::string& APath, const std::string& ABytes) { TTempFolder::Put(APath, ABytes); }
    // Eof is asked before each ReadLn, so an empty file gives an empty vector and not one empty
    // line.
    static std::vector<std::string> Lines(const std::string& APath) {
        TTextFile F;
        AssignFile(F, APath);
        Reset(F);
        std::vector<std::string> Result;
        std::string L;
        while (!Eof(F)) {
            ReadLn(F, L);
            Result.push_back(L);
        }
        CloseFile(F);
        return Result;
    }

    std::set<std::string> Names() const { return Temp.Names(); }

    TTempFolder Temp;
    // Initialised from Temp, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& Dir = Temp.Path();
};

TEST_F(Files, ReadsCrLfAndLfLinesAndTakesInvalidUtf8AsWindows1252) {
    struct TCase {
        const char* Bytes;
        std::vector<std::string> Lines;
    };
    // Only the one CR directly before an LF belongs to the line end, so "a\r\r\n" reads as "a\r".
    // A last line without LF still counts, while a final LF adds no empty line. Valid UTF-8 passes
    // unchanged; the byte E9 followed by a space is not valid, so that text is converted from
    // Windows-1252: E9 becomes C3 A9 and 80, the euro sign, becomes E2 82 AC.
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
    // AssignFile accepts a missing name; Reset is the first call that needs the file. As it
    // failed, F is not open, and closing or reading it must raise as well.
    EXPECT_THROW(Reset(F), EInOutError);
    EXPECT_THROW(CloseFile(F), EInOutError);
    std::string L;
    EXPECT_THROW(ReadLn(F, L), EInOutError);
}

TEST_F(Files, AWriteReplacesTheFileWholeWithItsPermissionsAndKeepsTheReplacedOneAsBackup) {
    // A first save leaves an older backup as it is: nothing newer replaces it.
    Put(PathOf("f.bak"), "older");
    WriteFileAtomic(PathOf("f"), "first", PathOf("f.tmp"), PathOf("f.bak"));
    EXPECT_EQ(Bytes(PathOf("f")), "first");
    EXPECT_EQ(Bytes(PathOf("f.bak")), "older");
    // The saved content arrives as a new file renamed into place, whose mode would otherwise come
    // from the creation default. Setting 0640 here shows that the next save carries the old file's
    // mode over.
    fs::permissions(PathOf("f"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomic(PathOf("f"), "second", PathOf("f.tmp"), PathOf("f.bak"));
    EXPECT_EQ(Bytes(PathOf("f")), "second");
    EXPECT_EQ(Bytes(PathOf("f.bak")), "first");
    EXPECT_EQ(fs::status(PathOf("f")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Without a backup name only the file changes.
    WriteFileAtomic(PathOf("f"), std::string(200000, 'x'), PathOf("f.tmp"));
    // The backup still reads "first" and not "second", which proves that a save without a backup
    // name leaves an existing backup alone.
    EXPECT_EQ(Bytes(PathOf("f")), std::string(200000, 'x'));
    EXPECT_EQ(Bytes(PathOf("f.bak")), "first");
    EXPECT_EQ(Names(), (std::set<std::string>{"f", "f.bak"}));
}

TEST_F(Files, AWriteClearsWhatAnInterruptedOneLeft) {
    struct TCase {
        const char* Name;
        std::function<void()> Leave;
    };
    const TCase Cases[] = {
        {"a half-written temporary", [&] { Put(PathOf("f.tmp"), "ne"); }},
        {"a temporary linked elsewhere", [&] { fs::create_symlink(PathOf("other"), PathOf("f.tmp")); }},
        {"a fresh backup", [&] { fs::create_hard_link(PathOf("f"), PathOf("f.bak.new")); }},
        // An older scheme linked the backup to the file before renaming over it; renaming
        // between two names of one file does nothing.
        {"a backup linked to the file",
         [&] {
             // A hard link cannot be created over an existing name, so the old backup goes first.
             // Afterwards "f", "f.bak" and "f.bak.new" are three names of one file holding "old".
             fs::remove(PathOf("f.bak"));
             fs::create_hard_link(PathOf("f"), PathOf("f.bak"));
             fs::create_hard_link(PathOf("f"), PathOf("f.bak.new"));
         }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Names() returns its set by value, so removing files does not disturb the loop. Each case
        // starts from an empty folder.
        for (const std::string& Name : Names())
            fs::remove(PathOf(Name));
        Put(PathOf("f"), "old");
        Put(PathOf("f.bak"), "older");
        Put(PathOf("other"), "keep");
        // Runs after the three files exist, because the cases link to "f" and "other".
        Case.Leave();
        WriteFileAtomic(PathOf("f"), "new", PathOf("f.tmp"), PathOf("f.bak"));
        EXPECT_EQ(Bytes(PathOf("f")), "new");
        EXPECT_EQ(Bytes(PathOf("f.bak")), "old");
        // Writing through the symbolic link at "f.tmp" would have overwritten this file; the link
        // itself has to be removed instead.
        EXPECT_EQ(Bytes(PathOf("other")), "keep");
        EXPECT_EQ(Names(), (std::set<std::string>{"f", "f.bak", "other"}));
    }
}

// What one save did to "f" (was "old") and "f.bak" (was "older"), checked against what it said.
void ExpectNothingLost(const TTempFolder& ATemp, bool AHadFile, const std::string& AError,
                       const std::string& ATrace) {
    SCOPED_TRACE(ATrace + (AError.empty() ? "" : ": " + AError));
    const std::string File = ATemp.PathOf("f");
    // A message has one of two openings: "was not saved", where the old file must still stand, or
    // "was saved, but", where the new content is in place and something after it failed. An empty
    // message means full success.
    const bool NotSaved = AError.starts_with("'" + File + "' was not saved: ");
    const bool BackupKept = AError.find("could not be kept as") == std::string::npos;
    EXPECT_TRUE(AError.empty() || NotSaved || AError.starts_with("'" + File + "' was saved, but "));
    if (!AError.empty()) {
        // The injected failures carry the system's I/O error, and its text must survive into the
        // message the caller sees.
        EXPECT_NE(AError.find("Input/output error"), std::string::npos);
    }
    // With no earlier file, a failed save must leave "f" reading as empty, not as a part of "new".
    if (NotSaved)
        EXPECT_EQ(TTempFolder::Bytes(File), AHadFile ? "old" : "");
    else
        EXPECT_EQ(TTempFolder::Bytes(File), "new");
    // The backup is only ever renewed by the file the save replaced.
    EXPECT_EQ(TTempFolder::Bytes(File + ".bak"), AHadFile && !NotSaved && BackupKept ? "old" : "older");
    EXPECT_FALSE(fs::exists(File + ".tmp"));
    EXPECT_FALSE(fs::exists(File + ".bak.new"));
}

TEST_F(Files, AtEveryFailingStepTheFileAndItsBackupAreWholeAndTheFailureIsTold) {
    struct TCase {
        const char* Name;
        bool HadFile;
        std::vector<std::string> Failing;  // besides the step under test
    };
    // In the last case link fails on every run besides the step under test, so the backup has to
    // be made by copying the old file. That path is what brings "read" into the steps counted
    // below.
    const TCase Cases[] = {
        {"a second save", true, {}},
        {"a first save", false, {}},
        {"no hard links", true, {"link"}},
    };
    for (const TCase& Case : Cases) {
        // Puts the folder back to the state before a save, so one failing run cannot colour the
        // next. Within this test the name hides the text-file Reset.
        const auto Reset = [&] {
            for (const std::string& Name : Names())
                fs::remove(PathOf(Name));
            if (Case.HadFile) Put(PathOf("f"), "old");
            Put(PathOf("f.bak"), "older");
        };
        const auto Injected = ForEachFileFault(
            Reset,
            [&](const std::string& ATrace) {
                // Stays empty when the save succeeds. Only EInOutError is caught; an exception of
                // another type escapes and fails the test.
                std::string Error;
                try {
                    WriteFileAtomic(PathOf("f"), "new", PathOf("f.tmp"), PathOf("f.bak"));
                } catch (const EInOutError& E) {
                    Error = E.what();
                }
                ExpectNothingLost(Temp, Case.HadFile, Error, std::string(Case.Name) + ", " + ATrace);
            },
            Case.Failing);
        // Every step is met: with a file to keep, also those of the backup.
        for (const char* Step : {"unlink", "open", "write", "fsync", "close", "rename"})
            EXPECT_GT(Injected.count(Step), 0u) << Case.Name << ": " << Step;
        // Copying the mode and keeping a backup both need an old file, so a first save is not
        // expected to reach these steps.
        if (Case.HadFile) {
            EXPECT_GT(Injected.count("chmod"), 0u) << Case.Name;
            EXPECT_GT(Injected.count(Case.Failing.empty() ? "link" : "read"), 0u) << Case.Name;
        }
    }
}

TEST_F(Files, RealFailuresLeaveTheFileAndItsBackupWhole) {
    // Turns the outcome into text: the message of a failed or incomplete save, or an empty string
    // for a complete one.
    const auto Save = [&](const std::string& AContents) {
        try {
            WriteFileAtomic(PathOf("f"), AContents, PathOf("f.tmp"), PathOf("f.bak"));
        } catch (const EInOutError& E) {
            return std::string(E.what());
        }
        return std::string();
    };
    // Uses remove_all because the cases below leave non-empty folders, which a plain remove
    // refuses.
    const auto Reset = [&] {
        for (const std::string& Name : Names())
            fs::remove_all(PathOf(Name));
        Put(PathOf("f"), "old");
        Put(PathOf("f.bak"), "older");
    };
    // The disk fills part-way through the new file.
    Reset();
    {
        // "a longer file" has 13 bytes, so writing the temporary stops at the limit of 4. The
        // limit ends with the block, before longer files are put in place again.
        TFileSizeLimit Limit(4);
        const std::string Error = Save("a longer file");
        EXPECT_NE(Error.find("was not saved: cannot write '" + PathOf("f.tmp") + "': File too large"),
                  std::string::npos)
            << Error;
    }
    EXPECT_EQ(Bytes(PathOf("f")), "old");
    EXPECT_EQ(Bytes(PathOf("f.bak")), "older");
    EXPECT_EQ(Names(), (std::set<std::string>{"f", "f.bak"}));
    // The new file fits, the copy of the old one for the backup does not.
    Reset();
    // These 11 bytes are written before the limit of 4 applies. With link made to fail, the old
    // file must be copied to "f.bak.new", which does not fit, while the 3 bytes of "new" do.
    Put(PathOf("f"), "an old file");
    {
        TFileSizeLimit Limit(4);
        FileFaults().ThrowOnNext("link");
        const std::string Error = Save("new");
        EXPECT_NE(Error.find("was saved, but the file it replaced could not be kept as '" + PathOf("f.bak") +
                             "': cannot write '" + PathOf("f.bak.new") + "': File too large"),
                  std::string::npos)
            << Error;
    }
    FileFaults().Clear();
    EXPECT_EQ(Bytes(PathOf("f")), "new");
    // A backup that could not be completed must not damage the one already there, so the older
    // content stays.
    EXPECT_EQ(Bytes(PathOf("f.bak")), "older");
    EXPECT_EQ(Names(), (std::set<std::string>{"f", "f.bak"}));

    // Names taken by folders.
    struct TCase {
        const char* Folder;
        const char* Message;
        const char* File;    // nullptr: the folder
        const char* Backup;  // nullptr: the folder
    };
    // A folder at "f" or "f.tmp" stops the save itself; one at "f.bak" or "f.bak.new" costs only
    // the backup, and the new content is still in place.
    const TCase Cases[] = {
        {"f", "was not saved: cannot rename", nullptr, "older"},
        {"f.tmp", "was not saved: cannot remove the stray file", "old", "older"},
        {"f.bak", "was saved, but the file it replaced could not be kept", "new", nullptr},
        {"f.bak.new", "was saved, but the file it replaced could not be kept", "new", "older"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Folder);
        Reset();
        // The name may be held by a file from Reset, which must go before a folder can take it.
        // The inner folder keeps the outer one non-empty, so a plain remove cannot clear it away.
        fs::remove_all(PathOf(Case.Folder));
        fs::create_directories(PathOf(Case.Folder) + "/inner");
        const std::string Error = Save("new");
        EXPECT_NE(Error.find(Case.Message), std::string::npos) << Error;
        // The save must not delete a folder tree to make room for its own files.
        EXPECT_TRUE(fs::is_directory(PathOf(Case.Folder) + "/inner"));
        if (Case.File) {
            EXPECT_EQ(Bytes(PathOf("f")), Case.File);
        }
        if (Case.Backup) {
            EXPECT_EQ(Bytes(PathOf("f.bak")), Case.Backup);
        }
    }
    // A folder that cannot be written (permissions do not hold for root).
    if (::geteuid() != 0) {
        Reset();
        // Without write permission no entry can be added to the folder, but existing files can
        // still be found and read.
        fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec);
        const std::string Error = Save("new");
        // Restored before the checks, so that files in the folder can be removed again.
        fs::permissions(Dir, fs::perms::owner_all);
        EXPECT_NE(Error.find("was not saved: cannot create '" + PathOf("f.tmp") + "': Permission denied"),
                  std::string::npos)
            << Error;
        EXPECT_EQ(Bytes(PathOf("f")), "old");
        EXPECT_EQ(Bytes(PathOf("f.bak")), "older");
    }
}

TEST_F(Files, AnArmedReadFailsAfterTheLinesLetPass) {
    Put(PathOf("r.txt"), "a\nb\nc\n");
    TTextFile F;
    AssignFile(F, PathOf("r.txt"));
    Reset(F);
    // Armed after Reset, with one read let pass: the first ReadLn succeeds and the second raises.
    FileFaults().ThrowOnNext("read", 1);
    std::string L;
    ReadLn(F, L);
    EXPECT_EQ(L, "a");
    // The failed call consumes no text, so the next one returns "b" and not "c".
    EXPECT_THROW(ReadLn(F, L), EInOutError);
    ReadLn(F, L);  // fired once
    EXPECT_EQ(L, "b");
}

TEST_F(Files, PlainOperationsReportThroughTheirResult) {
    Put(PathOf("a"), "x");
    EXPECT_TRUE(FileExists(PathOf("a")));
    // A folder is not a file, even though its path exists.
    EXPECT_FALSE(FileExists(Dir.string()));
    EXPECT_TRUE(RenameFile(PathOf("a"), PathOf("b")));
    // "a" is already gone; the failure comes back as false and not as an exception, unlike the
    // text-file calls.
    EXPECT_FALSE(RenameFile(PathOf("a"), PathOf("b")));
    EXPECT_TRUE(DeleteFile(PathOf("b")));
    EXPECT_FALSE(DeleteFile(PathOf("b")));
}

}  // namespace
