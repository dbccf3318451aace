#include "platform/rtl/Strings.h"

namespace {

char AsciiUpper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }
char AsciiLower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

}  // namespace

std::string UpperCase(std::string_view S) {
    std::string Result(S);
    for (char& C : Result) C = AsciiUpper(C);
    return Result;
}

std::string LowerCase(std::string_view S) {
    std::string Result(S);
    for (char& C : Result) C = AsciiLower(C);
    return Result;
}

int CompareText(std::string_view S1, std::string_view S2) {
    const size_t N = S1.size() < S2.size() ? S1.size() : S2.size();
    for (size_t I = 0; I < N; ++I) {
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
