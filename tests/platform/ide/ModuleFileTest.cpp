/*
 * Exercises reading module text into a live component tree, writing the tree back, and the file
 * handling around both. Most tests build a text with Module and Connection, pass it to ReadModule
 * under an invented file name, and check either the tree or the exact EModuleFileError message,
 * which names the failing element. Text and file tests share the example file, which must match
 * the writer's output byte for byte. Failed loads are also measured against pin, list and
 * dispatcher counts and against notifier logs, since a half-built module must leave nothing
 * behind.
 */
#include "platform/ide/ModuleFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/components/VLExampleComponents.h"
#include "support/FileFailures.h"
#include "support/VLPinsTestSupport.h"

namespace {

// The two parts join as adjacent string literals, so VELTER_EXAMPLES_DIR has to expand to a quoted
// string.
const std::string ExampleFile = VELTER_EXAMPLES_DIR "/Filters.vmod";

// Opened in binary so that comparisons are byte for byte. A file that cannot be opened reads as an
// empty string, which then fails the comparison with any real module text.
std::string ReadText(const std::string& AFileName) {
    std::ifstream In(AFileName, std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// Fails both when the name is missing and when the component has another class, as the cast gives
// null in either case. The check is non-fatal because a fatal one cannot be used in a function
// that returns a value, so the caller still receives the null.
template <class T>
T* Find(TComponent* ARoot, const char* AName) {
    auto* Result = dynamic_cast<T*>(ARoot->FindComponent(AName));
    EXPECT_NE(Result, nullptr) << AName;
    return Result;
}

// A small valid module; cases below break one part of it.
std::string Module(const std::string& AComponents, const std::string& AConnections = "") {
    // Both arguments are pasted in as they are. The caller supplies the commas between elements,
    // which also lets a case insert malformed or repeated ones.
    return R"({"class": "TDataModule", "name": "Small", "components": [)" + AComponents +
           R"(], "connections": [)" + AConnections + "]}";
}
// These constants are initialized from top to bottom, and Valid is joined from the three before
// it, so it has to stay below them.
const std::string Sine = R"({"class": "TVLSineGenerator", "name": "Sine", "properties": {"Frequency": 50}})";
const std::string Scope = R"({"class": "TVLScope", "name": "Scope"})";
const std::string Hub = R"({"class": "TVLStateHub", "name": "Hub"})";
// Holds components 0 to 2, so a component appended to it is reported as components[3].
const std::string Valid = Sine + "," + Scope + "," + Hub;

// The ends are written component:pin, and AFrom must be the end that feeds ATo; the reversed order
// is one of the rejected cases.
std::string Connection(const std::string& AFrom, const std::string& ATo) {
    return R"({"from": ")" + AFrom + R"(", "to": ")" + ATo + R"("})";
}

class ModuleFiles : public testing::Test {
protected:
    // Class names in module text are looked up among registered classes, so this must come before
    // the first read. A fixture is built for each test, so the registration is repeated every
    // time.
    ModuleFiles() { VLRegisterExampleComponents(); }
};

}  // namespace

// Compares against values written in the example file, so an edit to that file has to be matched
// here.
TEST_F(ModuleFiles, TheExampleLoadsWithItsPropertiesAndConnections) {
    TModuleRoot Root = LoadModuleFile(ExampleFile);
    EXPECT_TRUE(VLIsModuleOpen(Root.get()));
    EXPECT_EQ(Root->GetName(), "Filters");

    auto* Sine = Find<TVLSineGenerator>(Root.get(), "Sine");
    auto* LowPass = Find<TVLLowPassFilter>(Root.get(), "LowPass");
    auto* Splitter = Find<TVLSplitter>(Root.get(), "Splitter");
    auto* Spectrum = Find<TVLSpectrumView>(Root.get(), "Spectrum");
    auto* Equalizer = Find<TVLEqualizer>(Root.get(), "Equalizer");
    auto* Synth = Find<TVLSynthesizer>(Root.get(), "Synth");
    auto* Hub = Find<TVLStateHub>(Root.get(), "Hub");
    EXPECT_EQ(Sine->GetFrequency(), 440);
    EXPECT_EQ(Find<TVLScope>(Root.get(), "Scope")->GetTitle(), "Output");
    EXPECT_EQ(Equalizer->Control.GetGain(), 3);
    ASSERT_EQ(Equalizer->Bands.GetCount(), 3);
    // The collection hands out its general item type. The cast is unchecked, which is why the
    // count is asserted fatally before items 2 and 0 are used.
    EXPECT_EQ(static_cast<TVLEqualizerBand*>(Equalizer->Bands.GetItem(2))->GetFrequency(), 8000);
    EXPECT_EQ(Synth->Modulation.GetSource()->GetDepth(), 25);

    EXPECT_TRUE(Sine->Output.IsConnectedToPin(&LowPass->Input));
    EXPECT_EQ(Splitter->Outputs.GetPinCount(), 3);
    // Asks for a converter, not merely a connection: this output reaches the spectrum view through
    // one.
    EXPECT_TRUE(Splitter->Outputs.GetPinAt(2)->UsesConverterTo(&Spectrum->Input));
    EXPECT_EQ(Find<TVLMixer>(Root.get(), "Mixer")->Inputs.GetConnectedSourceCount(), 3);
    EXPECT_EQ(Hub->GetDispatcher()->GetDispatcherName(), "Running");
    EXPECT_EQ(Hub->GetDispatcher()->GetPinCount(), 2);
    EXPECT_TRUE(
        Synth->Pitch.IsConnectedToPin(&static_cast<TVLEqualizerBand*>(Equalizer->Bands.GetItem(0))->Output));
    // The pin belongs to the object held as the Modulation source, not to the synthesizer itself,
    // so this covers a connection end that lies on a nested component.
    EXPECT_TRUE(
        Synth->Modulation.GetSource()->Output.IsConnectedToPin(&Find<TVLMixer>(Root.get(), "Mixer")->Inputs));
}

TEST_F(ModuleFiles, TheExampleUsesEveryExampleComponent) {
    TModuleRoot Root = LoadModuleFile(ExampleFile);
    // A set, because the example may use one class several times and only its presence counts.
    std::set<TClass> Used;
    // Descends into owned components, since some classes may appear only inside others. The root's
    // own class is never inserted, so it is not expected in the palette. A std::function is used
    // because the lambda has to call itself.
    std::function<void(TComponent*)> Collect = [&](TComponent* AComponent) {
        for (int I = 0; I < AComponent->GetComponentCount(); ++I) {
            Used.insert(AComponent->GetComponent(I)->ClassType());
            Collect(AComponent->GetComponent(I));
        }
    };
    Collect(Root.get());
    const auto& Palette = VLGetExampleComponentClasses();
    // Equality works in both directions: a palette class absent from the example fails, and so
    // does a class in the example that the palette lacks.
    EXPECT_EQ(Used, std::set<TClass>(Palette.begin(), Palette.end()));
}

TEST_F(ModuleFiles, TheExampleRoundTrips) {
    const std::string Text = ReadText(ExampleFile);
    // The temporary root lives until the end of the full expression, so the raw pointer given to
    // WriteModule stays valid while it writes.
    const std::string Saved = WriteModule(ReadModule(Text, "Filters.vmod").get());
    // Key order, spacing and line ends all count. An example edited by hand has to keep the layout
    // that WriteModule produces.
    EXPECT_EQ(Saved, Text);
    EXPECT_EQ(WriteModule(ReadModule(Saved, "Filters.vmod").get()), Saved);
}

TEST_F(ModuleFiles, SavesAndLoadsFiles) {
    QTemporaryDir Dir;
    const std::string Path = QDir(Dir.path()).filePath("Copy.vmod").toStdString();
    SaveModuleFile(LoadModuleFile(ExampleFile).get(), Path);
    EXPECT_EQ(ReadText(Path), ReadText(ExampleFile));
    try {
        LoadModuleFile(Path + ".missing");
        FAIL() << "a missing file loaded";
    } catch (const EModuleFileError& E) {
        // A search with rfind from position 0 can match only at the start, so this is a prefix
        // test. The system's reason follows the prefix and is left uncompared.
        EXPECT_EQ(std::string(E.what()).rfind(Path + ".missing: cannot be read", 0), 0u) << E.what();
    }
}

TEST_F(ModuleFiles, BadFilesAreRejectedWithTheirElementNamedAndLeaveNothing) {
    struct TCase {
        std::string Text;
        std::string Message;
    };
    // In the first case the text breaks off after 10 characters, counting the space at its end, so
    // the reported offset 10 is the end of the input.
    const TCase Cases[] = {
        {"{\"class\": ", "Bad.vmod: offset 10: "},
        {"[]", "Bad.vmod: document: expected an object"},
        {Module(Valid + R"(, {"class": "TFoo", "name": "Foo"})"),
         "Bad.vmod: components[3].class: unknown class 'TFoo'"},
        {Module(R"({"class": "TVLSinkPin", "name": "Pin"})"),
         "Bad.vmod: components[0].class: 'TVLSinkPin' is not a component class"},
        {Module(R"({"name": "Sine"})"), "Bad.vmod: components[0].class: missing"},
        {Module(R"({"class": "TVLScope", "name": "Scope", "colour": 3})"),
         "Bad.vmod: components[0].colour: unknown key"},
        {Module(Valid + R"(, {"class": "TVLScope", "name": "sine"})"),
         "Bad.vmod: components[3].name: duplicate component name 'sine'"},
        {Module(R"({"class": "TVLScope", "name": "1x"})"),
         "Bad.vmod: components[0].name: '1x' is not a valid component name"},
        {Module(R"({"class": "TVLSineGenerator", "name": "S", "properties": {"Volume": 3}})"),
         "Bad.vmod: components[0].properties.Volume: unknown property 'Volume' of TVLSineGenerator"},
        {Module(R"({"class": "TVLSineGenerator", "name": "S", "properties": {"Name": "T"}})"),
         "Bad.vmod: components[0].properties.Name: unknown property 'Name' of TVLSineGenerator"},
        {Module(
             R"({"class": "TVLSineGenerator", "name": "S", "properties": {"Frequency": 1, "frequency": 2}})"),
         "Bad.vmod: components[0].properties.frequency: given twice"},
        {Module(R"({"class": "TVLSineGenerator", "name": "S", "properties": {"Frequency": "high"}})"),
         "Bad.vmod: components[0].properties.Frequency: expected an integer"},
        {Module(R"({"class": "TVLSineGenerator", "name": "S", "properties": {"Frequency": 1.5}})"),
         "Bad.vmod: components[0].properties.Frequency: expected an integer"},
        {Module(R"({"class": "TVLScope", "name": "S", "properties": {"Title": 5}})"),
         "Bad.vmod: components[0].properties.Title: expected a string"},
        {Module(R"({"class": "TVLSineGenerator", "name": "S", "properties": {"Output": {}}})"),
         "Bad.vmod: components[0].properties.Output: cannot be set"},
        {Module(R"({"class": "TVLEqualizer", "name": "E", "properties": {"Control": {"Loud": 1}}})"),
         "Bad.vmod: components[0].properties.Control.Loud: unknown property 'Loud' of TVLEqualizerControl"},
        {Module(
             R"({"class": "TVLEqualizer", "name": "E", "properties": {"Bands": [{}, {"Frequency": []}]}})"),
         "Bad.vmod: components[0].properties.Bands[1].Frequency: expected an integer"},
        {Module(R"({"class": "TVLSplitter", "name": "S", "properties": {"ChannelCount": 2147483647}})"),
         "Bad.vmod: components[0].properties.ChannelCount: pin count 2147483647 is above the limit of 4096"},
        {Module(R"({"class": "TVLMerger", "name": "M", "properties": {"InputCount": 4097}})"),
         "Bad.vmod: components[0].properties.InputCount: pin count 4097 is above the limit of 4096"},
        {Module(Valid, Connection("Nope:Output", "Scope:Input")),
         "Bad.vmod: connections[0].from: unknown component 'Nope'"},
        {Module(Valid, Connection("Sine:Output", "Scope:Output2")),
         "Bad.vmod: connections[0].to: 'Scope' has no pin or dispatcher 'Output2'"},
        {Module(Valid, Connection("Sine:Output", "Scope")),
         "Bad.vmod: connections[0].to: 'Scope' is not of the form component:pin"},
        {Module(Valid, Connection("Sine:Output", "Hub:Dispatcher")),
         "Bad.vmod: connections[0]: cannot connect 'Sine:Output' to 'Hub:Dispatcher'"},
        {Module(Valid, Connection("Scope:Input", "Sine:Output")),
         "Bad.vmod: connections[0]: cannot connect 'Scope:Input' to 'Sine:Output': the first end must feed "
         "the "
         "second"},
        {Module(Valid + R"(, {"class": "TVLSineGenerator", "name": "Other"})",
                Connection("Sine:Output", "Scope:Input") + "," + Connection("Other:Output", "Scope:Input")),
         "Bad.vmod: connections[1]: 'Scope:Input' is fed already"},
        {Module(Valid + R"(, {"class": "TVLMixer", "name": "Mix"})",
                Connection("Sine:Output", "Mix:Inputs") + "," + Connection("Sine:Output", "Mix:Inputs")),
         "Bad.vmod: connections[1]: cannot connect 'Sine:Output' to 'Mix:Inputs'"},
    };
    TVLRecordingNotifier Notifier;
    // The counts cover pins that exist outside this test too, so they are compared with a baseline
    // and not with zero.
    const int Pins = VLGetPinCount(), Lists = VLGetPinListCount(), Dispatchers = VLGetDispatcherCount();
    for (const TCase& C : Cases) {
        try {
            ReadModule(C.Text, "Bad.vmod");
            ADD_FAILURE() << "loaded: " << C.Text;
        } catch (const EModuleFileError& E) {
            EXPECT_EQ(std::string(E.what()).substr(0, C.Message.size()), C.Message);
            // A message that ends in a space is only a prefix, because the parser's own wording
            // follows it. The others must match to the last character, so that nothing unexpected
            // is appended.
            if (C.Message.back() != ' ') {
                EXPECT_EQ(E.what(), C.Message);
            }
        }
        // Checked after each case and not once at the end, so that a leak is reported beside the
        // case that caused it.
        EXPECT_EQ(VLGetPinCount(), Pins);
        EXPECT_EQ(VLGetPinListCount(), Lists);
        EXPECT_EQ(VLGetDispatcherCount(), Dispatchers);
    }
    // One notifier listens through all the cases. A single AddPin notice would mean that a
    // listener heard of a pin belonging to a module that never finished loading.
    for (const std::string& Notice : Notifier.GetLog())
        EXPECT_EQ(Notice.rfind("AddPin", 0), std::string::npos) << Notice;
}

TEST_F(ModuleFiles, ConnectionsThatFailLateFreeEverythingMade) {
    // Everything before the last connection is made; the failure must undo all of it.
    TVLRecordingNotifier Notifier;
    const int Dispatchers = VLGetDispatcherCount();
    // The first connection is sound and the second joins a signal output to a dispatcher, which is
    // refused.
    const std::string Text = Module(
        Valid, Connection("Sine:Output", "Scope:Input") + "," + Connection("Sine:Output", "Hub:Dispatcher"));
    EXPECT_THROW(ReadModule(Text, "Late.vmod"), EModuleFileError);
    EXPECT_EQ(VLGetDispatcherCount(), Dispatchers);
    // The same components with only the first connection load, so the failure above came from the
    // second connection and the earlier one did no lasting harm.
    EXPECT_TRUE(ReadModule(Module(Valid, Connection("Sine:Output", "Scope:Input")), "Good.vmod"));
}

// Keeps every object it was told of until told it goes, and reads each kept one on request,
// as a notifier that shows them would.
class TKeepingNotifier : public TVLRecordingNotifier {
public:
    // Each override calls the inherited one first, so the log stays complete while Kept follows
    // the same notices.
    void AddPin(TVLBasicPin* APin) override {
        TVLRecordingNotifier::AddPin(APin);
        Kept.insert(APin);
    }
    void RemovePin(TVLBasicPin* APin, bool DesignFormClosing) override {
        TVLRecordingNotifier::RemovePin(APin, DesignFormClosing);
        Kept.erase(APin);
    }
    // The ends may be pins already kept or dispatchers. There is no override for added
    // dispatchers, so they enter the set only here. Inserting an object twice has no effect.
    void Connected(TVLObject* AObject1, TVLObject* AObject2) override {
        TVLRecordingNotifier::Connected(AObject1, AObject2);
        Kept.insert(AObject1);
        Kept.insert(AObject2);
    }
    // Drops both ends at the first disconnection, even if one of them still has other connections.
    // Erasing an object that is no longer kept does nothing.
    void Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool AFromConnect) override {
        TVLRecordingNotifier::Disconnecting(AObject1, AObject2, AFromConnect);
        Kept.erase(AObject1);
        Kept.erase(AObject2);
    }
    void RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool DesignFormClosing) override {
        TVLRecordingNotifier::RemoveDispatcher(ADispatcher, DesignFormClosing);
        Kept.erase(ADispatcher);
    }
    // Asks every kept object for its name, so a pointer to a freed object is really followed and
    // not merely counted.
    std::vector<std::string> ReadKept() const {
        std::vector<std::string> Names;
        for (const TObject* Object : Kept)
            Names.push_back(NameOf(Object));
        return Names;
    }

