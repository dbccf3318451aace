// The IDE's registry key, kept in an ini file in the config folder, and one IDE per folder.

#include <QLockFile>
#include <filesystem>

#include "IdeTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "support/FileFailures.h"

TEST_F(IdeTest, RegistryValuesOutliveTheHostInTheConfigFolder) {
    {
        TRegistryIniFile Ini(BorlandIDEServices<IOTAServices>()->GetBaseRegistryKey());
        Ini.WriteInteger("VelterEditor", "A", -5);
        Ini.WriteString("VelterEditor", "Text", "two\nlines\\");
    }
    Host.reset();
    Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
    TRegistryIniFile Ini(ide::Host::BaseRegistryKey);
    EXPECT_EQ(Ini.ReadInteger("VelterEditor", "A", 0), -5);
    EXPECT_EQ(Ini.ReadString("VelterEditor", "Text", ""), "two\nlines\\");
    EXPECT_EQ(Ini.ReadInteger("VelterEditor", "Missing", 7), 7);
    Ini.WriteString("VelterEditor", "Bad", "12x");
    EXPECT_THROW(Ini.ReadInteger("VelterEditor", "Bad", 0), EConvertError);
}

TEST_F(IdeTest, ASecondIDEOnTheSameConfigFolderIsRefused) {
    Host.reset();
    ide::Host First(Folder.PathOf("config"));
    // In another process the lock file refuses it; in this one the running host does.
    EXPECT_THROW(ide::Host(Folder.PathOf("config")), Exception);
    EXPECT_THROW(ide::Host(Folder.PathOf("other")), Exception);
}

TEST_F(IdeTest, AFolderLockedByAnotherRunningIDEIsRefusedAndItsRegistryKept) {
    Host->GetRegistry().WriteValue("Software/StandInIDE/1.0/VelterEditor", "A", "1");
    Host.reset();
    const std::string Registry = TTempFolder::Bytes(Folder.PathOf("config/registry.ini"));
    // The lock another IDE process holds: taken by a live process, so never stale.
    QLockFile Other(QString::fromStdString(Folder.PathOf("config/velter-ide.lock")));
    ASSERT_TRUE(Other.tryLock(0));
    try {
        ide::Host Second(Folder.PathOf("config"));
        ADD_FAILURE() << "a second IDE started on a locked folder";
    } catch (const Exception& E) {
        EXPECT_THAT(E.what(), testing::HasSubstr("already running"));
    }
    EXPECT_EQ(TTempFolder::Bytes(Folder.PathOf("config/registry.ini")), Registry);
    Other.unlock();
    EXPECT_NO_THROW(ide::Host(Folder.PathOf("config")));
}

TEST_F(IdeTest, ARegistryThatCannotBeSavedIsLeftWholeAndRaises) {
    Host->GetRegistry().WriteValue("Software/StandInIDE/1.0/VelterEditor", "A", "1");
    Host->SaveRegistry();
    const std::string File = Folder.PathOf("config/registry.ini");
    const std::string Saved = TTempFolder::Bytes(File);
    Host->GetRegistry().WriteValue("Software/StandInIDE/1.0/VelterEditor", "B", std::string(4096, 'b'));
    {
        // A full file system: the new file stops part-way.
        TFileSizeLimit Limit(Saved.size() + 16);
        EXPECT_THROW(Host->SaveRegistry(), EInOutError);
    }
    EXPECT_EQ(TTempFolder::Bytes(File), Saved);
    EXPECT_FALSE(std::filesystem::exists(File + ".tmp"));
}
