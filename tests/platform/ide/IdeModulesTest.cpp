// The stand-in IDE's module life: open, modify, save, save as, close, in the IDE's order.

#include <QImage>
#include "IdeTestSupport.h"
#include "platform/framework/VLPins.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeForms.h"
#include "platform/ide/ModuleFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ResourceModules.h"

using testing::ElementsAre;

namespace {

// Registered on both editors of a module, as a package's module notifier is.
struct TEditorNotifiers {
    IPtr<TLoggingNotifier> Form, Source;
    int32_t FormIndex, SourceIndex;
    // Registers on both editors and never unregisters. When this object goes, only its own
    // references go with it, and the notifiers live on for as long as the editors hold them. ALog
    // must outlive them.
    TEditorNotifiers(ide::TIDEModule* AModule, std::vector<std::string>& ALog)
        : Form(TLoggingNotifier::Create(ALog, "Form")), Source(TLoggingNotifier::Create(ALog, "Source")) {
        // The index is kept because a notifier that wants to leave its editor has to name it.
        FormIndex = AModule->GetFormEditor()->AddNotifier(Form);
        SourceIndex = AModule->GetSourceEditor()->AddNotifier(Source);
    }
};

}  // namespace

TEST_F(IdeTest, OpenMakesTheModuleFindableBeforeTheIDENotifiersHearOfIt) {
    const std::string Path = PutModule("Unit1");
    TLoggingDesignNotification Design(Log);
    auto Notifier = TLoggingNotifier::Create(Log, "IDE");
    Host->AddNotifier(Notifier);
    ide::TIDEModule* SeenAtNotice = nullptr;
    Notifier->Fail = false;
    // Looks the module up from inside the notice, the moment at which a package would. A local
    // class cannot capture the test's variables, so the result goes out through a pointer.
    struct TProbe : TInterfacedObject, IOTAIDENotifier {
        ide::TIDEModule** Seen;
        explicit TProbe(ide::TIDEModule** ASeen) : Seen(ASeen) {}
        void FileNotification(int32_t, const std::string& AName, bool&) override {
            *Seen = ide::Host::Current()->FindModule(AName);
        }
        void BeforeCompile(bool&) override {}
        void AfterCompile(bool) override {}
    };
    Host->AddNotifier(IPtr<IOTAIDENotifier>(new TProbe(&SeenAtNotice)));

    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path);

    // The designer is announced before the file notice, and the notice carries the source name,
    // Unit1.cpp, though the file opened was Unit1.vmod.
    EXPECT_THAT(Log, ElementsAre("DesignerOpened", "IDE.FileNotification(1,Unit1.cpp)"));
    // Would be null if the module were entered in the host's list only after the notice.
    EXPECT_EQ(SeenAtNotice, Module.get());
    EXPECT_EQ(Host->GetCurrentModule(), Module.get());
    EXPECT_EQ(Module->GetFileName(), Folder.PathOf("Unit1.cpp"));
    // The module's own name is the .cpp file; the .vmod path belongs to the file editor at index
    // 1.
    EXPECT_EQ(Module->GetModuleFileEditor(1)->GetFileName(), Path);
    EXPECT_FALSE(Module->GetCurrentEditor()->GetModified());
    EXPECT_TRUE(VLIsModuleOpen(Module->GetRoot()));
    // The designer is reached through the root form's hook, as a package finds it.
    auto* Form = dynamic_cast<vcl::TCustomForm*>(Module->GetRoot());
    ASSERT_NE(Form, nullptr);
    // The cast selects the designer's IDesigner base, so that two pointers to the same interface
    // are compared.
    EXPECT_EQ(Form->GetDesigner()->QueryDesigner().get(), static_cast<IDesigner*>(Module->GetDesigner()));
    // Every service hands out the same module.
    auto Services = BorlandIDEServices<IOTAModuleServices>();
    EXPECT_TRUE(Services->FindModule(Module->GetFileName()) == Services->GetModule(0));
    // Names are compared as the file system does.
    EXPECT_EQ(Services->FindModule(UpperCase(Module->GetFileName())), nullptr);
    EXPECT_TRUE(Services->CurrentModule() == Services->GetModule(0));
}

