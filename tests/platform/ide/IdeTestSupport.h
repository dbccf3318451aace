#pragma once

// A stand-in IDE on a temporary config folder, small form modules on disk, and notifiers that
// log what they hear, so that tests can check the IDE's call orders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/components/VLExampleComponents.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/IdeHost.h"
#include "support/TempFolder.h"

// Two generators, a scope and a state hub, one connection.
std::string SmallFormModule(const std::string& AName);

// Logs "<Tag>.<Event>" into a shared log.
class TLoggingNotifier : public TInterfacedObject,
                         public IOTAEditorNotifier,
                         public IOTAFormNotifier,
                         public IOTAIDENotifier {
public:
    static IPtr<TLoggingNotifier> Create(std::vector<std::string>& ALog, std::string ATag) {
        return IPtr<TLoggingNotifier>(new TLoggingNotifier(ALog, std::move(ATag)));
    }
    ~TLoggingNotifier() override { FLog.push_back(FTag + ".Died"); }

    void AfterSave() override { FLog.push_back(FTag + ".AfterSave"); }
    void BeforeSave() override { FLog.push_back(FTag + ".BeforeSave"); }
    void Destroyed() override;
    void Modified() override { FLog.push_back(FTag + ".Modified"); }
    void ViewNotification(IInterface*, int32_t) override {}
    void ViewActivated(IInterface*) override { FLog.push_back(FTag + ".ViewActivated"); }
    void FormActivated() override { FLog.push_back(FTag + ".FormActivated"); }
    void FormSaving() override {}
    void ComponentRenamed(TComponent*, const std::string& AOld, const std::string& ANew) override {
        FLog.push_back(FTag + ".ComponentRenamed(" + AOld + "," + ANew + ")");
    }
    void FileNotification(int32_t ACode, const std::string& AFileName, bool&) override;
    void BeforeCompile(bool&) override {}
    void AfterCompile(bool) override {}

    // Set: Destroyed removes the notifier from this editor under this index.
    ide::TIDEEditor* RemoveFrom = nullptr;
    int32_t RemoveIndex = -1;
    // Set: every notice raises after logging.
    bool Fail = false;

protected:
    TLoggingNotifier(std::vector<std::string>& ALog, std::string ATag) : FLog(ALog), FTag(std::move(ATag)) {}

private:
    std::vector<std::string>& FLog;
    std::string FTag;
};

// Logs every design notice.
class TLoggingDesignNotification : public TNoRefCountObject, public IDesignNotification {
public:
    explicit TLoggingDesignNotification(std::vector<std::string>& ALog) : FLog(ALog) {
        RegisterDesignNotification(this);
    }
    ~TLoggingDesignNotification() override { UnregisterDesignNotification(this); }

    void ItemDeleted(IDesigner*, TPersistent* AItem) override;
    void ItemInserted(IDesigner*, TPersistent* AItem) override;
    void ItemsModified(IDesigner*) override { FLog.push_back("ItemsModified"); }
    void SelectionChanged(IDesigner*, IDesignerSelections* ASelection) override;
    void DesignerOpened(IDesigner*, bool) override { FLog.push_back("DesignerOpened"); }
    void DesignerClosed(IDesigner*, bool) override { FLog.push_back("DesignerClosed"); }

private:
    std::vector<std::string>& FLog;
};

class IdeTest : public testing::Test {
protected:
    IdeTest();
    // Writes a small form module named AName into the temporary folder and answers its path.
    std::string PutModule(const std::string& AName);

    TTempFolder Folder;
    std::vector<std::string> Log;
    std::unique_ptr<ide::Host> Host;
};