    // Plain pointers that own nothing. The set is ordered by address, so the order of the names
    // from ReadKept can differ between runs.
    std::set<TObject*> Kept;
};

// Three connections between existing components come first, among them one output feeding two
// inputs and one dispatcher connection. The fourth names the unknown component Nope and makes the
// load fail.
TEST_F(ModuleFiles, AFailedLoadTellsNotifiersOfNoObjectItFrees) {
    TKeepingNotifier Notifier;
    const std::string Spectrum = R"({"class": "TVLSpectrumView", "name": "View"})";
    const std::string Gate = R"({"class": "TVLGate", "name": "Gate"})";
    const std::string Text = Module(
        Valid + "," + Spectrum + "," + Gate,
        Connection("Sine:Output", "Scope:Input") + "," + Connection("Sine:Output", "View:Input") + "," +
            Connection("Gate:Enabled", "Hub:Dispatcher") + "," + Connection("Nope:Output", "Scope:Input"));
    EXPECT_THROW(ReadModule(Text, "Late.vmod"), EModuleFileError);
    // Reading a freed object here is what a sanitizer build reports.
    EXPECT_EQ(Notifier.ReadKept(), std::vector<std::string>{});
    // Notices of dispatchers coming and going are accepted. Any notice about a pin or a connection
    // fails the test.
    for (const std::string& Notice : Notifier.GetLog())
        EXPECT_TRUE(Notice.starts_with("AddDispatcher(") || Notice.starts_with("RemoveDispatcher("))
            << Notice;
}

