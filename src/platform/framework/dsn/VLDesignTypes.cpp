/*
 * Maps stream type IDs to the colour and thickness of their links, in one table shared by the
 * process and guarded by its mutex.
 */
#include "platform/framework/dsn/VLDesignTypes.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct TStyleTable {
    std::mutex Mutex;
    std::map<TGUID, std::pair<TColor, float>> Styles;
};

TStyleTable& Table() {
    // Built on first use, so registration also works from static initialisers of other units.
    static TStyleTable Instance;
    return Instance;
}

}  // namespace

bool VLGetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& AColor, float& AThickness) {
    TStyleTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    auto It = T.Styles.find(AStreamTypeID);
    if (It == T.Styles.end()) return false;
    AColor = It->second.first;
    AThickness = It->second.second;
    return true;
}

void VLRegisterStreamThicknessColor(const TGUID& AStreamTypeID, TColor AColor, float AThickness) {
    TStyleTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    // Registering a type again replaces its entry.
    T.Styles[AStreamTypeID] = {AColor, AThickness};
}
