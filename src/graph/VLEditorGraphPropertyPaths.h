#pragma once

#include <string>

#include "platform/rtl/Classes.h"

// Property paths of the graph unit: the text that leads from a component to an object held in
// its published properties. Segments are separated by "."; a collection item is Name[index]
// (items count from 0). Both routines walk the published object properties in type-information
// order and step into TCollection and TRQPersistentCollection values. Main thread; reentrant.

// The path under which AObject is reached from AInstance through direct properties and
// collection items (never through a plain nested object); the first match in property order,
// then by lowest item index, wins. False and an empty path when not found, for a nil argument,
// and beyond 32 levels; objects are visited once, so cyclic graphs end. Never raises: a failing
// read ends the search of that level with what it found.
bool VLEGetPropertyName(TPersistent* AInstance, TPersistent* AObject, std::string& APath);

// While one lives, VLEGetPropertyName on this thread answers from one walk per instance instead
// of a search per call, the same answers as long as the objects walked do not change meanwhile:
// for a burst of look-ups, such as naming every group of a box. Bursts nest.
class TVLEPropertyNameBurst {
public:
    TVLEPropertyNameBurst();
    ~TVLEPropertyNameBurst();
    TVLEPropertyNameBurst(const TVLEPropertyNameBurst&) = delete;
    TVLEPropertyNameBurst& operator=(const TVLEPropertyNameBurst&) = delete;

private:
    bool FOwnsPaths = false;
};

// The object reached from AInstance along APath. Besides the forms above it accepts plain
// nested properties ("Sub.Obj"), and on a collection the last segments "[i]", "Anything[i]" and
// "_i" ("_x" is item 0). Spaces around a bracketed index are ignored, a missing "]" runs to the
// end; index text is strict decimal. Names are matched without regard to case.
// A nil value on the way gives nullptr, as does a nil AInstance. A last segment that names no
// object property, an index out of range or on a non-collection, and an empty path give
// AInstance itself. Before a ".", the same faults raise EPropertyError or EListError.
TObject* VLEGetObjectProp(TObject* AInstance, const std::string& APath);
