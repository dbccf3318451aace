// Design packages loaded into the stand-in IDE.

#include "IdeTestSupport.h"
#include "platform/rtl/Exceptions.h"

using testing::ElementsAre;

TEST_F(IdeTest, APackageRegistersAfterItsInitialisationsAndAFailedLoadIsUndone) {
    // Builds a package whose three steps log under its name. The name and the flag are captured by
    // value because the steps run after this call has returned and its parameters are gone.
    auto Package = [&](const std::string& AName, bool AFailRegister) {
        return ide::TDesignPackage{AName, [&, AName] { Log.push_back(AName + ".Initialization"); },
                                   [&, AName, AFailRegister] {
                                       Log.push_back(AName + ".Register");
                                       if (AFailRegister) throw Exception("no services");
                                   },
                                   [&, AName] { Log.push_back(AName + ".Finalization"); }};
    };
    Host->LoadPackage(Package("Good.bpl", false));
    // A second load of the same name does nothing: the log below holds only one Initialization and
    // one Register for it.
    Host->LoadPackage(Package("Good.bpl", false));
    Host->LoadPackage(Package("Bad.bpl", true));
    EXPECT_TRUE(Host->IsPackageLoaded("good.bpl"));
    EXPECT_FALSE(Host->IsPackageLoaded("Bad.bpl"));
    ASSERT_EQ(Host->GetLog().size(), 1u);
    EXPECT_EQ(Host->GetLog()[0], "Loading Bad.bpl: no services");
    Host->UnloadPackage("Good.bpl");
    // Bad.bpl is finalized right after its Register raised, while Good.bpl waits for
    // UnloadPackage.
    EXPECT_THAT(Log, ElementsAre("Good.bpl.Initialization", "Good.bpl.Register", "Bad.bpl.Initialization",
                                 "Bad.bpl.Register", "Bad.bpl.Finalization", "Good.bpl.Finalization"));
}
