/*
 * Collects about-box entries in one shared list, in the order they were added and with repeats
 * kept, and hands that list out by reference.
 */
#include "platform/ide/DunrakDelphiDesign.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ResourceModules.h"

#include <utility>

namespace {
std::vector<TAboutInfo>& AboutInfos() {
    static std::vector<TAboutInfo> List;
    return List;
}
}  // namespace

void DelphiAddAboutInfo(intptr_t AInstance, const std::string& ABitmapName, const std::string& ATitle,
                        const std::string& ADescription, bool AIsTrial) {
    std::shared_ptr<TBitmap> Logo;
    // Without the resource the entry is still added, with a null Logo.
    if (FindBitmapResource(AInstance, ABitmapName)) {
        Logo = std::make_shared<TBitmap>();
        LoadBitmapResource(AInstance, ABitmapName, *Logo);
    }
    AboutInfos().push_back({ABitmapName, ATitle, ADescription, AIsTrial, std::move(Logo)});
}

const std::vector<TAboutInfo>& GetAboutInfos() {
    return AboutInfos();
}
