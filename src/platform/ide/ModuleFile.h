#pragma once

#include <memory>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"

// Module files: a designed module on disk (JSON, extension ".vmod").
//
//   { "class": "TCustomForm", "name": "Filters", "properties": { ... },
//     "components": [ { "class": "TVLSineGenerator", "name": "Sine",
//                       "properties": { "Frequency": 440, "Control": { "Gain": 3 },
//                                       "Bands": [ { "Frequency": 200 } ] } } ],
//     "connections": [ { "from": "Sine:Output", "to": "Scope:Input" },
//                      { "from": "Gate:Enabled", "to": "Hub:Dispatcher" } ] }
//
// - "components" lists the root's components in order. Properties are the published integer
//   and string properties with setters, nested objects as objects, collections as arrays of
//   their items' properties, and components a component made itself (held in its properties)
//   as objects. Pins, pin lists and dispatchers are no properties here: list counts come from
//   their count properties, and links from "connections".
// - A connection goes from the feeding end (source pin, or state pin to a dispatcher) to the
//   other; an end is "<component path>:<object path>", the component path dotted from the root
//   ("Synth.Modulator"), the object path a pin's full name ("Bands[1].Output", "Outputs.Pin0")
//   or a dispatcher property ("Dispatcher"). Connections through converters are stored as
//   their two far ends and made again through a converter. Connections to other modules are
//   not stored.
// - Reading is strict: an unknown key, class, property, component or pin, a value of the wrong
//   type, a duplicate or malformed component name, and a connection that cannot be made
//   (incompatible, or a second feed of a sink or state pin) are errors. The module is built
//   detached and opened (VLOpenModule) only when all of it was read; on any error everything
//   made is freed and EModuleFileError says "<file>: <element>: <problem>", for example
//   "Filters.vmod: components[2].class: unknown class 'TFoo'". Dispatchers made on the way
//   announce themselves and leave again, as dispatchers do.
// - Limits, each refused as such an error: a key given twice in one object; a regular file of at
//   most 16 MiB; component names of at most 255 characters; at most 10,000 components, 4,096
//   items in a collection and 65,536 pins in the module (4,096 in a pin list).
// Main thread.

class EModuleFileError : public Exception {
public:
    using Exception::Exception;
};

using TModuleRoot = std::unique_ptr<TComponent, TFreeDeleter>;

// AFileName only names the module in messages.
TModuleRoot ReadModule(const std::string& AText, const std::string& AFileName);
TModuleRoot LoadModuleFile(const std::string& AFileName);

// The module as text: EModuleFileError for what cannot be stored (a component a component owns
// outside its properties, a property referring to another component).
std::string WriteModule(TComponent* ARoot);
// Replaces the file whole through "<file>.tmp" (WriteFileAtomic), or raises EModuleFileError
// with its message.
void SaveModuleFile(TComponent* ARoot, const std::string& AFileName);
