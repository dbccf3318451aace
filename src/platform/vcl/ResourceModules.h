#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/Exceptions.h"

class TBitmap;

class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& AName) : Exception("Resource " + AName + " not found") {}
};

// Resource modules: the loaded modules (the package's own first, then each installed package
// in load order), each holding bitmap resources by name. Main thread only.

using HINSTANCE = intptr_t;

// Appends a module; its handle is never reused.
HINSTANCE AddResourceModule(const std::string& AModuleName);
void RemoveResourceModule(HINSTANCE AInstance);
// A bitmap resource of a module, read from an image file or a Qt resource (":/..."). Raises
// EResNotFound when the image cannot be read.
void AddBitmapResource(HINSTANCE AInstance, const std::string& AResourceName, const std::string& AImagePath);
bool FindBitmapResource(HINSTANCE AInstance, const std::string& AResourceName);
// Loads the resource into ABitmap (32-bit, its own size); EResNotFound when the module has none.
void LoadBitmapResource(HINSTANCE AInstance, const std::string& AResourceName, TBitmap& ABitmap);
// Calls AProc for each module in order while it answers True.
void EnumResourceModules(const std::function<bool(HINSTANCE)>& AProc);
