#pragma once

#include <string>

class QByteArray;

// The element of the first key that an object of the JSON text AText (already parsed as valid)
// holds twice, named as module files name elements ("components", "components[2].properties.Tag");
// empty when no object repeats a key. The JSON parser keeps only the last of such keys.
std::string FindDuplicateJsonKey(const QByteArray& AText);