TEST_F(IdeTest, ModuleFilesThatCannotBeReadLeaveNoModule) {
    TTempFolder::Put(Folder.PathOf("Bad.vmod"), "{ not json");
    // One file does not exist, the other exists but does not parse; callers get the same exception
    // type for both.
    for (const std::string& File : {Folder.PathOf("Missing.vmod"), Folder.PathOf("Bad.vmod")}) {
        EXPECT_THROW(Host->OpenModule(File), EModuleFileError) << File;
    }
    EXPECT_TRUE(Host->GetModules().empty());
}

TEST_F(IdeTest, DesignerChangesNotifyAtOnceAndMarkTheEditorsModified) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(PutModule("Unit1"));
    TEditorNotifiers Notifiers(Module.get(), Log);
    // Made after the module is open, so the expected log does not begin with "DesignerOpened".
    TLoggingDesignNotification Design(Log);
    ide::TIDEDesigner* Designer = Module->GetDesigner();
    TComponent* Sine = Module->GetRoot()->FindComponent("Sine");

    Designer->SelectComponent(Sine);
    TComponent* Added = Designer->InsertComponent(ClassOf<TVLScope>(), "Scope2");
    // Inserting does not select by itself. Scope2 is selected here so that deleting it has a
    // selection to clear.
    Designer->SelectComponent(Added);
    Designer->DeleteComponent(Added);
    Designer->RenameComponent(Sine, "Sine2");

    // Each change ends with the same three entries: the form editor, the source editor, then
    // ItemsModified. Selecting adds none of them. Deleting the selected Scope2 empties the
    // selection before ItemDeleted, so listeners do not still hold it as selected, and a rename is
    // told to the form editor before the change is marked.
    EXPECT_THAT(Log, ElementsAre("SelectionChanged(Sine)", "ItemInserted(Scope2)", "Form.Modified",
                                 "Source.Modified", "ItemsModified", "SelectionChanged(Scope2)",
                                 "SelectionChanged()", "ItemDeleted(Scope2)", "Form.Modified",
                                 "Source.Modified", "ItemsModified", "Form.ComponentRenamed(Sine,Sine2)",
                                 "Form.Modified", "Source.Modified", "ItemsModified"));
    EXPECT_TRUE(Module->GetFormEditor()->GetModified());
    EXPECT_EQ(Module->GetRoot()->FindComponent("Scope2"), nullptr);
    // The root is the module's form itself and cannot be deleted through the designer.
    EXPECT_THROW(Designer->DeleteComponent(Module->GetRoot()), Exception);
}

TEST_F(IdeTest, SaveTellsEachEditorFormFirstAndWritesTheModuleFile) {
    const std::string Path = PutModule("Unit1");
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path);
    TEditorNotifiers Notifiers(Module.get(), Log);
    Module->GetDesigner()->InsertComponent(ClassOf<TVLScope>(), "Scope2");
    // Drops the entries made by the insertion, which leaves only what the save sends.
    Log.clear();

    Host->SaveModule(Module.get());

    // One editor's pair is complete before the next editor's begins; the two are not interleaved.
    EXPECT_THAT(Log,
                ElementsAre("Form.BeforeSave", "Form.AfterSave", "Source.BeforeSave", "Source.AfterSave"));
    EXPECT_FALSE(Module->GetModified());
    EXPECT_EQ(TTempFolder::Bytes(Path), WriteModule(Module->GetRoot()));
    // The comparison above would also hold if the writer left the new component out, so its name
    // is looked for separately.
    EXPECT_NE(TTempFolder::Bytes(Path).find("Scope2"), std::string::npos);
}

TEST_F(IdeTest, SaveAsRenamesBeforeTheNoticesAndAFailedWriteKeepsTheOldNames) {
    const std::string Path = PutModule("Unit1");
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path);
    std::vector<std::string> SourceNames;
    // Sits on the form editor but reads the source editor's name. The form editor is told first,
    // so a source editor renamed only at its own turn would still answer "Unit1.cpp" here.
    struct TNameProbe : TInterfacedObject, IOTANotifier {
        std::vector<std::string>* Names;
        IOTAEditor* Editor;
        void AfterSave() override { Names->push_back(ExtractFileName(Editor->GetFileName())); }
    };
    auto* Probe = new TNameProbe;
    Probe->Names = &SourceNames;
    Probe->Editor = Module->GetSourceEditor();
    // The fields are filled in before this line, since from here on the notifier may be called.
    Module->GetFormEditor()->AddNotifier(IPtr<IOTANotifier>(Probe));

    const std::string NewPath = Folder.PathOf("Renamed.vmod");
    Host->SaveModuleAs(Module.get(), NewPath);
    EXPECT_THAT(SourceNames, ElementsAre("Renamed.cpp"));
    EXPECT_EQ(Module->GetFileName(), Folder.PathOf("Renamed.cpp"));
    EXPECT_EQ(TTempFolder::Bytes(NewPath), WriteModule(Module->GetRoot()));
    // The module is no longer found under its old name.
    EXPECT_EQ(Host->FindModule(Folder.PathOf("Unit1.cpp")), nullptr);

    // A folder that cannot be written: the module keeps its names, no notice claims a save.
    EXPECT_THROW(Host->SaveModuleAs(Module.get(), Folder.PathOf("missing/Other.vmod")), EModuleFileError);
    // Still one entry: the failed save sent no AfterSave to the form editor.
    EXPECT_THAT(SourceNames, ElementsAre("Renamed.cpp"));
    EXPECT_EQ(Module->GetModuleFileEditor(1)->GetFileName(), NewPath);
}

