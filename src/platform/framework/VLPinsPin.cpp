/*
 * Makes, breaks and reports connections between pins, and answers queries about them. Each link is
 * stored in FLinks on both pins; when stream types differ, a converter owned by the registry sits
 * between the real pins, which then link to its input and output pins instead of to each other.
 * Public methods pass checks to TVLPinsAccess and bookkeeping to TVLConnections. A reported
 * removal is announced while the links still stand, then carried out, then confirmed; a new
 * connection is linked first and announced afterwards. Connections with an unregistered end stay
 * silent until ReportConnections finds both registered.
 */
#include <algorithm>
#include <iterator>

#include "platform/framework/VLPinsInternal.h"
#include "platform/framework/VLPinsUnchecked.h"

namespace {

// One connection as the notices name it: its real ends and, when converted, the converter.
struct TConnection {
    // Source and Sink can be null while a converter is linked on one side only or not at all.
    TVLBasicPin* Source;
    TVLBasicPin* Sink;
    TVLFormatConverter* Converter;
};

// Erases one entry per call, so if the same pair is linked twice, each removal undoes one link.
template <class T>
void EraseOne(std::vector<T*>& AList, const T* AItem) {
    auto It = std::find(AList.begin(), AList.end(), AItem);
    if (It != AList.end()) AList.erase(It);
}

// True when exactly one side is a source: a source fits a sink, multi-sink or state pin, while two
// sources or two sinks do not fit.
bool KindsFit(TVLPinType A, TVLPinType B) {
    return (A == ptSource) != (B == ptSource);
}

}  // namespace

// Connection bookkeeping lives in a local class with access to the pins' state.
struct TVLConnections {
    static std::vector<TVLBasicPin*>& Links(TVLBasicPin* APin) { return APin->FLinks; }

    // Both pins must list each other, because queries start from either one and Unlink erases both
    // entries. Kinds, types and duplicates are not checked here.
    static void Link(TVLBasicPin* A, TVLBasicPin* B) {
        A->FLinks.push_back(B);
        B->FLinks.push_back(A);
    }
    static void Unlink(TVLBasicPin* A, TVLBasicPin* B) {
        EraseOne(A->FLinks, B);
        EraseOne(B->FLinks, A);
    }

    // The connection that APin's link ANear belongs to.
    static TConnection Of(TVLBasicPin* APin, TVLBasicPin* ANear) {
        // For source S and sink K joined through a converter, S links to the input pin and K to
        // the output pin. Asked from S or from K, this gives {S, K, converter}, so both ends name
        // the connection alike.
        TVLFormatConverter* Converter = TVLPinsAccess::ConverterOf(ANear);
        TVLBasicPin* Near = APin;
        TVLBasicPin* Far = ANear;
        if (Converter == nullptr) Converter = TVLPinsAccess::ConverterOf(APin);
        if (Converter != nullptr) {
            // Either end may be the converter pin; name the real pins on both sides.
            TVLBasicPin* Input = Converter->GetInputPin();
            TVLBasicPin* Output = Converter->GetOutputPin();
            TVLBasicPin* Source = Input->FLinks.empty() ? nullptr : Input->FLinks.front();
            TVLBasicPin* Sink = Output->FLinks.empty() ? nullptr : Output->FLinks.front();
            return {Source, Sink, Converter};
        }
        // Asks the far end: APin may be inside its destructor, where its kind is gone.
        if (Far->GetKind() == ptSource) return {Far, Near, nullptr};
        return {Near, Far, nullptr};
    }

    // Notices name only pins in open modules: a connection is reported once both its ends are
    // registered, when it is made or when the later end registers.
    static bool Reported(const TConnection& AConnection) {
        return AConnection.Source && AConnection.Sink && AConnection.Source->FRegistered &&
               AConnection.Sink->FRegistered;
    }

    static std::vector<TConnection> AllOf(TVLBasicPin* APin) {
        // Built as a copy, since callers go on to break these connections and that edits FLinks.
        std::vector<TConnection> Result;
        for (TVLBasicPin* Near : APin->FLinks)
            Result.push_back(Of(APin, Near));
        return Result;
    }

