#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temporary folder, removed with its contents when the object
// goes, so that tests running in parallel never share files. With whole-file helpers.
class TTempFolder {
public:
    TTempFolder() {
        std::string Template = (std::filesystem::temp_directory_path() / "velter-test-XXXXXX").string();
        if (::mkdtemp(Template.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        FPath = Template;
    }
    ~TTempFolder() {
        std::error_code Ignored;
        std::filesystem::remove_all(FPath, Ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string PathOf(const std::string& AName) const { return (FPath / AName).string(); }
    // The names of what the folder holds.
    std::set<std::string> Names() const {
        std::set<std::string> Result;
        for (const auto& Entry : std::filesystem::directory_iterator(FPath))
            Result.insert(Entry.path().filename().string());
        return Result;
    }

    static std::string Bytes(const std::string& AFileName) {
        std::ifstream In(AFileName, std::ios::binary);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    }
    static void Put(const std::string& AFileName, const std::string& ABytes) {
        std::ofstream(AFileName, std::ios::binary) << ABytes;
    }

private:
    std::filesystem::path FPath;
};