TEST_F(ModuleFiles, ComponentsThatCannotBeStoredAreRefused) {
    TModuleRoot Root(New<TDataModule>(nullptr));
    auto* Scope = New<TVLScope>(Root.get());
    Scope->SetName("Scope");
    // Owned by the scope and not by the root, and no property of the scope refers to it. The text
    // would have no place for it, so writing must raise instead of dropping it silently.
    New<TVLMixer>(Scope)->SetName("Stray");
    try {
        WriteModule(Root.get());
        FAIL() << "a stray component was stored";
    } catch (const EModuleFileError& E) {
        // The message starts with the component, not with a file name, since WriteModule is given
        // none.
        EXPECT_STREQ(E.what(), "Scope: owns 'Stray', which none of its properties holds");
    }
}

// Class, property, component and pin names are each written in a different case from their
// declarations, on both ends of the connection.
TEST_F(ModuleFiles, NamesMatchWithoutRegardToCase) {
    TModuleRoot Root = ReadModule(
        Module(R"({"class": "tvlsinegenerator", "name": "Sine", "properties": {"frequency": 7}}, )" + Scope,
               Connection("sine:output", "SCOPE:input")),
        "Case.vmod");
    auto* Sine = Find<TVLSineGenerator>(Root.get(), "Sine");
    EXPECT_EQ(Sine->GetFrequency(), 7);
    EXPECT_TRUE(Sine->Output.IsConnectedToPin(&Find<TVLScope>(Root.get(), "Scope")->Input));
}