    // Removes the connection; a converter is unregistered and freed.
    static void Break(const TConnection& AConnection, TVLRemoval AHow) {
        if (AConnection.Converter == nullptr) {
            Unlink(AConnection.Source, AConnection.Sink);
            return;
        }
        TVLFormatConverter* Converter = AConnection.Converter;
        TVLBasicPin* Input = Converter->GetInputPin();
        TVLBasicPin* Output = Converter->GetOutputPin();
        // Links go before the converter is freed, so the destructors of its pins find no
        // connection left to break.
        while (!Input->FLinks.empty())
            Unlink(Input, Input->FLinks.front());
        while (!Output->FLinks.empty())
            Unlink(Output, Output->FLinks.front());
        TVLPinsAccess::UnregisterPin(Input, AHow);
        TVLPinsAccess::UnregisterPin(Output, AHow);
        auto& Owned = VLRegistry().Converters;
        auto It =
            std::find_if(Owned.begin(), Owned.end(), [&](const auto& P) { return P.get() == Converter; });
        if (It != Owned.end()) {
            // Moved out and erased first, so the registry no longer lists the converter when
            // Doomed destroys it at the end of the scope. Pointers to the converter are invalid
            // after that.
            auto Doomed = std::move(*It);
            Owned.erase(It);
        }
    }

    // Its pins are registered with the connection's ends (ARegister), or later by ReportConnections.
    static TVLFormatConverter* MakeConverter(const TGUID& AFrom, const TGUID& ATo, bool ARegister) {
        auto& Owned = VLRegistry().Converters;
        // The registry owns the converter through a smart pointer, so the raw pointer stays valid
        // when the vector grows, until Break frees it.
        Owned.emplace_back(New<TVLFormatConverter>(AFrom, ATo));
        TVLFormatConverter* Converter = Owned.back().get();
        if (ARegister) RegisterConverter(Converter);
        return Converter;
    }

    static void RegisterConverter(TVLFormatConverter* AConverter) {
        TVLPinsAccess::RegisterPin(AConverter->GetInputPin());
        TVLPinsAccess::RegisterPin(AConverter->GetOutputPin());
    }

    // Expects APin to be registered already. If the source registers first, its connection is
    // skipped; when the sink follows, both ends are registered and Connected goes out once.
    // Converter pins report nothing themselves, as their real ends do it.
    static void ReportConnections(TVLBasicPin* APin) {
        if (TVLPinsAccess::ConverterOf(APin)) return;
        for (const TConnection& C : AllOf(APin)) {
            if (!Reported(C)) continue;  // the other end registers later
            // The converter is registered before the notice, so handlers find the connection
            // complete.
            if (C.Converter) RegisterConverter(C.Converter);
            VLBroadcast([&](IVLPinNotifier* N) { N->Connected(C.Source, C.Sink); });
        }
        if (TVLBasicStateDispatcher* Dispatcher = APin->FDispatcher) {
            VLBroadcast([&](IVLPinNotifier* N) { N->ChangeDispatcher(Dispatcher); });
            VLBroadcast([&](IVLPinNotifier* N) { N->Connected(APin, Dispatcher); });
        }
    }

    static void DropDispatcher(TVLBasicPin* APin) {
        if (APin->FDispatcher == nullptr) return;
        // The dispatcher's vector is edited too, since the loops that empty a dispatcher depend on
        // the pin vanishing from it.
        EraseOne(TVLPinsAccess::DispatcherPins(APin->FDispatcher), APin);
        APin->FDispatcher = nullptr;
    }

