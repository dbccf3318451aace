/*
 * Text helpers whose results depend only on their arguments: views go in, and new strings,
 * positions or flags come out. Positions are 1-based with 0 for not found, so the code converts to
 * and from the 0-based indexes of string_view. Case folding changes ASCII letters only and leaves
 * other bytes, such as those of UTF-8 sequences, as they are.
 */
#include "platform/rtl/Strings.h"

namespace {

char AsciiUpper(char C) {
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}
char AsciiLower(char C) {
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

}  // namespace

std::string UpperCase(std::string_view S) {
    std::string Result(S);
    for (char& C : Result)
        C = AsciiUpper(C);
    return Result;
}

std::string LowerCase(std::string_view S) {
    std::string Result(S);
    for (char& C : Result)
        C = AsciiLower(C);
    return Result;
}

int CompareText(std::string_view S1, std::string_view S2) {
    const size_t N = S1.size() < S2.size() ? S1.size() : S2.size();
    for (size_t I = 0; I < N; ++I) {
        // Folding to upper case decides where '_' sorts: 0x5F is above 'B' (0x42), so "a_" follows
        // "ab". Comparing unsigned puts non-ASCII bytes after ASCII ones whether or not char is
        // signed.
        const auto C1 = static_cast<unsigned char>(AsciiUpper(S1[I]));
        const auto C2 = static_cast<unsigned char>(AsciiUpper(S2[I]));
        if (C1 != C2) return C1 < C2 ? -1 : 1;
    }
    if (S1.size() == S2.size()) return 0;
    return S1.size() < S2.size() ? -1 : 1;
}

bool SameText(std::string_view S1, std::string_view S2) {
    return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

int Pos(std::string_view ASubStr, std::string_view S) {
    return PosEx(ASubStr, S, 1);
}

int PosEx(std::string_view ASubStr, std::string_view S, int AOffset) {
    // An empty ASubStr counts as not found, although string_view::find would match it at once.
    if (ASubStr.empty() || AOffset < 1 || static_cast<size_t>(AOffset) > S.size()) return 0;
    const size_t Found = S.find(ASubStr, static_cast<size_t>(AOffset - 1));
    return Found == std::string_view::npos ? 0 : static_cast<int>(Found) + 1;
}

std::string Copy(std::string_view S, int AIndex, int ACount) {
    if (AIndex < 1) AIndex = 1;
    if (ACount <= 0 || static_cast<size_t>(AIndex) > S.size()) return {};
    return std::string(S.substr(static_cast<size_t>(AIndex - 1), static_cast<size_t>(ACount)));
}

int LastDelimiter(std::string_view ADelimiters, std::string_view S) {
    const size_t Found = S.find_last_of(ADelimiters);
    return Found == std::string_view::npos ? 0 : static_cast<int>(Found) + 1;
}

std::string Trim(std::string_view S) {
    size_t First = 0;
    size_t Last = S.size();
    while (First < Last && static_cast<unsigned char>(S[First]) <= ' ')
        ++First;
    while (Last > First && static_cast<unsigned char>(S[Last - 1]) <= ' ')
        --Last;
    return std::string(S.substr(First, Last - First));
}

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

std::string ExtractFileName(std::string_view AFileName) {
    // The 1-based position of the last separator is also the 0-based index just after it: "a/b.c"
    // gives 2 and so "b.c", and 0 keeps the whole name.
    return std::string(AFileName.substr(static_cast<size_t>(LastDelimiter("/\\", AFileName))));
}

std::string ChangeFileExt(std::string_view AFileName, std::string_view AExtension) {
    const int Dot = LastDelimiter(".", AFileName);
    const int Separator = LastDelimiter("/\\", AFileName);
    // A dot before the last separator belongs to a directory: "a.b/c" has Dot 2 and Separator 4,
    // so the whole name is kept.
    const size_t Stem = Dot > Separator ? static_cast<size_t>(Dot - 1) : AFileName.size();
    return std::string(AFileName.substr(0, Stem)) + std::string(AExtension);
}
