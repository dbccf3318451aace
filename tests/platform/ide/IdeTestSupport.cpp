/*
 * Builds the small module text and the logging listeners that the IDE tests share. The fixture
 * creates the host on a temporary folder and writes modules there for it to open. The listeners
 * turn each notice into one line of text in the fixture's log, so a test can compare a whole call
 * order as a list of strings. The wording of these lines is therefore part of what the tests
 * expect.
 */
#include "IdeTestSupport.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

// AName goes into the JSON text as it is, without escaping, so it must not contain quotes or
// backslashes.
std::string SmallFormModule(const std::string& AName) {
    return R"({"class": "TCustomForm", "name": ")" + AName + R"(", "components": [
        {"class": "TVLSineGenerator", "name": "Sine"},
        {"class": "TVLScope", "name": "Scope"},
        {"class": "TVLStateHub", "name": "Hub"}],
      "connections": [{"from": "Sine:Output", "to": "Scope:Input"}]})";
}

// The removal may drop the last reference and destroy this object, so it stays the last statement
// and no member is touched after it.
void TLoggingNotifier::Destroyed() {
    FLog.push_back(FTag + ".Destroyed");
    if (RemoveFrom) RemoveFrom->RemoveNotifier(RemoveIndex);
}

void TLoggingNotifier::FileNotification(int32_t ACode, const std::string& AFileName, bool&) {
    FLog.push_back(FTag + ".FileNotification(" + std::to_string(ACode) + "," + ExtractFileName(AFileName) +
                   ")");
    if (Fail) throw Exception("refused");
}

// The cast is unchecked: these listeners expect items that are components, as they need a name to
// log.
void TLoggingDesignNotification::ItemDeleted(IDesigner*, TPersistent* AItem) {
    FLog.push_back("ItemDeleted(" + static_cast<TComponent*>(AItem)->GetName() + ")");
}

void TLoggingDesignNotification::ItemInserted(IDesigner*, TPersistent* AItem) {
    FLog.push_back("ItemInserted(" + static_cast<TComponent*>(AItem)->GetName() + ")");
}

void TLoggingDesignNotification::SelectionChanged(IDesigner*, IDesignerSelections* ASelection) {
    std::string Names;
    // The comma goes in front of each name but the first. An empty selection leaves the brackets
    // empty, giving SelectionChanged().
    for (int32_t I = 0; I < ASelection->GetCount(); ++I)
        Names += (I ? "," : "") + static_cast<TComponent*>(ASelection->Get(I))->GetName();
    FLog.push_back("SelectionChanged(" + Names + ")");
}

// The component classes are registered before any module is read, because module files refer to
// them by class name.
IdeTest::IdeTest() {
    VLRegisterExampleComponents();
    Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
}

std::string IdeTest::PutModule(const std::string& AName) {
    const std::string Path = Folder.PathOf(AName + ".vmod");
    TTempFolder::Put(Path, SmallFormModule(AName));
    return Path;
}
