/*
 * Turns a tree of components into JSON text and back. Reading parses and checks the text, makes
 * the root, then each listed component with its properties, and only then links pins, because the
 * ends of a connection are looked up among components that must already exist. Writing collects
 * the tree once, records properties recursively and derives the connections from the live pins.
 * Both directions share the rules on which objects count as nested values, so that what is written
 * can be set again. Loading and saving add the size checks on the file and its replacement as a
 * whole.
 */
#include "platform/ide/ModuleFile.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/framework/VLPins.h"
#include "platform/ide/IdeForms.h"
#include "platform/ide/JsonDuplicateKeys.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RQPersistentCollection.h"
#include "platform/rtl/Strings.h"

namespace {

// Text in std::string is UTF-8 here: this and S convert by it in both directions.
QString Q(const std::string& AText) {
    return QString::fromStdString(AText);
}

std::string S(const QString& AText) {
    return AText.toStdString();
}

// What a module file may hold; every real form fits in them many times over.
constexpr qint64 MaxFileSize = qint64{16} << 20;
constexpr size_t MaxNameLength = 255;
constexpr int MaxComponents = 10000;
// Holds for each collection by itself, while the pin limit below is a total over the whole module,
// root included.
constexpr int MaxCollectionItems = 4096;
constexpr size_t MaxModulePins = 65536;
// Text from the file quoted in a message: at most this many bytes of it.
constexpr size_t MaxQuotedLength = 64;

// Control characters shown as escapes, so that a message is not cut at a NUL.
std::string Printable(const std::string& AText) {
    std::string Result;
    for (const char C : AText) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be escaped; as
        // unsigned they pass unchanged, so UTF-8 text stays readable.
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte >= 0x20 && Byte != 0x7F) {
            Result += C;
            continue;
        }
        static const char Digits[] = "0123456789abcdef";
        // A line feed, 0x0A, gives the digits 0 and a, so it shows as \x0a.
        Result += std::string("\\x") + Digits[Byte >> 4] + Digits[Byte & 15];
    }
    return Result;
}

// A key or value from the file as a message shows it: long ones cut short.
std::string Shown(const std::string& AText) {
    if (AText.size() <= MaxQuotedLength) return AText;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character starts at
    // byte 63, byte 64 is its second half, so End steps back to 63 and the whole character is left
    // out.
    size_t End = MaxQuotedLength;
    while (End > 0 && (static_cast<unsigned char>(AText[End]) & 0xC0) == 0x80)
        --End;  // not inside a character
    return AText.substr(0, End) + "...";
}

std::string Quoted(const std::string& AText) {
    return "'" + Shown(AText) + "'";
}

std::string AboveLimit(size_t ACount, const char* AWhat, size_t ALimit) {
    // For 5000 items and a limit of 4096 this gives "5000 items, more than the limit of 4096".
    return std::to_string(ACount) + " " + AWhat + ", more than the limit of " + std::to_string(ALimit);
}

