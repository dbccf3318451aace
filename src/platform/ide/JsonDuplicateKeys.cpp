/*
 * Scans JSON text byte by byte with a stack of the open objects and arrays, and returns the path
 * of the first key that repeats within one object. Strings are skipped whole, so brackets, commas
 * and colons inside them never count as structure. Keys are compared after their escapes are
 * decoded.
 */
#include "platform/ide/JsonDuplicateKeys.h"

#include <unordered_set>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

struct TContainer {
    bool Object;
    std::string Path;
    std::unordered_set<std::string> Keys;
    std::string Key;  // the key whose value comes next, or came last
    int Index = 0;    // an array's current item
    bool ExpectKey = true;
};

// A key as the parser reads it: escapes are rare, and only then is the parser asked.
std::string KeyText(const QByteArray& AText, qsizetype ABegin, qsizetype AEnd) {
    const QByteArray Raw = AText.mid(ABegin, AEnd - ABegin);
    if (!Raw.contains('\\')) return Raw.toStdString();
    return QJsonDocument::fromJson("[\"" + Raw + "\"]").array().at(0).toString().toStdString();
}

std::string ChildPath(const TContainer& AParent) {
    if (!AParent.Object) return AParent.Path + "[" + std::to_string(AParent.Index) + "]";
    return AParent.Path.empty() ? AParent.Key : AParent.Path + "." + AParent.Key;
}

}  // namespace

std::string FindDuplicateJsonKey(const QByteArray& AText) {
    std::vector<TContainer> Open;
    for (qsizetype I = 0; I < AText.size(); ++I) {
        const char C = AText[I];
        if (C == '{' || C == '[') {
            std::string Path = Open.empty() ? std::string() : ChildPath(Open.back());
            // The path is fixed from the parent's current key or index: in {"a":[{"b":1,"b":2}]}
            // the array gets "a", the object "a[0]", and the second "b" returns "a[0].b".
            Open.push_back({C == '{', std::move(Path), {}, {}});
        } else if (C == '}' || C == ']') {
            if (!Open.empty()) Open.pop_back();
        } else if (C == ',' && !Open.empty()) {
            Open.back().ExpectKey = true;
            ++Open.back().Index;
        } else if (C == ':' && !Open.empty()) {
            Open.back().ExpectKey = false;
        } else if (C == '"') {
            const qsizetype Begin = I + 1;
            for (++I; I < AText.size() && AText[I] != '"'; ++I)
                if (AText[I] == '\\') ++I;
            // In an object a string is a key only until the colon; a comma makes the next one a
            // key again.
            if (Open.empty() || !Open.back().Object || !Open.back().ExpectKey) continue;
            TContainer& Object = Open.back();
            Object.Key = KeyText(AText, Begin, I);
            if (!Object.Keys.insert(Object.Key).second) return ChildPath(Object);
        }
    }
    return {};
}
