#pragma once

class TVLBasicPin;

// For tests of the framework's callers that must survive wiring the framework never makes
// itself: its rules give a converter's pins no connection of their own, so converters never
// chain or form a ring. Links two pins directly, past every rule, without notices and without
// registering anything; the link goes like any other when either pin is disconnected or freed.
void VLLinkUnchecked(TVLBasicPin* A, TVLBasicPin* B);