TEST_F(ModuleFiles, ASaveThatFailsAtAnyStepLeavesTheOldFileWholeAndRaises) {
    QTemporaryDir Dir;
    const std::string Path = QDir(Dir.path()).filePath("Copy.vmod").toStdString();
    // Much shorter than the example and different from it, so that old, new and half-written
    // contents can be told apart.
    const std::string Old = Module(Sine);
    TModuleRoot Root = LoadModuleFile(ExampleFile);
    // In this test the name hides the New function that creates components elsewhere in the file.
    const std::string New = WriteModule(Root.get());
    // Restores the state before a save: the old contents under Path and no temporary beside it.
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // save begins.
    const auto Reset = [&] {
        std::ofstream(Path, std::ios::binary) << Old;
        std::remove((Path + ".tmp").c_str());
    };
    // A full file system: the new file stops part-way.
    Reset();
    {
        // Half the size of the new text, so the write is bound to stop part-way. The block keeps
        // the limit away from the checks and writes that follow.
        TFileSizeLimit Limit(New.size() / 2);
        EXPECT_THROW(SaveModuleFile(Root.get(), Path), EModuleFileError);
    }
    EXPECT_EQ(ReadText(Path), Old);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path + ".tmp")));
    // Each step made to fail in turn, a temporary of an interrupted save left each time.
    ForEachFileFault(
        [&] {
            Reset();
            // A leftover temporary must neither block the next save nor end up in the finished
            // file.
            std::ofstream(Path + ".tmp", std::ios::binary) << "half";
        },
        [&](const std::string& ATrace) {
            try {
                SaveModuleFile(Root.get(), Path);
                // A save that returns normally must have put the whole new text in place, even if
                // a step failed on the way.
                EXPECT_EQ(ReadText(Path), New) << ATrace;
            } catch (const EModuleFileError& E) {
                EXPECT_THAT(E.what(), testing::HasSubstr("'" + Path + "' was")) << ATrace;
                const std::string Text = ReadText(Path);
                // Raising does not by itself mean that the old file stayed. A step can fail after
                // the new file is in place, and the message then contains "was saved". Whichever
                // it says, the contents must agree with it, and they are never a mixture.
                EXPECT_TRUE(Text ==
                            (std::string(E.what()).find("was saved") != std::string::npos ? New : Old))
                    << ATrace << ": " << E.what();
            }
            // Holds after success and failure alike, and covers the leftover put there beforehand.
            EXPECT_FALSE(QFile::exists(QString::fromStdString(Path + ".tmp"))) << ATrace;
        });
}

