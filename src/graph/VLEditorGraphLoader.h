#pragma once

#include <string>

#include "platform/rtl/TextFiles.h"
#include "snapshots/VLEditorStorage.h"

class TVLEGraph;

// Reads and writes the layout side file of a graph: the placement of its top-level boxes as
// lines of tags in <ModuleName>.vld, written through <ModuleName>.tmpvld with the previous
// layout kept as <ModuleName>.~vld. Holds the graph, not owned, for one call. Main thread only.
class TVLEGraphLoader {
public:
    explicit TVLEGraphLoader(TVLEGraph* AContainer) : FContainer(AContainer) {}

    // Loads the layout file into the graph, or arranges the boxes when there is none. Whatever
    // was read before a failure is applied, then the failure (EInOutError) is passed on. When
    // nothing can be read (no file in the layout's place, one that cannot be opened, or one that
    // is not a layout: neither the version line nor a COMPONENTS tag), the boxes are arranged and
    // EInOutError names the file and the reason; boxes whose placement cannot be loaded are
    // passed to the graph's FOnError and then told together.
    void ReadData();
    // Writes the present placement; nothing when the graph has no boxes. The layout file is
    // replaced whole, through the temporary file, and the one it replaces becomes the backup
    // (WriteFileAtomic); EInOutError names the file and the reason when the new layout is not
    // in place (the old layout and its backup then stay as they were) or its backup not kept.
    void WriteData();
    // After the module was saved: writes the layout when the graph is modified, then clears the
    // flag. A failed write keeps the flag, so that the next save writes again, and is passed on.
    void WriteModifiedData();
    // Adds the value lines up to the item's closing line (consumed) to AItem.
    static void ReadComponent(TTextFile& F, const IPtr<IVLEStorageItem>& AItem);

private:
    TVLEGraph* FContainer;
};

// The tag of one line: "<NAME VALUE/>", "<NAME VALUE>" or "</NAME>"; both empty without a tag.
std::string TagName(const std::string& L);
std::string TagValue(const std::string& L);
bool IsClosingTag(const std::string& L);
// Reads lines up to and including the first whose tag name is ATag, or to the end; false when
// there was no such line.
bool SkipToTag(TTextFile& F, const std::string& ATag);
