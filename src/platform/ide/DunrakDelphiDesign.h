#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ide/DesignIntf.h"

// The maker's design pieces for this IDE: the designer as the maker's libraries take it, and the
// about-box entries. Main thread only.

// The designer the maker's libraries (the in-place editors) work with.
class IBasicDesigner : public virtual IInterface {
public:
    virtual TComponent* GetRoot() = 0;
    virtual void Modified() = 0;
};

// Hands the IDE's designer on to the maker's libraries unchanged.
class TDelegatedDesignerProxy : public TInterfacedObject, public IBasicDesigner {
public:
    static IPtr<TDelegatedDesignerProxy> Create(const IPtr<IDesigner>& ADesigner) {
        return IPtr<TDelegatedDesignerProxy>(new TDelegatedDesignerProxy(ADesigner));
    }
    TComponent* GetRoot() override { return FDesigner ? FDesigner->GetRoot() : nullptr; }
    void Modified() override {
        if (FDesigner) FDesigner->Modified();
    }
    IDesigner* GetDesigner() const { return FDesigner.get(); }

protected:
    explicit TDelegatedDesignerProxy(IPtr<IDesigner> ADesigner) : FDesigner(std::move(ADesigner)) {}

private:
    IPtr<IDesigner> FDesigner;
};

class TBitmap;

struct TAboutInfo {
    std::string BitmapName, Title, Description;
    bool IsTrial = false;
    // The bitmap resource of that name in the package's module; none when the module has none.
    std::shared_ptr<TBitmap> Logo;
};

// Adds an entry to the IDE's about box (AInstance: the package's resource module, which holds
// the bitmap resource ABitmapName).
void DelphiAddAboutInfo(intptr_t AInstance, const std::string& ABitmapName, const std::string& ATitle,
                        const std::string& ADescription, bool AIsTrial);
const std::vector<TAboutInfo>& GetAboutInfos();