TEST_F(ModuleFiles, RepeatedKeysNulsAndWhatIsAboveTheLimitsAreRefusedWithTheirElementNamed) {
    // A splitter with 4096 channels counts 4097 pins, its input included. Fifteen come to 61455,
    // within the limit of 65536, and the sixteenth brings 65552, so the error names
    // components[15].
    const auto Splitters = [](int ACount) {
        std::string Result;
        for (int I = 0; I < ACount; ++I)
            Result += (I ? "," : "") + std::string(R"({"class": "TVLSplitter", "name": "S)") +
                      std::to_string(I) + R"(", "properties": {"ChannelCount": 4096}})";
        return Result;
    };
    // One equalizer with ACount empty bands. The same helper gives the refused 4097 items and the
    // accepted 4096.
    const auto Bands = [](int ACount) {
        std::string Result;
        for (int I = 0; I < ACount; ++I)
            Result += I ? ", {}" : "{}";
        return R"({"class": "TVLEqualizer", "name": "E", "properties": {"Bands": [)" + Result + "]}}";
    };
    // The names S0, S1 and so on are distinct, so the component count is the only thing wrong with
    // the text.
    const auto Scopes = [](int ACount) {
        std::string Result;
        for (int I = 0; I < ACount; ++I)
            Result += (I ? "," : "") + std::string(R"({"class": "TVLScope", "name": "S)") +
                      std::to_string(I) + "\"}";
        return Result;
    };
    // One character above the limit of 255. Cutting off its first character gives the longest name
    // that loads.
    const std::string LongName(256, 'N');
    const struct {
        std::string Text;
        std::string Message;
    } Cases[] = {
        {R"({"class": "TDataModule", "name": "Small", "components": [)" + Sine + R"(], "components": []})",
         "Bad.vmod: components: given twice"},
        {Module(R"({"class": "TVLScope", "name": "A", "n\u0061me": "B"})"),
         "Bad.vmod: components[0].name: given twice"},
        {Module(
             Sine +
             R"(, {"class": "TVLEqualizer", "name": "E", "properties": {"Bands": [{"Frequency": 1, "Frequency": 2}]}})"),
         "Bad.vmod: components[1].properties.Bands[0].Frequency: given twice"},
        {Module(R"({"class": "TVLScope", "name": "S", "co\u0000lour": 3})"),
         "Bad.vmod: components[0].co\\x00lour: unknown key"},
        {Module(R"({"class": "TVLScope", "name": "a\u0000b"})"),
         "Bad.vmod: components[0].name: 'a\\x00b' is not a valid component name"},
        {Module(R"({"class": "TVLScope", "name": ")" + LongName + "\"}"),
         "Bad.vmod: components[0].name: a name of 256 characters, more than the limit of 255"},
        {Module(R"({"class": "TVLScope", "name": "S", ")" + LongName + "\": 1}"),
         "Bad.vmod: components[0]." + LongName.substr(0, 64) + "...: unknown key"},
        {Module(Bands(4097)),
         "Bad.vmod: components[0].properties.Bands: 4097 items, more than the limit of 4096"},
        {Module(Scopes(10001)), "Bad.vmod: components: 10001 components, more than the limit of 10000"},
        // 16 of 4,097 pins each: the 16th passes the limit.
        {Module(Splitters(16)),
         "Bad.vmod: components[15]: the module's pins come to 65552 pins, more than the limit of 65536"},
    };
    for (const auto& C : Cases) {
        try {
            ReadModule(C.Text, "Bad.vmod");
            // Shortened because some of these texts hold thousands of elements.
            ADD_FAILURE() << "loaded: " << C.Text.substr(0, 200);
        } catch (const EModuleFileError& E) {
            EXPECT_EQ(std::string(E.what()), C.Message);
        }
    }
    // At the limits themselves everything loads.
    EXPECT_NO_THROW(
        ReadModule(Module(R"({"class": "TVLScope", "name": ")" + LongName.substr(1) + "\"}," + Bands(4096)),
                   "Good.vmod"));
}