    // Works in three passes: announce the reported connections, break all of them, then confirm.
    // The lists are taken beforehand because breaking empties FLinks and clears FDispatcher. With
    // two reported links and a dispatcher on a registered pin, handlers get three Disconnecting,
    // three Disconnected and one ChangeDispatcher. Quiet skips these notices but still breaks
    // everything.
    static void DisconnectAll(TVLBasicPin* APin, TVLRemoval AHow) {
        const bool ANotify = AHow == TVLRemoval::Notify;
        const std::vector<TConnection> Connections = AllOf(APin);
        std::vector<TConnection> Notified;
        if (ANotify)
            std::copy_if(Connections.begin(), Connections.end(), std::back_inserter(Notified), Reported);
        TVLBasicStateDispatcher* Dispatcher = APin->FDispatcher;
        TVLBasicStateDispatcher* NotifiedDispatcher = ANotify && APin->FRegistered ? Dispatcher : nullptr;
        for (const TConnection& C : Notified)
            VLBroadcast([&](IVLPinNotifier* N) { N->Disconnecting(C.Source, C.Sink, false); });
        if (NotifiedDispatcher)
            VLBroadcast([&](IVLPinNotifier* N) { N->Disconnecting(APin, NotifiedDispatcher, false); });
        for (const TConnection& C : Connections)
            Break(C, AHow);
        DropDispatcher(APin);
        const size_t Count = Notified.size() + (NotifiedDispatcher ? 1 : 0);
        for (size_t I = 0; I < Count; ++I)
            VLBroadcast([&](IVLPinNotifier* N) { N->Disconnected(APin, false); });
        if (NotifiedDispatcher)
            VLBroadcast([&](IVLPinNotifier* N) { N->ChangeDispatcher(NotifiedDispatcher); });
    }
};

TVLFormatConverter* TVLPinsAccess::ConverterOf(const TVLBasicPin* APin) {
    return APin ? dynamic_cast<TVLFormatConverter*>(APin->FOwner) : nullptr;
}

// Steps across a converter: with S linked to its input and K to its output, the input pin gives K
// and the output pin gives S. An ordinary pin gives null, which callers use as the sign of a
// direct link.
TVLBasicPin* TVLPinsAccess::FarEnd(const TVLBasicPin* ANear) {
    TVLFormatConverter* Converter = ConverterOf(ANear);
    if (Converter == nullptr) return nullptr;
    const TVLBasicPin* Other =
        ANear == Converter->GetInputPin() ? Converter->GetOutputPin() : Converter->GetInputPin();
    return Other->FLinks.empty() ? nullptr : Other->FLinks.front();
}

bool TVLPinsAccess::IsConnectedToPin(const TVLBasicPin* APin, const TVLBasicPin* AOther) {
    if (APin == nullptr || AOther == nullptr) return false;
    for (const TVLBasicPin* Near : APin->FLinks)
        if (Near == AOther || FarEnd(Near) == AOther) return true;
    return false;
}

// Refuses null, the pin itself, converter pins, kinds that do not fit and pairs already connected.
// An occupied sink is no obstacle here, because ConnectToPin replaces its connection.
bool TVLPinsAccess::CanConnectToPin(const TVLBasicPin* APin, const TVLBasicPin* AOther, bool AUseConverters) {
    if (APin == nullptr || AOther == nullptr || APin == AOther) return false;
    if (ConverterOf(APin) || ConverterOf(AOther)) return false;
    if (!KindsFit(APin->GetKind(), AOther->GetKind()) || IsConnectedToPin(APin, AOther)) return false;
    const TVLBasicPin* Source = APin->GetKind() == ptSource ? APin : AOther;
    const TVLBasicPin* Sink = Source == APin ? AOther : APin;
    // Equal types need no converter. Otherwise the pair is looked up from source to sink, so a
    // converter registered for A to B does not serve a B source and an A sink.
    if (Source->FStreamType == Sink->FStreamType) return true;
    const TVLRegistry& R = VLRegistry();
    return AUseConverters && R.ConvertersEnabled &&
           R.ConverterTypes.count({Source->FStreamType, Sink->FStreamType}) != 0;
}

void TVLPinsAccess::DisconnectAll(TVLBasicPin* APin, TVLRemoval AHow) {
    TVLConnections::DisconnectAll(APin, AHow);
}

void TVLPinsAccess::ReportConnections(TVLBasicPin* APin) {
    TVLConnections::ReportConnections(APin);
}

void TVLPinsAccess::DropDispatcher(TVLBasicPin* APin) {
    TVLConnections::DropDispatcher(APin);
}

