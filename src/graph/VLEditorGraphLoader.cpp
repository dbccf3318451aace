#include "graph/VLEditorGraphLoader.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

namespace {

// The text after the tag's "<" (for a closing tag, after its "/"); npos without a tag.
size_t TagStart(const std::string& L) {
    // The closing form is looked for first, since a search for "<" alone would also stop at
    // "</BOX>" and give the name "/BOX".
    const size_t Closing = L.find("</");
    if (Closing != std::string::npos) return Closing + 2;
    const size_t Open = L.find('<');
    return Open == std::string::npos ? std::string::npos : Open + 1;
}

// S up to its first "/>", else its first ">", else all of it.
std::string CutAtTagEnd(const std::string& S) {
    // "/>" goes before ">" so that no slash is left behind: "12/>" gives "12". It also lets a
    // value hold a ">": "a>b/>" gives "a>b".
    size_t End = S.find("/>");
    if (End == std::string::npos) End = S.find('>');
    return S.substr(0, End);
}

// Values are written as they stand, so a line break in one would split its line.
std::string OneLine(std::string S) {
    for (char& C : S)
        if (C == '\r' || C == '\n') C = ' ';
    return S;
}

}  // namespace

std::string TagName(const std::string& L) {
    const size_t Start = TagStart(L);
    if (Start == std::string::npos) return {};
    const std::string Rest = L.substr(Start);
    const size_t Space = Rest.find(' ');
    return Space != std::string::npos ? Rest.substr(0, Space) : CutAtTagEnd(Rest);
}

std::string TagValue(const std::string& L) {
    const size_t Start = TagStart(L);
    if (Start == std::string::npos) return {};
    const std::string Rest = L.substr(Start);
    // Only the first space separates, so a value may hold spaces itself: "<CAPTION Main form/>"
    // gives "Main form".
    const size_t Space = Rest.find(' ');
    return Space == std::string::npos ? std::string() : CutAtTagEnd(Rest.substr(Space + 1));
}

bool IsClosingTag(const std::string& L) {
    return L.find("</") != std::string::npos;
}

bool SkipToTag(TTextFile& F, const std::string& ATag) {
    std::string L;
    while (!Eof(F)) {
        ReadLn(F, L);
        if (TagName(L) == ATag) return true;
    }
    return false;
}

void TVLEGraphLoader::ReadComponent(TTextFile& F, const IPtr<IVLEStorageItem>& AItem) {
    std::string L;
    while (!Eof(F)) {
        ReadLn(F, L);
        // Any closing tag ends the item; its name is not compared with the one that opened it.
        if (IsClosingTag(L)) return;
        AItem->Instance()->GetValues().Add(TagName(L), TagValue(L));
    }
}

void TVLEGraphLoader::ReadData() {
    const std::string Name = FContainer->ModuleName + ".vld";
    const std::string Quoted = "'" + Name + "'";
    // Where nothing of a layout can be read, the boxes are arranged as without one.
    const auto Unread = [&](const std::string& AReason) {
        FContainer->ArrangeFilters(false);
        return EInOutError(AReason + "; the boxes were arranged");
    };
    if (!FileExists(Name)) {
        std::error_code Ignored;
        // A folder or a device in the layout's place.
        if (std::filesystem::exists(Name, Ignored))
            throw Unread(Quoted + " cannot be read: it is not a file");
        FContainer->ArrangeFilters(false);
        return;
    }
    TTextFile F;
    AssignFile(F, Name);
    std::string L;
    try {
        Reset(F);
        ReadLn(F, L);
    } catch (const EInOutError& E) {
        throw Unread(E.GetMessage());
    }
    // Editors that save UTF-8 may put a byte-order mark first.
    if (L.starts_with("\xEF\xBB\xBF")) L.erase(0, 3);
    const bool Version1 = Trim(L) == "<VERSION 1/>";
    IPtr<IVLEStorageItem> Root =
        TVLEUnitStorageItem::ClassRef()->CreateLoad(ExtractFileName(FContainer->ModuleName));
    bool IsLayout = true;
    std::vector<std::string> ItemErrors;
    std::exception_ptr Failure;
    {
        TVLEUpdateGuard Update(*FContainer);
        try {
            if (Version1)
                ReadLn(F, L);
            else
                IsLayout = SkipToTag(F, "COMPONENTS");
            while (!Eof(F)) {
                ReadLn(F, L);
                const std::string Kind = TagName(L);
                if (Kind == "UNIT" || Kind == "COMPONENTS") break;
                if (IsClosingTag(L)) continue;
                IPtr<IVLEStorageItem> Item = GetStorageItemClass(Kind)->CreateLoad(TagValue(L));
                Root->Instance()->GetItems()->Add(Item);
                ReadComponent(F, Item);
            }
        } catch (...) {
            Failure = std::current_exception();
        }
        if (IsLayout) {
            // The items that cannot be loaded are also told together, with the file's name.
            const std::function<void(const std::string&)> OnError = FContainer->FOnError;
            FContainer->FOnError = [&](const std::string& AMessage) {
                ItemErrors.push_back(AMessage);
                if (OnError) OnError(AMessage);
            };
            try {
                FContainer->LoadFromStorage(Root);
            } catch (...) {
                FContainer->FOnError = OnError;
                throw;
            }
            FContainer->FOnError = OnError;
        }
    }
    if (!IsLayout) throw Unread(Quoted + " is not a layout file");
    if (Failure) std::rethrow_exception(Failure);
    if (!ItemErrors.empty())
        throw EInOutError(Quoted + ": the placement of " + std::to_string(ItemErrors.size()) +
                          (ItemErrors.size() == 1 ? " box" : " boxes") +
                          " cannot be read: " + ItemErrors.front());
}

void TVLEGraphLoader::WriteData() {
    const IPtr<IVLEStorageItem> Root = FContainer->GetStorage();
    TVLEStorageItem* RootItem = Root->Instance();
    if (RootItem->GetItems()->GetCount() == 0) return;
    // Lines of UTF-8, each ended by CR LF.
    std::string Text;
    const auto Line = [&Text](const std::string& L) { Text += L + "\r\n"; };
    Line("<VERSION 1/>");
    Line("<" + RootItem->GetTypeName() + " " + RootItem->GetName() + ">");
    for (int32_t I = 0; I < RootItem->GetItems()->GetCount(); ++I) {
        TVLEStorageItem* Item = RootItem->GetItems()->GetItem(I)->Instance();
        Line("  <" + Item->GetTypeName() + " " + Item->GetName() + ">");
        const TVLEStorageValues& Values = Item->GetValues();
        for (int32_t K = 0; K < Values.GetCount(); ++K)
            Line("    <" + Values.GetName(K) + " " + OneLine(Values.GetValue(K)) + "/>");
        Line("  </" + Item->GetTypeName() + ">");
    }
    Line("</" + RootItem->GetTypeName() + ">");
    const std::string& Module = FContainer->ModuleName;
    WriteFileAtomic(Module + ".vld", Text, Module + ".tmpvld", Module + ".~vld");
}

void TVLEGraphLoader::WriteModifiedData() {
    if (!FContainer->IsModified()) return;
    WriteData();
    // Also reached when WriteData returned early for a graph without boxes, so the flag is cleared
    // then too.
    FContainer->ClearModified();
}
