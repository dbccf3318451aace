#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/VLEditorToolFormUnit.h"
#include "platform/ide/ToolsAPI.h"

class TVelterEditorDataModule;
class TVLEGraph;

// The notifier of one IDE module without a form: it registers with the source editor only and
// empties the preview when a view of its module is activated. Only the IDE's editor
// registrations hold it counted; when they end it leaves the data module's registry.
class TVLENullModuleNotifier : public TVLEBasicNotifier, public IOTAEditorNotifier, public IOTAFormNotifier {
public:
    static IPtr<TVLENullModuleNotifier> Create(TVelterEditorDataModule* ADataModule,
                                               const std::string& AModuleName,
                                               const IPtr<IOTAEditor>& AModuleInterface);
    ~TVLENullModuleNotifier() override;

    // Ends the registrations with the IDE; a second call removes nothing.
    virtual void ReleaseSelf();
    virtual void ColorsChanged() {}

    void AfterSave() override {}
    void BeforeSave() override {}
    void Destroyed() override;
    void Modified() override {}
    void ViewNotification(IInterface* /*AView*/, int32_t /*AOperation*/) override {}
    void ViewActivated(IInterface* AView) override;
    void ComponentRenamed(TComponent* /*AComponent*/, const std::string& /*AOldName*/,
                          const std::string& /*ANewName*/) override {}
    void FormActivated() override {}
    void FormSaving() override {}

    // Empty for a module without a form, and while a form module has no graph.
    TVLEGraphViewInfo FGraph;
    IPtr<IOTAEditor> FModuleInterface;
    TVelterEditorDataModule* FDataModule;
    // The unit's file name with its extension; the graph strips it.
    std::string FModuleName;
    // -1 while not registered.
    int32_t FFormNotifierIndex = -1;
    int32_t FModuleNotifierIndex = -1;

protected:
    TVLENullModuleNotifier(TVelterEditorDataModule* ADataModule, std::string AModuleName,
                           IPtr<IOTAEditor> AModuleInterface);
    // Leaves the registry once; the most-derived destructor runs it while its graph is freed.
    void LeaveRegistry();

private:
    bool FLeftRegistry = false;
};

// The notifier of a form module: owns the module's graph, made once the root component and its
// designer can be reached, read from the layout file when the module came from disk, and writes
// the layout after each save. A layout file that cannot be read or written is told in a message
// box (MessageDlg) naming the file and the reason; the module opens and saves all the same.
class TIVelterModuleNotifier : public TVLENullModuleNotifier {
public:
    static IPtr<TIVelterModuleNotifier> Create(TVelterEditorDataModule* ADataModule,
                                               const std::string& AModuleName,
                                               const IPtr<IOTAFormEditor>& AFormInterface,
                                               const IPtr<IOTAEditor>& AModuleInterface, bool ALoadData);
    ~TIVelterModuleNotifier() override;

    void SetViewInfo(const TVLEViewInfo& AViewInfo) override;
    void ReleaseSelf() override;
    void ColorsChanged() override;
    void AfterSave() override;
    void ViewActivated(IInterface* AView) override;
    void ComponentRenamed(TComponent* AComponent, const std::string& AOldName,
                          const std::string& ANewName) override;
    void FormActivated() override;
    // Makes the graph unless it was made, or tried with an unusable designer, before.
    void SetFormComponent(bool ALoadData);

    IPtr<IOTAFormEditor> FFormInterface;
    TComponent* FFormComponent = nullptr;

protected:
    TIVelterModuleNotifier(TVelterEditorDataModule* ADataModule, const std::string& AModuleName,
                           IPtr<IOTAFormEditor> AFormInterface, IPtr<IOTAEditor> AModuleInterface);

private:
    // Takes the graph out of the data module's active view and the preview, then frees it.
    void FreeGraph();
    void Activated();

    // The notices of the present save still to come from the other editors.
    int32_t FAfterSavesToSkip = 0;
};

// {CB0D3F23-B63C-43E7-9503-F3889DE295C4}
class IVLIDEModuleData : public virtual IInterface {
public:
    virtual IPtr<IOTAModule> GetModule() = 0;
    virtual TVLENullModuleNotifier* GetNotifier() = 0;
    virtual void ColorsChanged() = 0;
};

// A registry entry: the module (counted) and its notifier (not counted).
class TVLIDEModuleData : public TInterfacedObject, public IVLIDEModuleData {
public:
    static IPtr<IVLIDEModuleData> Create(const IPtr<IOTAModule>& AModule, TVLENullModuleNotifier* ANotifier) {
        return IPtr<IVLIDEModuleData>(new TVLIDEModuleData(AModule, ANotifier));
    }
    IPtr<IOTAModule> GetModule() override { return FModule; }
    TVLENullModuleNotifier* GetNotifier() override { return FNotifier; }
    void ColorsChanged() override { FNotifier->ColorsChanged(); }

protected:
    TVLIDEModuleData(IPtr<IOTAModule> AModule, TVLENullModuleNotifier* ANotifier)
        : FModule(std::move(AModule)), FNotifier(ANotifier) {}

private:
    IPtr<IOTAModule> FModule;
    TVLENullModuleNotifier* FNotifier;
};

// The module registry: one entry per open IDE module, in the order of registration.
class TVLIDEModulesList {
public:
    int32_t GetCount() const { return static_cast<int32_t>(FItems.size()); }
    IPtr<IVLIDEModuleData> GetItem(int32_t AIndex) const { return FItems.at(static_cast<size_t>(AIndex)); }
    void Add(const IPtr<IVLIDEModuleData>& AItem) { FItems.push_back(AItem); }
    void Delete(int32_t AIndex) { FItems.erase(FItems.begin() + AIndex); }
    // Compares module references, not file names.
    int32_t IndexOfModule(const IOTAModule* AModule) const;
    // The first entry of ANotifier, or -1.
    int32_t IndexOfNotifier(const TVLENullModuleNotifier* ANotifier) const;

private:
    std::vector<IPtr<IVLIDEModuleData>> FItems;
};
