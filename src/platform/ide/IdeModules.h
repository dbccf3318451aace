#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ide/DesignIntf.h"
#include "platform/ide/ModuleFile.h"
#include "platform/ide/ToolsAPI.h"

// The stand-in IDE's modules and their editors. A module opened from "<dir>/<Unit>.vmod" is the
// unit "<dir>/<Unit>.cpp" with two editors: the source editor (index 0, "<Unit>.cpp", which holds
// no text and writes no file) and the form editor (index 1, the module file itself). Owned by
// ide::Host. Main thread only.

namespace ide {

class Host;

// Notifiers registered under indexes that are never reused. ForEach calls ANotice for each in
// index order, over a copy of the indexes: one removed meanwhile is skipped, and a strong
// reference is held for one call only, so that a notifier may unregister (and die) inside.
template <class T>
class TIndexedRegistrations {
public:
    int32_t Add(const IPtr<T>& AItem) {
        if (!AItem) return -1;
        FItems[FNext] = AItem;
        return FNext++;
    }
    void Remove(int32_t AIndex) { FItems.erase(AIndex); }
    int32_t GetCount() const { return static_cast<int32_t>(FItems.size()); }
    void Clear() { FItems.clear(); }
    template <class F>
    void ForEach(F ANotice) const {
        std::vector<int32_t> Indexes;
        for (const auto& Entry : FItems)
            Indexes.push_back(Entry.first);
        for (int32_t Index : Indexes) {
            auto Found = FItems.find(Index);
            if (Found == FItems.end()) continue;
            IPtr<T> Held = Found->second;
            ANotice(Held.get());
        }
    }

private:
    std::map<int32_t, IPtr<T>> FItems;
    int32_t FNext = 0;
};

class TIDEDesigner;
class TIDEModule;

// Editor notifier registry and dispatch shared by the two editors.
class TIDEEditor : public TInterfacedObject, public virtual IOTAEditor {
public:
    std::string GetFileName() override { return FFileName; }
    bool GetModified() override { return FModified; }
    int32_t AddNotifier(const IPtr<IOTANotifier>& ANotifier) override { return FNotifiers.Add(ANotifier); }
    void RemoveNotifier(int32_t AIndex) override { FNotifiers.Remove(AIndex); }
    void Show() override { ++FShowCount; }
    IOTAModule* GetModule() override;

    void SetFileName(const std::string& AValue) { FFileName = AValue; }
    // A change is told to the host (Host::OnModifiedChanged).
    void SetModified(bool AValue);
    int32_t GetNotifierCount() const { return FNotifiers.GetCount(); }
    int32_t GetShowCount() const { return FShowCount; }
    // Sends ANotice to each notifier that is an I, in registration order, over a copy of the
    // registrations: one removed meanwhile is skipped, and a strong reference is held for one
    // call only, so a notifier may unregister (and die) inside. An exception is logged by the
    // host and the walk goes on.
    template <class I>
    void Notify(const std::function<void(I*)>& ANotice);

protected:
    TIDEEditor(TIDEModule* AModule, std::string AFileName)
        : FModule(AModule), FFileName(std::move(AFileName)) {}
    void NotifyEach(const std::function<void(IOTANotifier*)>& ANotice);

    TIDEModule* FModule;  // nullptr once the module closed

private:
    friend class TIDEModule;
    std::string FFileName;
    bool FModified = false;
    int32_t FShowCount = 0;
    TIndexedRegistrations<IOTANotifier> FNotifiers;
};

template <class I>
void TIDEEditor::Notify(const std::function<void(I*)>& ANotice) {
    NotifyEach([&](IOTANotifier* N) {
        if (auto* Target = dynamic_cast<I*>(N)) ANotice(Target);
    });
}

class TIDESourceEditor : public TIDEEditor, public IOTASourceEditor, public IOTAEditorViewSwitch {
public:
    static IPtr<TIDESourceEditor> Create(TIDEModule* AModule, const std::string& AFileName) {
        return IPtr<TIDESourceEditor>(new TIDESourceEditor(AModule, AFileName));
    }
    bool SwitchToView(const std::string& AViewIdentifier) override;

protected:
    using TIDEEditor::TIDEEditor;
};

// How the form editor answers for its root, so that tests can play an IDE whose form is not
// loaded yet.
enum class TRootScript {
    Normal,
    ThrowOnce,           // the next GetRootComponent raises, later ones answer
    ThrowAlways,         // every GetRootComponent raises
    NoRoot,              // GetRootComponent answers nullptr
    NoHandleUntilShown,  // the root's component handle is nullptr until Show
};

class TIDEFormEditor : public TIDEEditor, public IOTAFormEditor {
public:
    static IPtr<TIDEFormEditor> Create(TIDEModule* AModule, const std::string& AFileName) {
        return IPtr<TIDEFormEditor>(new TIDEFormEditor(AModule, AFileName));
    }
    IPtr<IOTAComponent> GetRootComponent() override;
    void Show() override;

    TRootScript RootScript = TRootScript::Normal;

protected:
    using TIDEEditor::TIDEEditor;

private:
    bool FShown = false;
};

class TIDEModule : public TInterfacedObject, public IOTAModule {
public:
    // Takes over ARoot (already open in the framework) and designs it.
    static IPtr<TIDEModule> Create(Host* AHost, const std::string& AModuleFile, TModuleRoot ARoot);
    ~TIDEModule() override;

    std::string GetFileName() override { return FFileName; }
    std::string GetFileSystem() override { return FFileSystem; }
    int32_t GetModuleFileCount() override { return 2; }
    IPtr<IOTAEditor> GetModuleFileEditor(int32_t AIndex) override;
    IPtr<IOTAEditor> GetCurrentEditor() override;

    Host* GetHost() const { return FHost; }
    TIDESourceEditor* GetSourceEditor() const { return FSourceEditor.get(); }
    TIDEFormEditor* GetFormEditor() const { return FFormEditor.get(); }
    TIDEDesigner* GetDesigner() const { return FDesigner.get(); }
    TComponent* GetRoot() const { return FRoot.get(); }
    std::string GetModuleFile() const { return FFormEditor->GetFileName(); }
    // Form editor first, then the source editor.
    std::vector<TIDEEditor*> EditorsFormFirst() const;
    // The unit and module file names for a module file.
    void Rename(const std::string& AModuleFile);
    // Editor 0 or 1 becomes the current editor.
    void SetCurrentEditor(int32_t AIndex) { FCurrentEditor = AIndex; }
    void SetFileSystem(const std::string& AValue) { FFileSystem = AValue; }
    bool GetModified() const;
    // Leaves the framework and frees the root; the designer forgets it.
    void CloseRoot();

protected:
    TIDEModule(Host* AHost, const std::string& AModuleFile, TModuleRoot ARoot);

private:
    Host* FHost;
    std::string FFileName;
    std::string FFileSystem;
    TModuleRoot FRoot;
    IPtr<TIDESourceEditor> FSourceEditor;
    IPtr<TIDEFormEditor> FFormEditor;
    IPtr<TIDEDesigner> FDesigner;
    int32_t FCurrentEditor = 1;
};

}  // namespace ide