TEST_F(ModuleFiles, OnlyRegularFilesUpToTheSizeLimitAreRead) {
    QTemporaryDir Dir;
    const std::string Fifo = Dir.filePath("pipe.vmod").toStdString();
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A loader
    // that opened it like a plain file would hang instead of failing.
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    const std::string Large = Dir.filePath("large.vmod").toStdString();
    QFile LargeFile(QString::fromStdString(Large));
    // Sets the length to 16 * 1048576 + 1 = 16777217 bytes, one above the limit, without composing
    // any contents.
    ASSERT_TRUE(LargeFile.open(QIODevice::WriteOnly) && LargeFile.resize((qint64{16} << 20) + 1));
    LargeFile.close();
    const struct {
        std::string File;
        std::string Message;
    } Cases[] = {
        {"/dev/zero", "/dev/zero: cannot be read: not a regular file"},
        {Fifo, Fifo + ": cannot be read: not a regular file"},
        {Dir.path().toStdString(), Dir.path().toStdString() + ": cannot be read: not a regular file"},
        {Large, Large + ": cannot be read: 16777217 bytes, more than the limit of 16777216"},
    };
    for (const auto& C : Cases) {
        try {
            LoadModuleFile(C.File);
            ADD_FAILURE() << "loaded: " << C.File;
        } catch (const EModuleFileError& E) {
            EXPECT_EQ(std::string(E.what()), C.Message);
        }
    }
}

