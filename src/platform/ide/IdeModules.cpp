/*
 * Builds an open module out of its root component, a source editor, a form editor and a designer,
 * and takes them apart again on closing. The editors point back to the module without owning it,
 * and closing clears those pointers because an editor can be held elsewhere for longer. Changes of
 * the modified flag travel from editor through module to the host's callback, while notifiers are
 * called under the host's guard.
 */
#include "platform/ide/IdeModules.h"

#include "platform/framework/VLPins.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeForms.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

namespace ide {

IOTAModule* TIDEEditor::GetModule() {
    return FModule;
}

// Only a real change is told, and the flag is stored first so that the callback reads the new
// value. Once the module is closed the flag still changes, but nobody is told.
void TIDEEditor::SetModified(bool AValue) {
    if (FModified == AValue) return;
    FModified = AValue;
    if (FModule && FModule->GetHost() && FModule->GetHost()->OnModifiedChanged)
        FModule->GetHost()->OnModifiedChanged(FModule);
}

void TIDEEditor::NotifyEach(const std::function<void(IOTANotifier*)>& ANotice) {
    // Keeps the editor and its registrations alive through the walk, even if a notifier gives up
    // the last other reference.
    IPtr<TIDEEditor> Self(this);
    FNotifiers.ForEach([&](IOTANotifier* N) {
        if (Host* H = Host::Current())
            H->Guarded("Notifier", [&] { ANotice(N); });
        else
            ANotice(N);
    });
}

bool TIDESourceEditor::SwitchToView(const std::string& AViewIdentifier) {
    Host* H = Host::Current();
    return FModule && H && H->GetEditorWindow().SwitchToView(FModule, AViewIdentifier);
}

namespace {
// Hands out a component by plain pointer without owning it, so the handle is good only while the
// root lives. The pointer may be null.
class TIDEComponent : public TInterfacedObject, public IOTAComponent {
public:
    static IPtr<IOTAComponent> Create(TComponent* AComponent) {
        return IPtr<IOTAComponent>(new TIDEComponent(AComponent));
    }
    TComponent* GetComponentHandle() override { return FComponent; }

protected:
    explicit TIDEComponent(TComponent* AComponent) : FComponent(AComponent) {}

private:
    TComponent* FComponent;
};
}  // namespace

IPtr<IOTAComponent> TIDEFormEditor::GetRootComponent() {
    switch (RootScript) {
        case TRootScript::ThrowOnce:
            // Reset before the throw, so that the next call answers normally.
            RootScript = TRootScript::Normal;
            throw Exception("The form is not loaded");
        case TRootScript::ThrowAlways:
            throw Exception("The form is not loaded");
        case TRootScript::NoRoot:
            return nullptr;
        case TRootScript::NoHandleUntilShown:
            // Unlike NoRoot, the caller gets an object here, but its component handle is null.
            if (!FShown) return TIDEComponent::Create(nullptr);
            break;
        case TRootScript::Normal:
            break;
    }
    return FModule ? TIDEComponent::Create(FModule->GetRoot()) : nullptr;
}

void TIDEFormEditor::Show() {
    TIDEEditor::Show();
    FShown = true;
}

namespace {
// "forms/Main.vmod" becomes "forms/Main.cpp"; the folder stays.
std::string UnitNameOf(const std::string& AModuleFile) {
    return ChangeFileExt(AModuleFile, ".cpp");
}
}  // namespace

IPtr<TIDEModule> TIDEModule::Create(Host* AHost, const std::string& AModuleFile, TModuleRoot ARoot) {
    return IPtr<TIDEModule>(new TIDEModule(AHost, AModuleFile, std::move(ARoot)));
}

// The root is taken over before the designer is made from it, and the hook comes last because it
// needs both.
TIDEModule::TIDEModule(Host* AHost, const std::string& AModuleFile, TModuleRoot ARoot)
    : FHost(AHost), FFileName(UnitNameOf(AModuleFile)), FRoot(std::move(ARoot)) {
    FSourceEditor = TIDESourceEditor::Create(this, FFileName);
    FFormEditor = TIDEFormEditor::Create(this, AModuleFile);
    FDesigner = TIDEDesigner::Create(this, FRoot.get());
    SetDesignerHookOf(FRoot.get(), FDesigner.get());
}

TIDEModule::~TIDEModule() {
    // After an earlier CloseRoot the root is already null and is not freed again.
    CloseRoot();
}

IPtr<IOTAEditor> TIDEModule::GetModuleFileEditor(int32_t AIndex) {
    if (AIndex == 0) return FSourceEditor;
    if (AIndex == 1) return FFormEditor;
    return nullptr;
}

IPtr<IOTAEditor> TIDEModule::GetCurrentEditor() {
    return GetModuleFileEditor(FCurrentEditor);
}

std::vector<TIDEEditor*> TIDEModule::EditorsFormFirst() const {
    return {FFormEditor.get(), FSourceEditor.get()};
}

// Changes names only: no file is moved and no notifier is called.
void TIDEModule::Rename(const std::string& AModuleFile) {
    FFileName = UnitNameOf(AModuleFile);
    FSourceEditor->SetFileName(FFileName);
    FFormEditor->SetFileName(AModuleFile);
}

bool TIDEModule::GetModified() const {
    return FSourceEditor->GetModified() || FFormEditor->GetModified();
}

// The order matters: the designer lets go and the hook is cleared while the root still exists,
// then the framework closes it, and only then is it freed.
void TIDEModule::CloseRoot() {
    if (FDesigner) FDesigner->Forget();
    if (FRoot) {
        SetDesignerHookOf(FRoot.get(), nullptr);
        if (VLIsModuleOpen(FRoot.get())) VLCloseModule(FRoot.get());
        FRoot.reset();
    }
    // From here on the editors answer without a module: GetRootComponent finds no root and
    // SwitchToView returns false.
    FSourceEditor->FModule = nullptr;
    FFormEditor->FModule = nullptr;
}

}  // namespace ide