// Breaks whatever is still linked, without notices; BeforeDestruction is where they are sent,
// while the object is still whole.
TVLBasicPin::~TVLBasicPin() {
    VLMutate([this] {
        TVLPinsAccess::DisconnectAll(this, TVLRemoval::Quiet);
        TVLPinsAccess::UnregisterPin(this, TVLRemoval::Quiet);
    });
}

void TVLBasicPin::BeforeDestruction() {
    VLMutate([this] {
        if (FRegistered)
            TVLPinsAccess::UnregisterPin(this, TVLRemoval::Notify);
        else
            TVLPinsAccess::DisconnectAll(this, TVLRemoval::Notify);
    });
}

TComponent* TVLBasicPin::GetRootComponent() const {
    if (FOwner == nullptr || TVLPinsAccess::ConverterOf(this)) return nullptr;
    return VLGetMainOwnerComponent(FOwner);
}

std::string TVLBasicPin::GetRootName() const {
    TComponent* Root = GetRootComponent();
    return Root ? Root->GetName() : std::string();
}

std::string TVLBasicPin::GetFullName() const {
    // The list name wins over the path: a pin Pin0 in a list named Inputs gives Inputs.Pin0.
    const std::string Prefix = FPinList ? FPinList->GetListName() : FPath;
    return Prefix.empty() ? FName : Prefix + "." + FName;
}

std::string TVLBasicPin::GetLabelName(bool AWithRoot) const {
    std::string Result;
    auto Append = [&Result](const std::string& ASegment) {
        if (ASegment.empty()) return;
        if (!Result.empty()) Result += ".";
        Result += ASegment;
    };
    TComponent* Root = GetRootComponent();
    // The root is left out when it is the owner itself, or its name would appear twice. Root
    // Form1, owner Mixer and full name Input give Form1.Mixer.Input; empty parts add no dot.
    if (AWithRoot && Root && Root != FOwner) Append(Root->GetName());
    if (FOwner) Append(FOwner->GetName());
    Append(GetFullName());
    return Result;
}

int TVLBasicPin::GetConnectedCount() const {
    return VLMutate([this] {
        VLCheckFault(TVLFault::Query);
        return static_cast<int>(FLinks.size());
    });
}

TVLObject* TVLBasicPin::GetConnected(int AIndex) const {
    return VLMutate([&]() -> TVLObject* {
        VLCheckFault(TVLFault::Query);
        return VLItemAt(FLinks, AIndex);
    });
}

namespace {

// Lists what GetConnected does not show: the dispatcher first, then the real pins behind
// converters. Direct links add nothing, since FarEnd gives null for them. A pin with dispatcher D
// and one converted link to K yields D at 0 and K at 1.
std::vector<TVLObject*> SecondList(const TVLBasicPin* APin, TVLBasicStateDispatcher* ADispatcher,
                                   const std::vector<TVLBasicPin*>& ALinks) {
    std::vector<TVLObject*> Result;
    if (ADispatcher) Result.push_back(ADispatcher);
    for (const TVLBasicPin* Near : ALinks)
        if (TVLBasicPin* Far = TVLPinsAccess::FarEnd(Near); Far && Far != APin) Result.push_back(Far);
    return Result;
}

}  // namespace

int TVLBasicPin::GetSecondConnectedCount() const {
    return VLMutate([this] {
        VLCheckFault(TVLFault::Query);
        return static_cast<int>(SecondList(this, FDispatcher, FLinks).size());
    });
}

TVLObject* TVLBasicPin::GetSecondConnected(int AIndex) const {
    return VLMutate([&]() -> TVLObject* {
        VLCheckFault(TVLFault::Query);
        const auto List = SecondList(this, FDispatcher, FLinks);
        return VLItemAt(List, AIndex);
    });
}

bool TVLBasicPin::GetIsConnected() const {
    return VLMutate([this] {
        VLCheckFault(TVLFault::Query);
        return !FLinks.empty() || FDispatcher != nullptr;
    });
}

bool TVLBasicPin::IsConnectedToPin(const TVLBasicPin* AOther) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return TVLPinsAccess::IsConnectedToPin(this, AOther);
    });
}