TEST_F(IdeTest, CloseTellsTheFormEditorFirstAndANotifierMayLeaveAndDieInsideDestroyed) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(PutModule("Unit1"));
    TComponent* Root = Module->GetRoot();
    {
        // The struct lives only in this block. After it the editors' references are what keeps the
        // notifiers alive, so a notifier that removes itself during Destroyed dies inside that
        // very call.
        TEditorNotifiers Notifiers(Module.get(), Log);
        Notifiers.Form->RemoveFrom = Module->GetFormEditor();
        Notifiers.Form->RemoveIndex = Notifiers.FormIndex;
        Notifiers.Source->RemoveFrom = Module->GetSourceEditor();
        Notifiers.Source->RemoveIndex = Notifiers.SourceIndex;
    }
    TLoggingDesignNotification Design(Log);

    Host->CloseModule(Module.get());

    // Each "Died" comes straight after its own "Destroyed", before the next editor is told, so the
    // editor has to cope with its notifier list shrinking while it is calling it. The designer's
    // closing is announced last.
    EXPECT_THAT(
        Log, ElementsAre("Form.Destroyed", "Form.Died", "Source.Destroyed", "Source.Died", "DesignerClosed"));
    EXPECT_FALSE(VLIsModuleOpen(Root));
    EXPECT_TRUE(Host->GetModules().empty());
    EXPECT_EQ(Host->GetCurrentModule(), nullptr);
    // The designer outlives the module for those still holding it, without a root.
    EXPECT_EQ(Module->GetDesigner()->GetRoot(), nullptr);
    // Module still holds a reference here, which is why the designer can be asked after the host
    // has let the module go.
    EXPECT_EQ(Module->GetDesigner()->QueryDesigner(), nullptr);
}

TEST_F(IdeTest, ANotifierThatRaisesIsLoggedAndTheOthersStillHear) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(PutModule("Unit1"));
    auto First = TLoggingNotifier::Create(Log, "First");
    First->Fail = true;
    Host->AddNotifier(First);
    Host->AddNotifier(TLoggingNotifier::Create(Log, "Second"));

    Host->InstallPackage({"/pkgs/Extra.bpl", {"TVLScope"}, {}});
    // Package paths match without regard to case, unlike module names: EXTRA.bpl removes
    // Extra.bpl, and the notice gives the name as installed.
    Host->UninstallPackage("/pkgs/EXTRA.bpl");

    // First writes its entry and then raises, so it appears in the log as well; what matters is
    // that Second follows each time.
    EXPECT_THAT(Log,
                ElementsAre("First.FileNotification(7,Extra.bpl)", "Second.FileNotification(7,Extra.bpl)",
                            "First.FileNotification(8,Extra.bpl)", "Second.FileNotification(8,Extra.bpl)"));
    // One entry for each notice in which First raised, the install and the uninstall.
    EXPECT_EQ(Host->GetLog().size(), 2u);
    EXPECT_TRUE(Host->GetPackages().empty());
}

