#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interface.h"

// The verbs of a component's IDE component editor as the maker's design pieces hand them on:
// each a caption and what choosing it does. Counted; main thread.

class IComponentEditorMenuItem : public virtual IInterface {
public:
    virtual std::string GetCaption() = 0;
    virtual void Execute() = 0;
};

// The maker's optional enabled-state query of a verb; a verb without it is enabled.
// {8CAE335E-586C-402F-A27B-6CE5F906D0DD}
class IComponentEditorMenuItemEnabled : public virtual IInterface {
public:
    virtual bool GetEnabled() = 0;
};

class IComponentEditorMenuItems : public virtual IInterface {
public:
    virtual int32_t GetCount() = 0;
    // A bad index raises EListError.
    virtual IPtr<IComponentEditorMenuItem> GetItem(int32_t AIndex) = 0;
};

class TComponentEditorMenuItem : public TInterfacedObject, public IComponentEditorMenuItem {
public:
    static IPtr<IComponentEditorMenuItem> Create(std::string ACaption, std::function<void()> AProc) {
        return IPtr<IComponentEditorMenuItem>(
            new TComponentEditorMenuItem(std::move(ACaption), std::move(AProc)));
    }
    std::string GetCaption() override { return FCaption; }
    void Execute() override {
        if (FProc) FProc();
    }

protected:
    TComponentEditorMenuItem(std::string ACaption, std::function<void()> AProc)
        : FCaption(std::move(ACaption)), FProc(std::move(AProc)) {}

private:
    std::string FCaption;
    std::function<void()> FProc;
};

class TComponentEditorMenuItems : public TInterfacedObject, public IComponentEditorMenuItems {
public:
    static IPtr<TComponentEditorMenuItems> Create() {
        return IPtr<TComponentEditorMenuItems>(new TComponentEditorMenuItems());
    }
    void Add(const IPtr<IComponentEditorMenuItem>& AItem) { FItems.push_back(AItem); }
    int32_t GetCount() override { return static_cast<int32_t>(FItems.size()); }
    IPtr<IComponentEditorMenuItem> GetItem(int32_t AIndex) override {
        if (AIndex < 0 || AIndex >= GetCount()) throw EListError(AIndex);
        return FItems[static_cast<size_t>(AIndex)];
    }

protected:
    TComponentEditorMenuItems() = default;

private:
    std::vector<IPtr<IComponentEditorMenuItem>> FItems;
};
