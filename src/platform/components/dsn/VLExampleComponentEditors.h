#pragma once

// The component editors of the example palette, as its design package registers them with the
// IDE. Their verbs:
// - TVLScope: "Show Trace Editor..." opens the scope's Trace editor in a window of its own
//   (VLHostedEditorWindow.h); "Delete" deletes the scope from the designed form.
// - TVLSplitter: "Add Channel"; "Remove Channel", which does nothing at one channel.
// - TVLMerger: "Add Input".
// The default edit runs the first verb. Each change tells the designer (its modified notice).
// Main thread only.

void VLRegisterExampleComponentEditors();
// Also closes the editor windows the verbs opened.
void VLUnregisterExampleComponentEditors();
