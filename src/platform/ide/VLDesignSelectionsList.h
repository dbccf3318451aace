#pragma once

#include <vector>

#include "platform/ide/DesignIntf.h"

// The framework design package's selection list, handed to the IDE's designer as its
// IDesignerSelections. Holds its objects without owning them.
class TVLDesignerSelectionList : public TInterfacedObject, public IDesignerSelections {
public:
    static IPtr<TVLDesignerSelectionList> Create() {
        return IPtr<TVLDesignerSelectionList>(new TVLDesignerSelectionList);
    }

    int32_t Add(TPersistent* AItem) override;
    int32_t GetCount() override { return static_cast<int32_t>(FItems.size()); }
    TPersistent* Get(int32_t AIndex) override;

protected:
    TVLDesignerSelectionList() = default;

private:
    std::vector<TPersistent*> FItems;
};
