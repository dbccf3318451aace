#pragma once

#include <string>
#include <vector>

#include "platform/ide/DesignIntf.h"

// The form designer of one module: selection, modified notice, and the component insertion and
// deletion a user does on the form. Every change of the selection sends SelectionChanged at once
// (before the call returns). Owned (counted) by its module and by whoever holds it; forgets the
// root when the module closes. Main thread only.

namespace ide {

class TIDEModule;

class TIDEDesigner : public TInterfacedObject, public IDesigner, public IDesignerHook {
public:
    static IPtr<TIDEDesigner> Create(TIDEModule* AModule, TComponent* ARoot) {
        return IPtr<TIDEDesigner>(new TIDEDesigner(AModule, ARoot));
    }

    void GetSelections(IDesignerSelections* AList) override;
    void SetSelections(IDesignerSelections* AList) override;
    void SelectComponent(TPersistent* AInstance) override;
    void NoSelection() override;
    TComponent* GetRoot() override { return FRoot; }
    void Modified() override;
    IPtr<IDesigner> QueryDesigner() override;

    const std::vector<TPersistent*>& GetSelection() const { return FSelection; }
    // A component of AClass named AName on the root: ItemInserted, then Modified.
    TComponent* InsertComponent(TClass AClass, const std::string& AName);
    // Deselects it, sends ItemDeleted, frees it, then Modified.
    void DeleteComponent(TComponent* AComponent);
    // Renames a component: the form editor's notifiers hear ComponentRenamed, then Modified.
    void RenameComponent(TComponent* AComponent, const std::string& ANewName);
    // While False, QueryDesigner answers nullptr.
    bool Available = true;
    void Forget();

protected:
    TIDEDesigner(TIDEModule* AModule, TComponent* ARoot) : FModule(AModule), FRoot(ARoot) {}

private:
    void ChangeSelection(std::vector<TPersistent*> ASelection);
    TComponent* CheckedComponent(TComponent* AComponent) const;

    TIDEModule* FModule;
    TComponent* FRoot;
    std::vector<TPersistent*> FSelection;
};

}  // namespace ide
