/*
 * Checks how execution, updating, automatic checking and disabling of an action work together;
 * both handlers write to one log, which shows their order.
 */
#include "platform/vcl/ActnList.h"

#include <gtest/gtest.h>

#include <string>

TEST(Actions, AutoCheckFlipsBeforeExecuteAndADisabledActionDoesNotRun) {
    TAction Action(nullptr);
    std::string Log;
    Action.OnExecute = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Action);
        Log += Action.GetChecked() ? "checked;" : "unchecked;";
    };
    Action.OnUpdate = [&](TObject*) { Log += "update;"; };
    EXPECT_TRUE(Action.Execute());
    Action.SetAutoCheck(true);
    EXPECT_TRUE(Action.Execute());
    Action.SetEnabled(false);
    EXPECT_FALSE(Action.Execute());
    EXPECT_TRUE(Action.Update());
    // The first run precedes AutoCheck; the second flips the state before its handler reads it.
    // The disabled run adds nothing, yet Update still calls its handler.
    EXPECT_EQ(Log, "unchecked;checked;update;");
    EXPECT_TRUE(Action.GetChecked());
}
