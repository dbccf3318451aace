/*
 * Puts six service interfaces on one reference-counted object, so a holder of one can reach the
 * others by a cast on the same object. It holds no registrations of its own: what is added through
 * it is passed on to the host or the host's editor window.
 */
#pragma once

#include "platform/ide/ToolsAPI.h"

// The host's service object: the IDE's notifier registry and registry key, its module services,
// package services and contexts, all answered from ide::Host.

namespace ide {

class Host;

class TIDEServices : public TInterfacedObject,
                     public IOTAServices,
                     public IOTAModuleServices,
                     public IOTAPackageServices,
                     public IOTAIDEContextServices,
                     public IOTAEditorViewServices,
                     public IOTAOptionsPageServices {
public:
    // The constructor is protected, so outside code gets the object through Create, already held
    // by an IPtr.
    static IPtr<TIDEServices> Create(Host* AHost) { return IPtr<TIDEServices>(new TIDEServices(AHost)); }

    int32_t AddNotifier(const IPtr<IOTAIDENotifier>& ANotifier) override;
    void RemoveNotifier(int32_t AIndex) override;
    std::string GetBaseRegistryKey() override;

    int32_t GetModuleCount() override;
    // Answers nullptr for an index out of range, where the package calls below raise.
    IPtr<IOTAModule> GetModule(int32_t AIndex) override;
    IPtr<IOTAModule> CurrentModule() override;
    IPtr<IOTAModule> FindModule(const std::string& AFileName) override;
    // "" and "File" are file-based; any other name is a file system that is not.
    IPtr<IOTAFileSystem> FindFileSystem(const std::string& AName) override;

    int32_t GetPackageCount() override;
    std::string GetPackageFileName(int32_t AIndex) override;
    int32_t GetComponentCount(int32_t APkgIndex) override;
    std::string GetComponentName(int32_t APkgIndex, int32_t ACompIndex) override;

    void AddContext(const std::string& AName) override;
    void RemoveContext(const std::string& AName) override;

    intptr_t RegisterSubView(const IPtr<INTACustomEditorSubView>& ASubView) override;
    void UnregisterSubView(intptr_t AHandle) override;
    // Sets AModule to nullptr when it returns false.
    bool ContextToModule(IInterface* AContext, IPtr<IOTAModule>& AModule) override;
    // Leaves AFileName as it was when it returns false.
    bool ContextToFilename(IInterface* AContext, std::string& AFileName) override;

    void RegisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) override;
    void UnregisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) override;

protected:
    explicit TIDEServices(Host* AHost) : FHost(AHost) {}

private:
    // Not owned; the host must still exist whenever a service method runs.
    Host* FHost;
};

}  // namespace ide
