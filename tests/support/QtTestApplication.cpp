// Gives every test program of the platform layers a Qt application (offscreen in tests).

#include <memory>

#include <gtest/gtest.h>
#include <QApplication>

namespace {

class TQtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int Argc = 1;
        static char Name[] = "velter-test";
        static char* Argv[] = {Name, nullptr};
        FApplication = std::make_unique<QApplication>(Argc, Argv);
    }
    void TearDown() override { FApplication.reset(); }

private:
    std::unique_ptr<QApplication> FApplication;
};

[[maybe_unused]] testing::Environment* const Registered =
    testing::AddGlobalTestEnvironment(new TQtApplicationEnvironment);

}  // namespace
