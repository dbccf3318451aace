#include "platform/rtl/TextFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

namespace {

// AError is an errno value; 0 means there is no system error to describe, and the message ends
// after the file name.
[[noreturn]] void Raise(const char* AWhat, const std::string& AFileName, int AError) {
    std::string Message = std::string(AWhat) + " '" + AFileName + "'";
    if (AError != 0) Message += std::string(": ") + std::strerror(AError);
    throw EInOutError(Message);
}

bool IsValidUtf8(const std::string& S) {
    size_t I = 0;
    while (I < S.size()) {
        const auto Lead = static_cast<uint8_t>(S[I]);
        int Trail = 0;
        uint32_t Code = 0;
        if (Lead < 0x80) {
            ++I;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF,
        // so both are refused here.
        if (Lead >= 0xC2 && Lead <= 0xDF) {
            Trail = 1;
            Code = Lead & 0x1F;
        } else if (Lead >= 0xE0 && Lead <= 0xEF) {
            Trail = 2;
            Code = Lead & 0x0F;
        } else if (Lead >= 0xF0 && Lead <= 0xF4) {
            Trail = 3;
            Code = Lead & 0x07;
        } else {
            return false;
        }
        // The sequence must end inside S; this also keeps the S[I + K] reads below in range.
        if (I + Trail >= S.size()) return false;
        for (int K = 1; K <= Trail; ++K) {
            const auto Next = static_cast<uint8_t>(S[I + K]);
            if ((Next & 0xC0) != 0x80) return false;
            // Each trail byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            Code = (Code << 6) | (Next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((Trail == 2 && Code < 0x800) || (Trail == 3 && (Code < 0x10000 || Code > 0x10FFFF)) ||
            (Code >= 0xD800 && Code <= 0xDFFF))
            return false;
        I += Trail + 1;
    }
    return true;
}

// The code points of Windows-1252 bytes 0x80..0x9F; the five unassigned ones map to themselves.
constexpr uint16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Cp1252ToUtf8(const std::string& S) {
    std::string Result;
    Result.reserve(S.size() * 2);
    for (const char C : S) {
        const auto Byte = static_cast<uint8_t>(C);
        // Outside 0x80..0x9F a Windows-1252 byte equals its code point. 0xE9 becomes C3 A9, while
        // 0x80 maps to 0x20AC and takes three bytes. No code here needs four.
        const uint32_t Code = Byte >= 0x80 && Byte <= 0x9F ? Cp1252High[Byte - 0x80] : Byte;
        if (Code < 0x80) {
            Result += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Result += static_cast<char>(0xC0 | (Code >> 6));
            Result += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Result += static_cast<char>(0xE0 | (Code >> 12));
            Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Result += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }
    return Result;
}

void RequireOpen(const std::FILE* AFile, const std::string& AName) {
    if (AFile == nullptr) Raise("File not open", AName, 0);
}

}  // namespace

TTextFile::~TTextFile() {
    if (FFile != nullptr) std::fclose(FFile);
}

void AssignFile(TTextFile& F, const std::string& AFileName) {
    F.FName = AFileName;
}

void Reset(TTextFile& F) {
    if (F.FFile != nullptr) CloseFile(F);
    F.FFile = std::fopen(F.FName.c_str(), "rbe");
    if (F.FFile == nullptr) Raise("Cannot open", F.FName, errno);
}

void ReadLn(TTextFile& F, std::string& ALine) {
    RequireOpen(F.FFile, F.FName);
    if (FileFaults().Fires("read")) Raise("Cannot read", F.FName, EIO);
    ALine.clear();
    int C;
    // A last line without LF ends at EOF and is returned like the others.
    while ((C = std::fgetc(F.FFile)) != EOF && C != '\n')
        ALine += static_cast<char>(C);
    // fgetc returns EOF for errors too, so only ferror tells a failed read from the end of the
    // file.
    if (std::ferror(F.FFile)) Raise("Cannot read", F.FName, errno);
    if (!ALine.empty() && ALine.back() == '\r') ALine.pop_back();
    if (!IsValidUtf8(ALine)) ALine = Cp1252ToUtf8(ALine);
}

bool Eof(TTextFile& F) {
    RequireOpen(F.FFile, F.FName);
    const int C = std::fgetc(F.FFile);
    if (C == EOF) {
        if (std::ferror(F.FFile)) Raise("Cannot read", F.FName, errno);
        return true;
    }
    // Puts the peeked byte back so that the next ReadLn starts with it.
    std::ungetc(C, F.FFile);
    return false;
}

void CloseFile(TTextFile& F) {
    RequireOpen(F.FFile, F.FName);
    std::FILE* File = F.FFile;
    // Cleared before fclose because the stream is gone even when fclose fails; otherwise the
    // destructor would close it again. fclose also writes what is still buffered, so a full disk
    // may show up only here.
    F.FFile = nullptr;
    if (std::fclose(File) != 0) Raise("Cannot close", F.FName, errno);
}