TEST_F(IdeTest, APackageBringsItsResourceModuleAfterTheOnesLoadedBefore) {
    QImage Image(16, 16, QImage::Format_ARGB32);
    Image.fill(Qt::red);
    const std::string Png = Folder.PathOf("scope.png");
    ASSERT_TRUE(Image.save(QString::fromStdString(Png)));
    // Added before the package, so it must come first in the enumeration.
    const HINSTANCE Own = AddResourceModule("Own");
    Host->InstallPackage({"/pkgs/Extra.bpl", {"TVLScope"}, {{"TVLSCOPE16", Png}}});
    const HINSTANCE Package = Host->GetPackages().front().Instance;

    std::vector<HINSTANCE> Order;
    EnumResourceModules([&](HINSTANCE H) {
        // Returning true asks for the next module; false would end the enumeration early.
        Order.push_back(H);
        return true;
    });
    EXPECT_THAT(Order, ElementsAre(Own, Package));
    // Resource names are found in any case: stored as TVLSCOPE16, asked for as tvlscope16.
    EXPECT_TRUE(FindBitmapResource(Package, "tvlscope16"));
    TBitmap Bitmap;
    LoadBitmapResource(Package, "TVLSCOPE16", Bitmap);
    EXPECT_EQ(Bitmap.GetCanvas()->GetPixel(3, 3), clRed);
    // The lookup stays within the module given, even though another loaded one has the bitmap.
    EXPECT_THROW(LoadBitmapResource(Own, "TVLSCOPE16", Bitmap), EResNotFound);
    // A bitmap that cannot be read installs nothing.
    EXPECT_THROW(Host->InstallPackage({"/pkgs/Bad.bpl", {}, {{"X16", Folder.PathOf("none.png")}}}),
                 EResNotFound);
    EXPECT_EQ(Host->GetPackages().size(), 1u);

    Host->UninstallPackage("/pkgs/Extra.bpl");
    // The handle is only used to ask; the bitmap went with the package.
    EXPECT_FALSE(FindBitmapResource(Package, "TVLSCOPE16"));
    // The test added this module itself. Left in place, it would turn up in later enumerations,
    // such as the exact order expected above.
    RemoveResourceModule(Own);
}

TEST_F(IdeTest, ANewModuleIsModifiedWhenTheNotifiersHearOfIt) {
    bool ModifiedAtNotice = false;
    struct TProbe : TInterfacedObject, IOTAIDENotifier {
        bool* Seen;
        explicit TProbe(bool* ASeen) : Seen(ASeen) {}
        void FileNotification(int32_t, const std::string& AName, bool&) override {
            // Seen from inside the notice: a module not yet findable or not yet marked gives
            // false, and so does a notice that never comes, as the flag starts out false.
            auto M = BorlandIDEServices<IOTAModuleServices>()->FindModule(AName);
            *Seen = M && M->GetCurrentEditor()->GetModified();
        }
        void BeforeCompile(bool&) override {}
        void AfterCompile(bool) override {}
    };
    Host->AddNotifier(IPtr<IOTAIDENotifier>(new TProbe(&ModifiedAtNotice)));
    Host->NewModule(Folder.PathOf("Unit2.vmod"));
    EXPECT_TRUE(ModifiedAtNotice);
}

TEST_F(IdeTest, TheFormEditorPlaysAFormThatIsNotLoadedYet) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(PutModule("Unit1"));
    ide::TIDEFormEditor* Editor = Module->GetFormEditor();

    // Raises on the first request only; the second one succeeds without the script being set
    // again.
    Editor->RootScript = ide::TRootScript::ThrowOnce;
    EXPECT_THROW(Editor->GetRootComponent(), Exception);
    EXPECT_EQ(Editor->GetRootComponent()->GetComponentHandle(), Module->GetRoot());

    Editor->RootScript = ide::TRootScript::NoRoot;
    EXPECT_EQ(Editor->GetRootComponent(), nullptr);

    // Here a root component is returned but has no handle until the editor is shown, so callers
    // must check both.
    Editor->RootScript = ide::TRootScript::NoHandleUntilShown;
    EXPECT_EQ(Editor->GetRootComponent()->GetComponentHandle(), nullptr);
    Editor->Show();
    EXPECT_EQ(Editor->GetRootComponent()->GetComponentHandle(), Module->GetRoot());
    // Only the explicit Show counts: asking for the root component never shows the editor.
    EXPECT_EQ(Editor->GetShowCount(), 1);
}

TEST_F(IdeTest, ARemovedServiceAnswersNone) {
    EXPECT_TRUE(BorlandIDEServices<IOTAPackageServices>());
    Host->RemoveService<IOTAPackageServices>();
    EXPECT_FALSE(BorlandIDEServices<IOTAPackageServices>());
    // Removing one service leaves the others in place.
    EXPECT_TRUE(BorlandIDEServices<IOTAModuleServices>());
}