bool IsIdentifier(const std::string& AName) {
    // Dots, colons and brackets are refused with everything else outside ASCII letters, digits and
    // underscore. Connection ends are split at those characters, so a name holding one could not
    // be found again by its path.
    if (AName.empty() || (AName[0] >= '0' && AName[0] <= '9')) return false;
    for (char C : AName)
        if (!((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_'))
            return false;
    return true;
}

// Pins, lists and dispatchers are stored as connections, never as properties.
bool IsFrameworkObject(const TObject* AValue) {
    return dynamic_cast<const TVLBasicPin*>(AValue) || dynamic_cast<const TVLBasicPinList*>(AValue) ||
           dynamic_cast<const TVLBasicStateDispatcher*>(AValue);
}

// A component of the module made by one of its components, not by the root: stored inside the
// properties that hold it.
bool IsMadeByComponent(TComponent* ARoot, TComponent* AComponent) {
    TComponent* Owner = AComponent->GetOwner();
    // A component owned directly by the root gives false: it has a record of its own, so a
    // property that points to it is a reference to another component and not a nested value.
    return Owner != nullptr && Owner != ARoot && VLGetMainOwnerComponent(AComponent) == ARoot;
}

// A plain persistent object, stored as its properties; the maker's collections have none.
bool IsNestedObject(const TObject* AValue) {
    // Both callers deal with TCollection and TComponent values before they ask this. An item is
    // excluded because it is stored through its collection; one found in a plain property would be
    // a reference.
    return dynamic_cast<const TPersistent*>(AValue) && !dynamic_cast<const TCollectionItem*>(AValue) &&
           !dynamic_cast<const TRQPersistentCollection*>(AValue);
}

// The root's components and, after each, the components it owns, depth first.
void CollectTree(TComponent* AComponent, std::vector<TComponent*>& AOut) {
    for (int I = 0; I < AComponent->GetComponentCount(); ++I) {
        // The owner goes in before what it owns, and the writer lists connections in this order.
        AOut.push_back(AComponent->GetComponent(I));
        CollectTree(AComponent->GetComponent(I), AOut);
    }
}

// "Synth.Modulator" for a component of ARoot's tree; "" when it is not in the tree.
std::string ComponentPath(TComponent* ARoot, TComponent* AComponent) {
    std::string Path;
    // Walks up the owners and puts each name in front: "Modulator", then "Synth.Modulator", until
    // ARoot ends the walk. ARoot's own name is never part of a path. Running out of owners means
    // that the component belongs elsewhere.
    for (TComponent* C = AComponent; C != nullptr; C = C->GetOwner()) {
        if (C == ARoot) return Path;
        Path = Path.empty() ? C->GetName() : C->GetName() + "." + Path;
    }
    return {};
}

// Splits "Name[3]" into "Name" and 3; AIndex is -1 without brackets, -2 for a malformed index.
std::string SplitIndex(const std::string& ASegment, int& AIndex) {
    AIndex = -1;
    const size_t Open = ASegment.find('[');
    if (Open == std::string::npos) return ASegment;
    // In "Name[3]" Open is 4 and the size 7, so one character is taken. In "Name[" the count wraps
    // around to the largest size_t, but substr stops at the end of the text and gives "", which is
    // then refused as not numeric.
    const std::string Digits = ASegment.substr(Open + 1, ASegment.size() - Open - 2);
    const bool Closed = ASegment.back() == ']';
    const bool Numeric =
        !Digits.empty() && Digits.size() < 10 && Digits.find_first_not_of("0123456789") == std::string::npos;
    // At most nine digits get here, so the value is 999999999 at the most and std::stoi cannot
    // overflow.
    AIndex = Closed && Numeric ? std::stoi(Digits) : -2;
    return ASegment.substr(0, Open);
}

// ---------------------------------------------------------------------------------------------
// Reading

class TReader {
public:
    // One reader serves one module: FByName is never cleared, so names from an earlier Read would
    // count as duplicates.
    explicit TReader(std::string AFileName) : FFile(std::move(AFileName)) {}

    TModuleRoot Read(const std::string& AText) {
        QJsonParseError Error;
        const QByteArray Bytes = QByteArray::fromStdString(AText);
        const QJsonDocument Document = QJsonDocument::fromJson(Bytes, &Error);
        if (Error.error != QJsonParseError::NoError)
            Fail("offset " + std::to_string(Error.offset), S(Error.errorString()));
        // Runs after the parse because the scan expects valid text, and on the bytes because
        // Document has already lost the earlier of two equal keys.
        if (const std::string Duplicate = FindDuplicateJsonKey(Bytes); !Duplicate.empty())
            Fail(Duplicate, "given twice");
        if (!Document.isObject()) Fail("document", "expected an object");
        const QJsonObject Top = Document.object();
        CheckKeys(Top, {"class", "name", "properties", "components", "connections"}, "");

        // Root holds the unfinished module: when anything below throws, it frees the root together
        // with the components the root owns.
        TModuleRoot Root(MakeComponent(Top, nullptr, ""));
        FRoot = Root.get();
        // The running total starts with the root's own pins. With 65530 pins so far, a component
        // that brings 10 more makes 65540 and is refused at its own element, before the next one
        // is made.
        FPins = CountPins(FRoot);
        const QJsonArray Components = Array(Top, "components", "components");
        if (Components.size() > MaxComponents)
            Fail("components", AboveLimit(Components.size(), "components", MaxComponents));
        for (int I = 0; I < Components.size(); ++I) {
            const std::string Element = "components[" + std::to_string(I) + "]";
            const QJsonObject Record = ObjectOf(Components[I], Element);
            CheckKeys(Record, {"class", "name", "properties"}, Element + ".");
            // Pins are counted as they are made: a few bytes of file can make thousands.
            FPins += CountPins(MakeComponent(Record, FRoot, Element + "."));
            if (FPins > MaxModulePins)
                Fail(Element, "the module's pins come to " + AboveLimit(FPins, "pins", MaxModulePins));
        }
        // Links wait until every component is there, so the order of the components does not
        // restrict which of them can be connected.
        const QJsonArray Connections = Array(Top, "connections", "connections");
        for (int I = 0; I < Connections.size(); ++I)
            Connect(Connections[I], "connections[" + std::to_string(I) + "]");
        VLOpenModule(FRoot);
        return Root;
    }

private:
    [[noreturn]] void Fail(const std::string& AElement, const std::string& AProblem) const {
        // Both parts can hold text from the file, so both are escaped here, in one place.
        // Shortening is left to the callers, because only they know which part is quoted text.
        throw EModuleFileError(FFile + ": " + Printable(AElement) + ": " + Printable(AProblem));
    }

    // The pins of a component and of the components it made.
    static size_t CountPins(TComponent* AComponent) {
        // Counts what exists now. Read calls this after the properties were set, so pins that came
        // with them are included.
        size_t Result = VLGetComponentPins(AComponent).size();
        for (int I = 0; I < AComponent->GetComponentCount(); ++I)
            Result += CountPins(AComponent->GetComponent(I));
        return Result;
    }

    void CheckKeys(const QJsonObject& AObject, std::initializer_list<const char*> AKeys,
                   const std::string& APrefix) const {
        // Compares these fixed keys with regard to case, unlike property names. It refuses only
        // what is unknown; a key that is absent is dealt with where its value is read. APrefix is
        // empty or ends with a dot.
        for (auto It = AObject.begin(); It != AObject.end(); ++It) {
            bool Known = false;
            for (const char* Key : AKeys)
                Known = Known || It.key() == QLatin1String(Key);
            if (!Known) Fail(APrefix + Shown(S(It.key())), "unknown key");
        }
    }

    QJsonObject ObjectOf(const QJsonValue& AValue, const std::string& AElement) const {
        if (!AValue.isObject()) Fail(AElement, "expected an object");
        return AValue.toObject();
    }

    QJsonArray Array(const QJsonObject& AObject, const char* AKey, const std::string& AElement) const {
        const QJsonValue Value = AObject.value(QLatin1String(AKey));
        // An absent key means an empty array. A JSON null is not undefined, so it goes on to the
        // type check and is refused.
        if (Value.isUndefined()) return {};
        if (!Value.isArray()) Fail(AElement, "expected an array");
        return Value.toArray();
    }

    std::string String(const QJsonObject& AObject, const char* AKey, const std::string& AElement) const {
        const QJsonValue Value = AObject.value(QLatin1String(AKey));
        // Unlike in Array, an absent key is an error here: every string read this way is required.
        if (Value.isUndefined()) Fail(AElement, "missing");
        if (!Value.isString()) Fail(AElement, "expected a string");
        return S(Value.toString());
    }

    // Makes the component of a record (the root when AOwner is nullptr) and reads its properties.
    TComponent* MakeComponent(const QJsonObject& ARecord, TComponent* AOwner, const std::string& APrefix) {
        const std::string ClassName = String(ARecord, "class", APrefix + "class");
        TClass Class = TClassDescriptor::FindByName(ClassName);
        if (Class == nullptr) Fail(APrefix + "class", "unknown class " + Quoted(ClassName));
        // The static_cast after Create relies on this check: the class comes from a name in the
        // file and could be one that is no component at all.
        if (!Class->InheritsFrom(ClassOf<TComponent>()) || !Class->CanCreate())
            Fail(APrefix + "class", Quoted(ClassName) + " is not a component class");
        const std::string Name = String(ARecord, "name", APrefix + "name");
        if (Name.size() > MaxNameLength)
            Fail(APrefix + "name", "a name of " + AboveLimit(Name.size(), "characters", MaxNameLength));
        if (!IsIdentifier(Name)) Fail(APrefix + "name", Quoted(Name) + " is not a valid component name");
        // Upper case makes "Sine" and "SINE" the same name. The root is neither checked nor
        // entered, so a component may bear the root's name; paths start below the root and stay
        // unambiguous.
        if (AOwner && FByName.count(UpperCase(Name)))
            Fail(APrefix + "name", "duplicate component name " + Quoted(Name));

        TComponent* Component = nullptr;
        Guarded(APrefix + "class", [&] { Component = static_cast<TComponent*>(Class->Create(AOwner)); });
        // Owned by AOwner from here on; a root belongs to the caller's guard once returned.
        TModuleRoot Guard(AOwner ? nullptr : Component);
        Guarded(APrefix + "name", [&] { Component->SetName(Name); });
        // Only components with a record of their own are entered. Those that a component made
        // itself are reached through their owner in Resolve.
        if (AOwner) FByName.emplace(UpperCase(Name), Component);
        const QJsonValue Properties = ARecord.value("properties");
        if (!Properties.isUndefined())
            ReadProperties(Component, ObjectOf(Properties, APrefix + "properties"), APrefix + "properties");
        // Until here Guard frees a root whose name or properties failed, as the caller has no
        // pointer to it yet. For an owned component Guard is empty and this does nothing.
        Guard.release();
        return Component;
    }

    // Runs a setter; its failure becomes an error of AElement.
    void Guarded(const std::string& AElement, const std::function<void()>& AFn) const {
        try {
            AFn();
        } catch (const EModuleFileError&) {
            // Such an error already names its element, possibly a deeper one, and must not get
            // AElement put in front as well.
            throw;
        } catch (const std::exception& E) {
            Fail(AElement, E.what());
        }
    }

    // Names match without regard to case; values are set in declaration order, so that a count
    // is set before what depends on it.
    void ReadProperties(TObject* AObject, const QJsonObject& AValues, const std::string& AElement) {
        TClass Class = AObject->ClassInfo();
        const bool IsComponent = dynamic_cast<TComponent*>(AObject) != nullptr;
        // Keyed by property and not by text: "gain" and "Gain" are different keys to the JSON scan
        // but lead to the same TPropInfo, so the second emplace fails. The lookup below needs
        // FindProp and GetPropList to give the same pointers.
        std::unordered_map<const TPropInfo*, QJsonValue> Values;
        for (auto It = AValues.begin(); It != AValues.end(); ++It) {
            const std::string Key = S(It.key());
            const TPropInfo* Prop = FindProp(Class, Key);
            // A component's name has its own key in the record, so it is refused among the
            // properties. For other objects, such as collection items, "Name" is a property like
            // the rest.
            if (Prop == nullptr || Prop->GetKind() == tkUnknown || (IsComponent && SameText(Key, "Name")))
                Fail(AElement + "." + Shown(Key),
                     "unknown property " + Quoted(Key) + " of " + (Class ? Class->GetName() : "an object"));
            if (!Values.emplace(Prop, It.value()).second) Fail(AElement + "." + Key, "given twice");
        }
        // Goes by the class and not by the file, whose key order has no meaning. All keys were
        // checked above, so an unknown one is reported before the first property of this object is
        // set.
        for (const TPropInfo* Prop : GetPropList(Class))
            if (auto It = Values.find(Prop); It != Values.end())
                ReadProperty(AObject, *Prop, It->second, AElement + "." + Prop->GetName());
    }

    void ReadProperty(TObject* AObject, const TPropInfo& AProp, const QJsonValue& AValue,
                      const std::string& AElement) {
        if (AProp.GetKind() == tkInteger) {
            const double Number = AValue.toDouble();
            if (!AValue.isDouble() || Number != std::trunc(Number) || Number < INT32_MIN ||
                Number > INT32_MAX)
                Fail(AElement, "expected an integer");
            Guarded(AElement, [&] { AProp.SetOrd(AObject, static_cast<int64_t>(Number)); });
            return;
        }
        if (AProp.GetKind() == tkUString) {
            if (!AValue.isString()) Fail(AElement, "expected a string");
            Guarded(AElement, [&] { AProp.SetStr(AObject, S(AValue.toString())); });
            return;
        }
        // What is left holds an object. The object already there is filled in place; none is
        // created or assigned to the property, so a null one cannot be set.
        TObject* Value = AProp.GetObject(AObject);
        if (Value == nullptr || IsFrameworkObject(Value)) Fail(AElement, "cannot be set");
        if (auto* Collection = dynamic_cast<TCollection*>(Value)) {
            if (!AValue.isArray()) Fail(AElement, "expected an array");
            const QJsonArray Items = AValue.toArray();
            if (Items.size() > MaxCollectionItems)
                Fail(AElement, AboveLimit(Items.size(), "items", MaxCollectionItems));
            // The list in the file replaces the items the collection has at this point instead of
            // adding to them; an empty array leaves it empty.
            Guarded(AElement, [&] { Collection->Clear(); });
            // The owner looks at its items once, when all were read, not after each.
            Collection->BeginUpdate();
            try {
                for (int I = 0; I < Items.size(); ++I) {
                    const std::string Element = AElement + "[" + std::to_string(I) + "]";
                    const QJsonObject Item = ObjectOf(Items[I], Element);
                    TCollectionItem* Made = nullptr;
                    Guarded(Element, [&] { Made = Collection->Add(); });
                    // Recurses with the longer element name, so an error inside reads like
                    // "components[0].properties.Bands[1].Frequency". An item may itself hold
                    // objects and collections.
                    ReadProperties(Made, Item, Element);
                }
            } catch (...) {
                // Keeps BeginUpdate paired when an item failed. Whatever EndUpdate throws now is
                // dropped, so that the error about the item is the one reported.
                try {
                    Collection->EndUpdate();
                } catch (...) {
                }
                throw;
            }
            // After a complete read a failure of EndUpdate does count. It is reported for the
            // collection as a whole, since no single item is known to be the cause.
            Guarded(AElement, [&] { Collection->EndUpdate(); });
            return;
        }
        auto* Component = dynamic_cast<TComponent*>(Value);
        // A component is filled only when a component of this module made it. Setting properties
        // through a reference would change a component that has its own record.
        if (Component ? !IsMadeByComponent(FRoot, Component) : !IsNestedObject(Value))
            Fail(AElement, "cannot be set");
        ReadProperties(Value, ObjectOf(AValue, AElement), AElement);
    }

    // A pin or dispatcher of the module, by "<component path>:<object path>".
    TVLObject* Resolve(const std::string& AEnd, const std::string& AElement) const {
        // Traced for "Synth.Modulator:Bands[1].Output": the part before the colon finds "Synth" in
        // FByName and "Modulator" through its owner; the rest goes to Step as "Bands" with index
        // 1, then as "Output" with index -1.
        const size_t Colon = AEnd.find(':');
        if (Colon == std::string::npos) Fail(AElement, Quoted(AEnd) + " is not of the form component:pin");
        const std::string Path = AEnd.substr(0, Colon);
        TComponent* Component = FRoot;
        for (size_t Start = 0; Component;) {
            const size_t Dot = Path.find('.', Start);
            // Without a further dot, Dot is npos and the count far too large; substr stops at the
            // end, so the last segment comes out whole.
            const std::string Name = Path.substr(Start, Dot - Start);
            if (Component == FRoot) {
                const auto It = FByName.find(UpperCase(Name));
                Component = It == FByName.end() ? nullptr : It->second;
            } else {
                // Below the first segment the search is among what the component found so far
                // owns. A null result ends the loop and is reported with the whole path.
                Component = Component->FindComponent(Name);
            }
            if (Dot == std::string::npos) break;
            Start = Dot + 1;
        }
        if (Component == nullptr) Fail(AElement, "unknown component " + Quoted(Path));

        TObject* Object = Component;
        const std::string Rest = AEnd.substr(Colon + 1);
        for (size_t Start = 0; Object;) {
            const size_t Dot = Rest.find('.', Start);
            int Index;
            const std::string Name = SplitIndex(Rest.substr(Start, Dot - Start), Index);
            Object = Step(Object, Name, Index);
            if (Dot == std::string::npos) break;
            Start = Dot + 1;
        }
        // Object may be null here, and the casts then give null too. A path that ends at a
        // component, a list or a collection is refused as well, and Connect relies on that.
        auto* Found = dynamic_cast<TVLObject*>(Object);
        if (!dynamic_cast<TVLBasicPin*>(Found) && !dynamic_cast<TVLBasicStateDispatcher*>(Found))
            Fail(AElement, Quoted(Path) + " has no pin or dispatcher " + Quoted(Rest));
        return Found;
    }

    // One segment of an object path; nullptr when it leads nowhere.
    static TObject* Step(TObject* AObject, const std::string& AName, int AIndex) {
        // In "Outputs.Pin0" the first step yields the list and this one compares "Pin0" with the
        // short pin names. Pins of a list are reached by name only: with any index, even a
        // well-formed one, the loop does not run.
        if (auto* List = dynamic_cast<TVLBasicPinList*>(AObject)) {
            for (int I = 0; AIndex == -1 && I < List->GetPinCount(); ++I)
                if (SameText(List->GetPinAt(I)->GetShortPinName(), AName)) return List->GetPinAt(I);
            return nullptr;
        }
        const TPropInfo* Prop = FindProp(AObject->ClassInfo(), AName);
        if (Prop == nullptr || Prop->GetKind() != tkClass || AIndex == -2) return nullptr;
        TObject* Value = Prop->GetObject(AObject);
        if (AIndex == -1) return Value;
        auto* Collection = dynamic_cast<TCollection*>(Value);
        // Indexes start at 0, so "Bands[2]" leads nowhere when there are two items. An index on
        // something that is no collection leads nowhere either.
        return Collection && AIndex < Collection->GetCount() ? Collection->GetItem(AIndex) : nullptr;
    }

    static bool IsFed(const TVLBasicPin* APin) {
        // Only sink and state pins are asked. Any other kind counts as not fed and is left to
        // CanConnectToPin.
        if (auto* Sink = dynamic_cast<const TVLSinkPin*>(APin)) return Sink->GetConnectedSource() != nullptr;
        if (auto* State = dynamic_cast<const TVLStatePin*>(APin))
            return State->GetConnectedSource() != nullptr;
        return false;
    }

    void Connect(const QJsonValue& AValue, const std::string& AElement) {
        const QJsonObject Record = ObjectOf(AValue, AElement);
        CheckKeys(Record, {"from", "to"}, AElement + ".");
        const std::string FromText = String(Record, "from", AElement + ".from");
        const std::string ToText = String(Record, "to", AElement + ".to");
        TVLObject* From = Resolve(FromText, AElement + ".from");
        TVLObject* To = Resolve(ToText, AElement + ".to");
        const std::string Refused = "cannot connect " + Quoted(FromText) + " to " + Quoted(ToText);

        auto* Pin = dynamic_cast<TVLBasicPin*>(From);
        // A dispatcher can only be the second end, so the first one must be a pin.
        if (Pin == nullptr) Fail(AElement, Refused);
        bool Done = false;
        if (auto* Dispatcher = dynamic_cast<TVLBasicStateDispatcher*>(To)) {
            auto* State = dynamic_cast<TVLStatePin*>(Pin);
            // Tested before CanConnectToState so that the message names the real cause instead of
            // a plain refusal.
            if (State && State->GetDispatcher())
                Fail(AElement, Quoted(FromText) + " has a dispatcher already");
            if (!Pin->CanConnectToState(Dispatcher)) Fail(AElement, Refused);
            Guarded(AElement, [&] { Done = Pin->ConnectToState(Dispatcher); });
        } else {
            // Resolve returns nothing but pins and dispatchers, and dispatchers took the other
            // branch, so the cast holds.
            auto* Other = static_cast<TVLBasicPin*>(To);
            // Direction matters: an entry with its two ends swapped is refused, not turned round.
            if (Pin->GetKind() != ptSource) Fail(AElement, Refused + ": the first end must feed the second");
            if (IsFed(Other)) Fail(AElement, Quoted(ToText) + " is fed already");
            if (!Pin->CanConnectToPin(Other, true)) Fail(AElement, Refused);
            Guarded(AElement, [&] { Done = Pin->ConnectToPin(Other); });
        }
        // Guarded covers a connect call that throws; this covers one that returns false.
        if (!Done) Fail(AElement, Refused);
    }

    std::string FFile;
    // Not owned: Root in Read holds it. It is set once the root has been made and its properties
    // read.
    TComponent* FRoot = nullptr;
    size_t FPins = 0;
    // The root's components by name in upper case: names match without regard to case.
    std::unordered_map<std::string, TComponent*> FByName;
};

// ---------------------------------------------------------------------------------------------
// Writing

class TWriter {
public:
    // The tree is listed once, here, so it must stay unchanged until Write has returned.
    explicit TWriter(TComponent* ARoot) : FRoot(ARoot) { CollectTree(ARoot, FTree); }

    std::string Write() {
        QJsonObject Top = Record(FRoot);
        QJsonArray Components;
        for (int I = 0; I < FRoot->GetComponentCount(); ++I)
            Components.append(Record(FRoot->GetComponent(I)));
        Top["components"] = Components;
        // This and "components" are written even when empty, while "properties" is left out of a
        // record that has none; the reader accepts both forms.
        Top["connections"] = Connections();
        return QJsonDocument(Top).toJson(QJsonDocument::Indented).toStdString();
    }

private:
    [[noreturn]] static void Fail(const std::string& AProblem) { throw EModuleFileError(AProblem); }

    QJsonObject Record(TComponent* AComponent) {
        QJsonObject Result;
        Result["class"] = AComponent->ClassName();
        Result["name"] = Q(AComponent->GetName());
        // Has to come before the loop below, because writing the properties is what fills FHeld.
        // The root skips that check, as its components get records of their own.
        const QJsonObject Properties = WriteProperties(AComponent);
        if (!Properties.isEmpty()) Result["properties"] = Properties;
        // A component it made itself is stored in its properties; any other cannot be.
        for (int I = 0; I < AComponent->GetComponentCount(); ++I)
            if (AComponent != FRoot && !FHeld.count(AComponent->GetComponent(I)))
                Fail(AComponent->GetName() + ": owns " + Quoted(AComponent->GetComponent(I)->GetName()) +
                     ", which none of its properties holds");
        return Result;
    }

    QJsonObject WriteProperties(TObject* AObject) {
        // QJsonObject keeps its keys sorted, so the declaration order is lost in the text;
        // ReadProperties goes back to it when it sets the values.
        QJsonObject Result;
        const bool IsComponent = dynamic_cast<TComponent*>(AObject) != nullptr;
        for (const TPropInfo* Prop : GetPropList(AObject->ClassInfo())) {
            const QString Key = Q(Prop->GetName());
            if (IsComponent && Prop->GetName() == "Name") continue;
            // Integers and strings without a setter are left out, as they could not be set on
            // reading. An object needs no setter, since reading fills the existing one. Null and
            // framework objects are skipped because ReadProperty refuses them.
            if (Prop->GetKind() == tkInteger && Prop->IsWritable())
                Result[Key] = static_cast<qint64>(Prop->GetOrd(AObject));
            else if (Prop->GetKind() == tkUString && Prop->IsWritable())
                Result[Key] = Q(Prop->GetStr(AObject));
            else if (Prop->GetKind() == tkClass)
                if (TObject* Value = Prop->GetObject(AObject); Value && !IsFrameworkObject(Value))
                    Result[Key] = WriteObject(*Prop, Value);
        }
        return Result;
    }

    QJsonValue WriteObject(const TPropInfo& AProp, TObject* AValue) {
        if (auto* Collection = dynamic_cast<TCollection*>(AValue)) {
            QJsonArray Items;
            // An item with nothing to store still becomes {}, so the count and the indexes stay
            // the same; paths such as "Bands[1].Output" depend on them.
            for (int I = 0; I < Collection->GetCount(); ++I)
                Items.append(WriteProperties(Collection->GetItem(I)));
            return Items;
        }
        if (auto* Component = dynamic_cast<TComponent*>(AValue)) {
            if (!IsMadeByComponent(FRoot, Component))
                Fail(AProp.GetName() + ": a reference to another component cannot be stored");
            // Tells Record that this component is stored, so its owner may be written without an
            // error.
            FHeld.insert(Component);
        } else if (!IsNestedObject(AValue)) {
            Fail(AProp.GetName() + ": a value of class " + Quoted(AValue->ClassName()) + " cannot be stored");
        }
        return WriteProperties(AValue);
    }

    std::string EndOf(TVLObject* AObject) const {
        if (auto* Pin = dynamic_cast<TVLBasicPin*>(AObject)) {
            // The owner of a pin in another module has no path from this root. The empty result
            // makes Connections drop the link.
            const std::string Path = ComponentPath(FRoot, Pin->GetPinOwner());
            return Path.empty() ? std::string() : Path + ":" + Pin->GetFullName();
        }
        // A dispatcher is found by identity: the first object property in the tree that returns
        // this very object gives its name. Each call may search the whole tree.
        for (TComponent* Component : FTree)
            for (const TPropInfo* Prop : GetPropList(Component->ClassInfo()))
                if (Prop->GetKind() == tkClass && Prop->GetObject(Component) == AObject)
                    return ComponentPath(FRoot, Component) + ":" + Prop->GetName();
        return {};
    }

    // Per pin of the module in tree and property order: the pins a source feeds (the far ends of
    // converted connections), then a state pin's dispatcher.
    QJsonArray Connections() const {
        QJsonArray Result;
        auto Add = [&](TVLObject* AFrom, TVLObject* ATo) {
            const std::string From = EndOf(AFrom), To = EndOf(ATo);
            if (From.empty() || To.empty()) return;  // another module's
            Result.append(QJsonObject{{"from", Q(From)}, {"to", Q(To)}});
        };
        std::vector<TComponent*> Components{FRoot};
        Components.insert(Components.end(), FTree.begin(), FTree.end());
        for (TComponent* Component : Components)
            for (TVLBasicPin* Pin : VLGetComponentPins(Component)) {
                // A link between pins is recorded from its source only, so it appears once; sinks
                // add nothing of their own.
                if (auto* Source = dynamic_cast<TVLSourcePin*>(Pin))
                    for (int I = 0; I < Source->GetConnectedSinkCount(); ++I) {
                        TVLBasicPin* Near = Source->GetConnectedSink(I);
                        // A sink that belongs to a converter is not stored. With Sine:Output going
                        // through a converter to Scope:Input, the inner loop adds Sine:Output to
                        // Scope:Input directly, one entry for each pin on the converter's output.
                        auto* Converter = dynamic_cast<TVLFormatConverter*>(Near->GetPinOwner());
                        if (Converter == nullptr) {
                            Add(Pin, Near);
                            continue;
                        }
                        TVLBasicPin* Output = Converter->GetOutputPin();
                        for (int J = 0; J < Output->GetConnectedCount(); ++J)
                            Add(Pin, Output->GetConnected(J));
                    }
                if (auto* State = dynamic_cast<TVLStatePin*>(Pin))
                    if (State->GetDispatcher()) Add(Pin, State->GetDispatcher());
            }
        return Result;
    }

    TComponent* FRoot;
    // The components below the root, without the root itself.
    std::vector<TComponent*> FTree;
    std::unordered_set<const TComponent*> FHeld;
};

}  // namespace

TModuleRoot ReadModule(const std::string& AText, const std::string& AFileName) {
    // Comes first because the reader finds the classes by their names in the file.
    RegisterFormClasses();
    return TReader(AFileName).Read(AText);
}

TModuleRoot LoadModuleFile(const std::string& AFileName) {
    const auto Fail = [&](const std::string& AWhy) {
        throw EModuleFileError(AFileName + ": cannot be read: " + AWhy);
    };
    // Only a regular file: a device may never end, a pipe may never answer.
    const QFileInfo Info(Q(AFileName));
    // A missing file passes this test, so that open fails and supplies the system's own reason.
    if (Info.exists() && !Info.isFile()) Fail("not a regular file");
    if (Info.size() > MaxFileSize) Fail(AboveLimit(Info.size(), "bytes", MaxFileSize));
    QFile File(Q(AFileName));
    if (!File.open(QIODevice::ReadOnly)) Fail(S(File.errorString()));
    // It may have grown since.
    const QByteArray Text = File.read(MaxFileSize + 1);
    // Text holds 16777217 bytes at the most, one more than the limit. That is enough to recognise
    // a file that is too large without loading all of it.
    if (Text.size() > MaxFileSize) Fail("more than the limit of " + std::to_string(MaxFileSize) + " bytes");
    // A failed read only gives back less text, so without this test a file cut short would be
    // reported as bad JSON.
    if (File.error() != QFileDevice::NoError) Fail(S(File.errorString()));
    return ReadModule(Text.toStdString(), AFileName);
}

std::string WriteModule(TComponent* ARoot) {
    if (ARoot == nullptr) throw EModuleFileError("no module to write");
    return TWriter(ARoot).Write();
}

void SaveModuleFile(TComponent* ARoot, const std::string& AFileName) {
    // The text is complete before the file is touched, so a module that cannot be stored leaves
    // the existing file as it was.
    const std::string Text = WriteModule(ARoot);
    try {
        WriteFileAtomic(AFileName, Text, AFileName + ".tmp");
    } catch (const EInOutError& E) {
        throw EModuleFileError(E.GetMessage());
    }
}
