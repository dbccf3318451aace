// Property editors registered per property class, beside the IDE's own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/components/VLExampleComponents.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/VLDesignSelectionsList.h"

using testing::ElementsAre;

namespace {

// An editor that records its tag and the property's path instead of opening anything. It keeps a
// reference to the log, so the log must outlive it.
class TTaggedEditor : public TInterfacedObject, public IProperty {
public:
    TTaggedEditor(std::string ATag, TPropertyEditorContext AContext, std::vector<std::string>& ALog)
        : FTag(std::move(ATag)), FContext(std::move(AContext)), FLog(ALog) {}
    std::string GetName() override { return FContext.Prop->GetName(); }
    void Edit() override {
        // The holder's property is the object edited.
        const bool Held = FContext.Prop->GetObject(FContext.Holder) != nullptr;
        FLog.push_back(FTag + ":" + FContext.Path + (Held ? "" : " (nothing held)"));
    }
    // Offers no sub-properties, so EditAll goes no deeper below a property that has a tagged
    // editor.
    void GetProperties(const std::function<void(const IPtr<IProperty>&)>&) override {}

private:
    std::string FTag;
    TPropertyEditorContext FContext;
    std::vector<std::string>& FLog;
};

// Edits every class-typed property of AComponent and one level of sub-properties.
void EditAll(TComponent* AComponent) {
    auto Selection = TVLDesignerSelectionList::Create();
    Selection->Add(AComponent);
    GetComponentProperties(Selection.get(), TypeKindBit(tkClass), nullptr, [](const IPtr<IProperty>& AProp) {
        AProp->Edit();
        AProp->GetProperties([](const IPtr<IProperty>& ASub) { ASub->Edit(); });
    });
}

}  // namespace

TEST(IdePropertyEditors, TheNearestRegisteredClassEditsItsPropertiesAndTheRestKeepTheIDEsOwn) {
    VLRegisterExampleComponents();
    std::vector<std::string> Log;
    // The handler is global and refers to the local Log, so it has to be taken back before the
    // test ends.
    SetPropertyEditHandler([&](TPersistent*, const std::string& APath) { Log.push_back("ide:" + APath); });
    auto Tagged = [&](std::string ATag) {
        // The factory outlives this call, so it copies the tag and refers only to Log.
        return [&Log, ATag](const TPropertyEditorContext& AContext) {
            return IPtr<IProperty>(new TTaggedEditor(ATag, AContext, Log));
        };
    };
    RegisterPropertyEditor(ClassOf<TVLBasicPin>(), Tagged("pin"));
    // Both registrations fit a sink pin and the nearer class wins: Input gets "sink", while
    // Control.Reset falls back to "pin".
    RegisterPropertyEditor(ClassOf<TVLSinkPin>(), Tagged("sink"));
    std::unique_ptr<TVLEqualizer, TFreeDeleter> Eq(New<TVLEqualizer>(nullptr));
    EditAll(Eq.get());
    // The nested object's pin is found on that object; the collection has no editor of its own.
    EXPECT_THAT(
        Log, ElementsAre("sink:Input", "ide:Control", "ide:Control.Gain", "pin:Control.Reset", "ide:Bands"));

    // An empty factory undoes a registration. Without this, the factories would stay behind with a
    // reference to a log that is gone.
    RegisterPropertyEditor(ClassOf<TVLBasicPin>(), {});
    RegisterPropertyEditor(ClassOf<TVLSinkPin>(), {});
    Log.clear();
    EditAll(Eq.get());
    EXPECT_THAT(
        Log, ElementsAre("ide:Input", "ide:Control", "ide:Control.Gain", "ide:Control.Reset", "ide:Bands"));
    SetPropertyEditHandler({});
}