bool TVLBasicPin::IsConnectedToState(const TVLBasicStateDispatcher* ADispatcher) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return ADispatcher != nullptr && FDispatcher == ADispatcher;
    });
}

bool TVLBasicPin::UsesConverterTo(const TVLBasicPin* AOther) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        if (AOther == nullptr) return false;
        for (const TVLBasicPin* Near : FLinks)
            if (TVLPinsAccess::ConverterOf(Near) && TVLPinsAccess::FarEnd(Near) == AOther) return true;
        return false;
    });
}

bool TVLBasicPin::CanConnectToPin(const TVLBasicPin* AOther, bool AUseConverters) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return TVLPinsAccess::CanConnectToPin(this, AOther, AUseConverters);
    });
}

bool TVLBasicPin::CanConnectToState(const TVLBasicStateDispatcher* ADispatcher) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return ADispatcher != nullptr && GetKind() == ptState && FDispatcher != ADispatcher;
    });
}

TGUID TVLBasicPin::GetConnectionIDTo(const TVLBasicPin* AOther) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        // This test also rules out a null AOther, which the next line dereferences when this pin
        // is not the source. Between real pins the answer is the source's stream type, whichever
        // end is asked.
        if (!TVLPinsAccess::IsConnectedToPin(this, AOther)) return VLNULLID;
        return GetKind() == ptSource ? FStreamType : AOther->FStreamType;
    });
}

TGUID TVLBasicPin::GetStateConnectionIDTo(const TVLBasicStateDispatcher* ADispatcher) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return ADispatcher != nullptr && FDispatcher == ADispatcher ? VLStateConnectionID : VLNULLID;
    });
}

bool TVLBasicPin::ConnectToPin(TVLBasicPin* AOther) {
    return VLMutate([&] {
        VLCheckFault(TVLFault::ConnectToPin);
        // Checked before anything is removed, so a refusal leaves the sink's old connection
        // intact.
        if (!TVLPinsAccess::CanConnectToPin(this, AOther, true)) return false;
        TVLBasicPin* Source = GetKind() == ptSource ? this : AOther;
        TVLBasicPin* Sink = Source == this ? AOther : this;
        // Only a multi-sink keeps several links; a sink or state pin gives up its old one first.
        // The source keeps its others.
        if (Sink->GetKind() != ptMultiSink && !Sink->FLinks.empty()) {
            const TConnection Old = TVLConnections::Of(Sink, Sink->FLinks.front());
            const bool ReportOld = TVLConnections::Reported(Old);
            if (ReportOld)
                VLBroadcast([&](IVLPinNotifier* N) { N->Disconnecting(Old.Source, Old.Sink, true); });
            TVLConnections::Break(Old, TVLRemoval::Notify);
            if (ReportOld) VLBroadcast([&](IVLPinNotifier* N) { N->Disconnected(Sink, true); });
        }
        // With an unregistered end the converter's pins also stay unregistered and no notice goes
        // out; ReportConnections makes up for both later.
        const bool Report = Source->FRegistered && Sink->FRegistered;
        if (Source->FStreamType == Sink->FStreamType) {
            TVLConnections::Link(Source, Sink);
        } else {
            TVLFormatConverter* Converter =
                TVLConnections::MakeConverter(Source->FStreamType, Sink->FStreamType, Report);
            TVLConnections::Link(Source, Converter->GetInputPin());
            TVLConnections::Link(Converter->GetOutputPin(), Sink);
        }
        if (Report) VLBroadcast([&](IVLPinNotifier* N) { N->Connected(Source, Sink); });
        return true;
    });
}

