#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Interface.h"
#include "platform/rtl/TypeInfo.h"
#include "platform/rtl/Variants.h"

class TComponent;

// The IDE's open-tools interfaces that a package uses: notifiers, editors, modules and the
// services reached through BorlandIDEServices (IdeServices.h). Main thread only.

// Told about one editor, module or the IDE as a whole. Every method has an empty default, so a
// notifier overrides only what it hears.
class IOTANotifier : public virtual IInterface {
public:
    virtual void AfterSave() {}
    virtual void BeforeSave() {}
    // The object the notifier is registered with is going away.
    virtual void Destroyed() {}
    virtual void Modified() {}
};

class IOTAEditorNotifier : public virtual IOTANotifier {
public:
    // AView is the editor view opened (AOperation 0) or closed (1); nullptr here.
    virtual void ViewNotification(IInterface* AView, int32_t AOperation) = 0;
    virtual void ViewActivated(IInterface* AView) = 0;
};

class IOTAFormNotifier : public virtual IOTANotifier {
public:
    virtual void FormActivated() = 0;
    virtual void FormSaving() = 0;
    virtual void ComponentRenamed(TComponent* AComponent, const std::string& AOldName,
                                  const std::string& ANewName) = 0;
};

// File notification codes of IOTAIDENotifier::FileNotification.
constexpr int32_t ofnFileOpened = 1;
constexpr int32_t ofnPackageInstalled = 7;
constexpr int32_t ofnPackageUninstalled = 8;

class IOTAIDENotifier : public virtual IOTANotifier {
public:
    virtual void FileNotification(int32_t ANotifyCode, const std::string& AFileName, bool& ACancel) = 0;
    virtual void BeforeCompile(bool& ACancel) = 0;
    virtual void AfterCompile(bool ASucceeded) = 0;
};

class IOTAModule;

// One file of a module. A notifier added here is held (counted) until removed by its index;
// indexes are never reused.
class IOTAEditor : public virtual IInterface {
public:
    virtual std::string GetFileName() = 0;
    virtual bool GetModified() = 0;
    virtual int32_t AddNotifier(const IPtr<IOTANotifier>& ANotifier) = 0;
    // An index not registered (any more) is ignored.
    virtual void RemoveNotifier(int32_t AIndex) = 0;
    virtual void Show() = 0;
    virtual IOTAModule* GetModule() = 0;
};

// A source editor's editor window can switch to one of its views by identifier.
class IOTAEditorViewSwitch : public virtual IInterface {
public:
    // False when no view of that identifier exists for the editor.
    virtual bool SwitchToView(const std::string& AViewIdentifier) = 0;
};

class IOTASourceEditor : public virtual IOTAEditor {};

// A component as the form editor hands it out.
class IOTAComponent : public virtual IInterface {
public:
    // The component itself; nullptr while the designer has not made it.
    virtual TComponent* GetComponentHandle() = 0;
};

class IOTAFormEditor : public virtual IOTAEditor {
public:
    // May raise, or answer nullptr, while the form is not loaded.
    virtual IPtr<IOTAComponent> GetRootComponent() = 0;
};

// A module open in the IDE: one identity, whichever service hands it out.
class IOTAModule : public virtual IInterface {
public:
    virtual std::string GetFileName() = 0;
    virtual std::string GetFileSystem() = 0;
    virtual int32_t GetModuleFileCount() = 0;
    // 0 is the source editor, then the form editor. nullptr for a bad index.
    virtual IPtr<IOTAEditor> GetModuleFileEditor(int32_t AIndex) = 0;
    virtual IPtr<IOTAEditor> GetCurrentEditor() = 0;
};

class IOTAFileSystem : public virtual IInterface {
public:
    virtual bool IsFileBased() = 0;
};

class IOTAModuleServices : public virtual IInterface {
public:
    virtual int32_t GetModuleCount() = 0;
    virtual IPtr<IOTAModule> GetModule(int32_t AIndex) = 0;
    virtual IPtr<IOTAModule> CurrentModule() = 0;
    // Case-insensitive on the full file name; nullptr when none.
    virtual IPtr<IOTAModule> FindModule(const std::string& AFileName) = 0;
    virtual IPtr<IOTAFileSystem> FindFileSystem(const std::string& AName) = 0;
};
// The module services of the newer interface version are the same object.
using IOTAModuleServices70 = IOTAModuleServices;

