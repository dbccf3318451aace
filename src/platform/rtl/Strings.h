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

// 1-based routines of the class library. A position of 0 means "not found".
int Pos(std::string_view ASubStr, std::string_view S);
int PosEx(std::string_view ASubStr, std::string_view S, int AOffset);
// ACount characters from AIndex (1-based); out-of-range parts are clipped.
std::string Copy(std::string_view S, int AIndex, int ACount);
// Position of the last character of S that is one of ADelimiters; 0 when none.
int LastDelimiter(std::string_view ADelimiters, std::string_view S);
// Removes leading and trailing characters up to ' ' (control characters included).
std::string Trim(std::string_view S);
bool IsDigit(char C);

// The text after the last '/' or '\'.
std::string ExtractFileName(std::string_view AFileName);
// Replaces the extension of the last path component (AExtension includes its dot; "" strips it).
std::string ChangeFileExt(std::string_view AFileName, std::string_view AExtension);