bool TVLBasicPin::ConnectToState(TVLBasicStateDispatcher* ADispatcher) {
    return VLMutate([&] {
        if (ADispatcher == nullptr || GetKind() != ptState || FDispatcher == ADispatcher) return false;
        const bool Report = FRegistered;
        // A pin has one dispatcher at a time, so the old one is dropped on both sides first. An
        // unregistered pin goes through the same steps silently.
        if (TVLBasicStateDispatcher* Old = FDispatcher) {
            if (Report) VLBroadcast([&](IVLPinNotifier* N) { N->Disconnecting(this, Old, true); });
            TVLConnections::DropDispatcher(this);
            if (Report) VLBroadcast([&](IVLPinNotifier* N) { N->Disconnected(this, true); });
        }
        FDispatcher = ADispatcher;
        TVLPinsAccess::DispatcherPins(ADispatcher).push_back(this);
        if (!Report) return true;
        VLBroadcast([&](IVLPinNotifier* N) { N->ChangeDispatcher(ADispatcher); });
        VLBroadcast([&](IVLPinNotifier* N) { N->Connected(this, ADispatcher); });
        return true;
    });
}

void TVLBasicPin::DisconnectFromPin(TVLBasicPin* AOther) {
    VLMutate([&] {
        if (AOther == nullptr) return;
        for (TVLBasicPin* Near : FLinks) {
            if (Near != AOther && TVLPinsAccess::FarEnd(Near) != AOther) continue;
            const TConnection Connection = TVLConnections::Of(this, Near);
            const bool Report = TVLConnections::Reported(Connection);
            if (Report)
                VLBroadcast(
                    [&](IVLPinNotifier* N) { N->Disconnecting(Connection.Source, Connection.Sink, false); });
            TVLConnections::Break(Connection, TVLRemoval::Notify);
            if (Report) VLBroadcast([&](IVLPinNotifier* N) { N->Disconnected(this, false); });
            // Leaving at once is required: Break erases from FLinks, so the loop's iterators are
            // no longer valid.
            return;
        }
    });
}

void TVLBasicPin::DisconnectAll() {
    VLMutate([this] {
        VLCheckFault(TVLFault::DisconnectAll);
        TVLPinsAccess::DisconnectAll(this, TVLRemoval::Notify);
    });
}

// For a converted connection this is the converter's input pin, not the real sink;
// GetSecondConnected gives that one.
TVLBasicPin* TVLSourcePin::GetConnectedSink(int AIndex) const {
    return dynamic_cast<TVLBasicPin*>(GetConnected(AIndex));
}

TVLBasicPin* TVLSinkPin::GetConnectedSource() const {
    return dynamic_cast<TVLBasicPin*>(GetConnected(0));
}

TVLBasicPin* TVLMultiSinkPin::GetConnectedSource(int AIndex) const {
    return dynamic_cast<TVLBasicPin*>(GetConnected(AIndex));
}

TVLBasicPin* TVLStatePin::GetConnectedSource() const {
    return dynamic_cast<TVLBasicPin*>(GetConnected(0));
}

TVLBasicStateDispatcher* TVLStatePin::GetDispatcher() const {
    // A dispatcher sits at index 0 of the second list. Without one, a pin from a converted link
    // may be there, and the cast turns it into null.
    return dynamic_cast<TVLBasicStateDispatcher*>(GetSecondConnected(0));
}

std::unique_ptr<TVLBasicPin, TFreeDeleter> VLCreatePin(TVLPinType AKind, const TGUID& AStreamType) {
    switch (AKind) {
        case ptSource:
            return std::unique_ptr<TVLBasicPin, TFreeDeleter>(New<TVLSourcePin>(AStreamType));
        case ptSink:
            return std::unique_ptr<TVLBasicPin, TFreeDeleter>(New<TVLSinkPin>(AStreamType));
        case ptMultiSink:
            return std::unique_ptr<TVLBasicPin, TFreeDeleter>(New<TVLMultiSinkPin>(AStreamType));
        case ptState:
            break;
    }
    // Reached for ptState and for a value outside the listed kinds.
    return std::unique_ptr<TVLBasicPin, TFreeDeleter>(New<TVLStatePin>(AStreamType));
}

// Skips the checks and notices of ConnectToPin, including the replacement of a sink's old link.
// Both pins must be non-null, as Link dereferences them.
void VLLinkUnchecked(TVLBasicPin* A, TVLBasicPin* B) {
    VLMutate([&] { TVLConnections::Link(A, B); });
}
