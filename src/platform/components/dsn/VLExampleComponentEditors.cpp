/*
 * Gives three component classes of the example palette their design-time verbs. A verb pairs a
 * caption with a function, and one static table per class holds them. Registration ties each table
 * to its class through a factory, which makes the one shared editor class that looks entries up by
 * index and runs them. A verb that answers true makes the editor send the designer's modified
 * notice.
 */
#include "platform/components/dsn/VLExampleComponentEditors.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/components/VLExampleComponents.h"
#include "platform/components/dsn/VLHostedEditorWindow.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/IdeDesigner.h"

namespace {

struct TVerb {
    std::string Caption;
    // Runs the verb on the component; answers whether it changed the designed form.
    std::function<bool(TComponent*, IDesigner*)> Run;
};

class TVLExampleComponentEditor : public TInterfacedObject, public IComponentEditor {
public:
    static IPtr<IComponentEditor> Create(TComponent* AComponent, IDesigner* ADesigner,
                                         const std::vector<TVerb>& AVerbs) {
        return IPtr<IComponentEditor>(new TVLExampleComponentEditor(AComponent, ADesigner, AVerbs));
    }
    void Edit() override {
        if (!FVerbs.empty()) ExecuteVerb(0);
    }
    int32_t GetVerbCount() override { return static_cast<int32_t>(FVerbs.size()); }
    std::string GetVerb(int32_t AIndex) override { return FVerbs.at(static_cast<size_t>(AIndex)).Caption; }
    // An index outside the table makes at() throw std::out_of_range, negative ones included: -1
    // becomes a huge size_t. With a null designer the verb still runs and only the notice is left
    // out.
    void ExecuteVerb(int32_t AIndex) override {
        if (FVerbs.at(static_cast<size_t>(AIndex)).Run(FComponent, FDesigner.get()) && FDesigner)
            FDesigner->Modified();
    }

protected:
    TVLExampleComponentEditor(TComponent* AComponent, IDesigner* ADesigner, const std::vector<TVerb>& AVerbs)
        : FComponent(AComponent), FDesigner(ADesigner), FVerbs(AVerbs) {}

private:
    TComponent* FComponent;
    IPtr<IDesigner> FDesigner;
    // Refers to the table without copying it, so the table must outlive the editor; the static
    // tables below do.
    const std::vector<TVerb>& FVerbs;
};

// Deleted as the designer deletes a component the user deleted on the form; it tells the
// designer itself.
bool DeleteComponent(TComponent* AComponent, IDesigner* ADesigner) {
    if (auto* Designer = dynamic_cast<ide::TIDEDesigner*>(ADesigner)) Designer->DeleteComponent(AComponent);
    return false;
}

// Entry 0 is what Edit runs, so putting Delete first would make the default edit delete the
// component.
const std::vector<TVerb>& ScopeVerbs() {
    static const std::vector<TVerb> Verbs{
        {"Show Trace Editor...",
         [](TComponent* C, IDesigner* D) {
             VLShowHostedEditorWindow(C, D, "Trace");
             return false;
         }},
        {"Delete", DeleteComponent},
    };
    return Verbs;
}

const std::vector<TVerb>& SplitterVerbs() {
    static const std::vector<TVerb> Verbs{
        {"Add Channel",
         [](TComponent* C, IDesigner*) {
             auto* Splitter = static_cast<TVLSplitter*>(C);
             Splitter->SetChannelCount(Splitter->GetChannelCount() + 1);
             return true;
         }},
        {"Remove Channel",
         [](TComponent* C, IDesigner*) {
             auto* Splitter = static_cast<TVLSplitter*>(C);
             // At 1 channel the answer is false and no modified notice goes out; at 3 the count
             // becomes 2 and it does.
             if (Splitter->GetChannelCount() <= 1) return false;
             Splitter->SetChannelCount(Splitter->GetChannelCount() - 1);
             return true;
         }},
    };
    return Verbs;
}

const std::vector<TVerb>& MergerVerbs() {
    static const std::vector<TVerb> Verbs{
        {"Add Input",
         [](TComponent* C, IDesigner*) {
             auto* Merger = static_cast<TVLMerger*>(C);
             Merger->SetInputCount(Merger->GetInputCount() + 1);
             return true;
         }},
    };
    return Verbs;
}

template <class T>
void RegisterVerbs(const std::vector<TVerb>& AVerbs) {
    // Capturing the parameter by reference is enough: it refers to a static table, which still
    // exists when the factory runs after this function has returned.
    RegisterComponentEditor(ClassOf<T>(), [&AVerbs](TComponent* AComponent, IDesigner* ADesigner) {
        return TVLExampleComponentEditor::Create(AComponent, ADesigner, AVerbs);
    });
}

}  // namespace

void VLRegisterExampleComponentEditors() {
    RegisterVerbs<TVLScope>(ScopeVerbs());
    RegisterVerbs<TVLSplitter>(SplitterVerbs());
    RegisterVerbs<TVLMerger>(MergerVerbs());
}

void VLUnregisterExampleComponentEditors() {
    // An empty factory replaces each one registered above, so a class added there has to be added
    // here.
    for (TClass Class : {ClassOf<TVLScope>(), ClassOf<TVLSplitter>(), ClassOf<TVLMerger>()})
        RegisterComponentEditor(Class, {});
    VLCloseHostedEditorWindows();
}
