#include "platform/ide/DunrakDelphiDesign.h"

namespace {
std::vector<TAboutInfo>& AboutInfos() {
    static std::vector<TAboutInfo> List;
    return List;
}
}  // namespace

void DelphiAddAboutInfo(intptr_t /*AInstance*/, const std::string& ABitmapName, const std::string& ATitle,
                        const std::string& ADescription, bool AIsTrial) {
    AboutInfos().push_back({ABitmapName, ATitle, ADescription, AIsTrial});
}

const std::vector<TAboutInfo>& GetAboutInfos() {
    return AboutInfos();
}