namespace {

// A component with a collection whose items count the reads of their pin.
class TCountedBand : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    // The class table below names this getter for the Output property, so every read through the
    // property is counted. Direct use of the field is not.
    TVLSourcePin* GetOutput() {
        ++Reads;
        return &Output;
    }
    TVLSourcePin Output{VLSignalStream};
    // Shared by all items, so it gives the total over the collection and has to be set to zero
    // before a measurement.
    static inline int Reads = 0;
};

class TCountedBands : public TComponent {
public:
    using TComponent::TComponent;
    TVLCollection Bands{ClassOf<TCountedBand>(), this};
};

}  // namespace

// clang-format off
VL_CLASS(TCountedBand, TCollectionItem)
    VL_PROP_OBJECT(Output, GetOutput)
VL_END_CLASS
VL_CLASS(TCountedBands, TComponent)
    VL_PROP_OBJECT(Bands, Bands)
VL_END_CLASS
// clang-format on

TEST_F(ModuleFiles, ACollectionIsLookedAtOnceForAllItsItemsNotAfterEachItem) {
    // Large enough to separate one walk per load from one per item. Walking the bands again after
    // each new one would cost 1 + 2 + ... + 300 = 45150 reads, while the bound below is 8 * 300 =
    // 2400.
    constexpr int Items = 300;
    std::string Bands;
    for (int I = 0; I < Items; ++I)
        Bands += I ? ", {}" : "{}";
    TCountedBand::Reads = 0;
    TModuleRoot Root = ReadModule(
        Module(R"({"class": "TCountedBands", "name": "B", "properties": {"Bands": [)" + Bands + "]}}"),
        "Bands.vmod");
    auto* Component = Find<TCountedBands>(Root.get(), "B");
    ASSERT_EQ(Component->Bands.GetCount(), Items);
    // Uses the field and not the getter, so this check adds nothing to the count.
    EXPECT_EQ(static_cast<TCountedBand*>(Component->Bands.GetItem(Items - 1))->Output.GetFullName(),
              "Bands[299].Output");
    // A few walks of the component in all: reading, counting its pins, opening the module.
    EXPECT_LE(TCountedBand::Reads, 8 * Items);
}
