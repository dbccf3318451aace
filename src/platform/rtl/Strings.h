#pragma once

#include <string>
#include <string_view>

// String routines of the run-time library. Case folding is ASCII-only, as the class library's
// names (component, storage-item and value names) compare.

std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);

// <0, 0 or >0 as S1 sorts before, equal to or after S2, ignoring ASCII case.
int CompareText(std::string_view S1, std::string_view S2);
bool SameText(std::string_view S1, std::string_view S2);
