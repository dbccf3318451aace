#pragma once

#include <gtest/gtest.h>

#include "platform/framework/VLPinsFaults.h"
#include "support/VLPinsTestSupport.h"

// A module "M" with components A (source Out), C (source Out), B (sink In, multi-sink Multi,
// state State), E (state State), V (sink In of type Video), and dispatchers D1 and D2. The
// recorder is made last, so it logs only what a test does.
class VLPinsFixture : public ::testing::Test {
public:
    ~VLPinsFixture() override { VLClearFaults(); }

    TVLTestModule M{"M"};
    TVLTestComponent* A = NewComponent(M.GetRoot(), "A");
    TVLBasicPin* AOut = AddPin(A, "Out", ptSource);
    TVLTestComponent* C = NewComponent(M.GetRoot(), "C");
    TVLBasicPin* COut = AddPin(C, "Out", ptSource);
    TVLTestComponent* B = NewComponent(M.GetRoot(), "B");
    TVLBasicPin* BIn = AddPin(B, "In", ptSink);
    TVLBasicPin* BMulti = AddPin(B, "Multi", ptMultiSink);
    TVLBasicPin* BState = AddPin(B, "State", ptState);
    TVLTestComponent* E = NewComponent(M.GetRoot(), "E");
    TVLBasicPin* EState = AddPin(E, "State", ptState);
    TVLTestComponent* V = NewComponent(M.GetRoot(), "V");
    TVLBasicPin* VIn = AddPin(V, "In", ptSink, VLTestVideo);
    TVLDispatcherPtr D1 = NewDispatcher("D1");
    TVLDispatcherPtr D2 = NewDispatcher("D2");
    TVLRecordingNotifier Log;
};
