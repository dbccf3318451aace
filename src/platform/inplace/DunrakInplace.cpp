/*
 * Keeps one process-wide list of hosted-editor factories and asks it what a component can show.
 * Registration appends an entry and removal drops it by id. A lookup calls the factories whose
 * class the component inherits from, in list order, and collects the editors they make.
 */
#include "platform/inplace/DunrakInplace.h"

#include <vector>

namespace {

struct TRegistration {
    int Id;
    TClass Class;
    THostedEditorFactory Factory;
};

struct TRegistry {
    int LastId = 0;
    std::vector<TRegistration> Entries;
};

// Built on first use, so registering from another file's static initialiser works.
TRegistry& Registry() {
    static TRegistry Instance;
    return Instance;
}

}  // namespace

int RegisterHostedComponentEditor(TClass AClass, THostedEditorFactory AFactory) {
    if (AClass == nullptr || !AFactory) return 0;
    TRegistry& R = Registry();
    // Ids start at 1 and are not reused, so 0 can mean a refused registration and a stale id
    // cannot hit a later entry.
    R.Entries.push_back({++R.LastId, AClass, std::move(AFactory)});
    return R.LastId;
}

void UnregisterHostedComponentEditor(int AId) {
    auto& Entries = Registry().Entries;
    std::erase_if(Entries, [AId](const TRegistration& E) { return E.Id == AId; });
}

IPtr<IHostedComponentEditors> GetHostedComponentEditors(TComponent* AComponent, IBasicDesigner* ADesigner,
                                                        bool AIsContained) {
    if (AComponent == nullptr) return nullptr;
    // A factory may register or unregister others; walk a copy.
    const std::vector<TRegistration> Entries = Registry().Entries;
    std::vector<IPtr<IHostedComponentEditor>> Editors;
    for (const TRegistration& Entry : Entries)
        if (AComponent->InheritsFrom(Entry.Class))
            if (auto Editor = Entry.Factory(AComponent, ADesigner, AIsContained)) Editors.push_back(Editor);
    if (Editors.empty()) return nullptr;
    return TReadArrayList<IPtr<IHostedComponentEditor>>::CreateArray(Editors);
}