// The IDE itself: IDE notifiers and its registry key.
class IOTAServices : public virtual IInterface {
public:
    virtual int32_t AddNotifier(const IPtr<IOTAIDENotifier>& ANotifier) = 0;
    virtual void RemoveNotifier(int32_t AIndex) = 0;
    virtual std::string GetBaseRegistryKey() = 0;
};

class IOTAPackageServices : public virtual IInterface {
public:
    virtual int32_t GetPackageCount() = 0;
    virtual std::string GetPackageFileName(int32_t AIndex) = 0;
    virtual int32_t GetComponentCount(int32_t APkgIndex) = 0;
    virtual std::string GetComponentName(int32_t APkgIndex, int32_t ACompIndex) = 0;
};

// Named contexts that key bindings and menus of the IDE follow. Counted per name.
class IOTAIDEContextServices : public virtual IInterface {
public:
    virtual void AddContext(const std::string& AName) = 0;
    virtual void RemoveContext(const std::string& AName) = 0;
};

// Named option values a package page offers the IDE (for its search and scripting).
struct TOTAOptionName {
    std::string Name;
    TTypeKind Kind;
};

class IOTACustomOptions : public virtual IInterface {
public:
    virtual Variant GetOptionValue(const std::string& AValueName) = 0;
    virtual void SetOptionValue(const std::string& AValueName, const Variant& AValue) = 0;
    virtual std::vector<TOTAOptionName> GetOptionNames() = 0;
};

// Edit commands of the editor window that a sub-view may answer.
using TEditAction = int32_t;
constexpr TEditAction eaUndo = 0;
constexpr TEditAction eaRedo = 1;
constexpr TEditAction eaSelectAll = 6;
constexpr TEditAction eaPrint = 7;
// Bits of TEditState.
using TEditState = uint32_t;
constexpr TEditState esCanUndo = 1u << 0;
constexpr TEditState esCanRedo = 1u << 1;
constexpr TEditState esCanPrint = 1u << 7;
constexpr TEditState esCanSelectAll = 1u << 8;

// Makes the frame of a sub-view's tab (a class-library frame) with AOwner as owner; the IDE
// frees it when the view closes.
using TCustomFrameClass = std::function<TComponent*(TComponent* AOwner)>;

// An extra tab of the code-editor window. AContext is the editor window's context for the
// module shown; AViewObject the tab's frame.
class INTACustomEditorSubView : public virtual IInterface {
public:
    virtual bool GetCanCloneView() = 0;
    virtual std::string GetCaption() = 0;
    virtual int32_t GetPriority() = 0;
    virtual std::string GetViewIdentifier() = 0;
    virtual void Display(IInterface* AContext, TObject* AViewObject) = 0;
    virtual bool EditAction(IInterface* AContext, TEditAction AAction, TObject* AViewObject) = 0;
    virtual TEditState GetEditState(IInterface* AContext, TObject* AViewObject) = 0;
    virtual bool Handles(IInterface* AContext) = 0;
    virtual void Hide(IInterface* AContext, TObject* AViewObject) = 0;
    virtual void ViewClosed(IInterface* AContext, TObject* AViewObject) = 0;
    virtual TCustomFrameClass GetFrameClass() = 0;
    virtual void FrameCreated(TObject* AFrame) = 0;
};

class IOTAEditorViewServices : public virtual IInterface {
public:
    // The handle to unregister it with.
    virtual intptr_t RegisterSubView(const IPtr<INTACustomEditorSubView>& ASubView) = 0;
    // Closes the sub-view's open views first.
    virtual void UnregisterSubView(intptr_t AHandle) = 0;
    // The module a context shows; False without one.
    virtual bool ContextToModule(IInterface* AContext, IPtr<IOTAModule>& AModule) = 0;
    // The file a context shows; False when the context names none.
    virtual bool ContextToFilename(IInterface* AContext, std::string& AFileName) = 0;
};

// A page of the IDE's options dialog.
class INTAAddInOptions : public virtual IInterface {
public:
    virtual std::string GetArea() = 0;
    virtual std::string GetCaption() = 0;
    virtual TCustomFrameClass GetFrameClass() = 0;
    virtual void FrameCreated(TObject* AFrame) = 0;
    virtual bool ValidateContents() = 0;
    virtual void DialogClosed(bool AAccepted) = 0;
    virtual int32_t GetHelpContext() = 0;
    virtual bool IncludeInIDEInsight() = 0;
};

class IOTAOptionsPageServices : public virtual IInterface {
public:
    virtual void RegisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) = 0;
    virtual void UnregisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) = 0;
};
