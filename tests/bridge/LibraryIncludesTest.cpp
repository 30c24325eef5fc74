// The real compiler library on a script in a folder of its own with the
// files it includes, as the program hands it a script: the files are read
// from the disk, and the messages are what hsc_getmes gives.
#include <gtest/gtest.h>

#include <fstream>

#include "Cp932Text.h"
#include "DynamicLibrary.h"
#include "ProgramFolder.h"
#include "HspEntryPoints.h"
#include "ScratchFolder.h"

namespace {

class LibraryIncludes : public ::testing::Test {
protected:
    void Write(const std::string& path, const std::string& utf8) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        std::ofstream(folder.Path() / path, std::ios::binary) << Utf8ToCp932(utf8).value();
    }

    // Compiles main.hsp of the folder and gives back its result and the
    // messages it keeps, in UTF-8.
    std::pair<std::int32_t, std::string> Compile() {
        const auto call = [this](HspEntry entry, std::intptr_t p1, std::intptr_t p2) {
            return reinterpret_cast<HspEntryPoint>(library->FindSymbol(HspEntrySymbol(entry)))(p1, p2, 0, 0);
        };
        const std::string source = (folder.Path() / "main.hsp").string(), reference = "Default.hsp", object = "obj";
        call(HspEntry::hsc_ini, 0, reinterpret_cast<std::intptr_t>(source.c_str()));
        call(HspEntry::hsc_refname, 0, reinterpret_cast<std::intptr_t>(reference.c_str()));
        call(HspEntry::hsc_objname, 0, reinterpret_cast<std::intptr_t>(object.c_str()));
        const std::int32_t result = call(HspEntry::hsc_comp, 1, 0);
        char buffer[4096] = {};
        call(HspEntry::hsc_getmes, reinterpret_cast<std::intptr_t>(buffer), sizeof buffer);
        return {result, Cp932ToUtf8(buffer).value_or("(not code page 932)")};
    }

    ScratchFolder folder;
    std::unique_ptr<DynamicLibrary> library = LoadDynamicLibrary(ProgramFolder() + "hspcmp.dll");
};

TEST_F(LibraryIncludes, AMistakeInAFileOfAFolderIsNamedWithItsPath) {
    Write("main.hsp", "#include \"lib\\\\util.as\"\r\nmes 1\r\n");
    Write("lib/util.as", "#include \"inner.as\"\r\n");
    Write("lib/inner.as", "\r\nmez 1\r\n");
    EXPECT_EQ(Compile(), std::make_pair(1, std::string("lib/inner.as(2) : error : 「mez」という命令はありません（「mes」の間違いではありませんか）\r\n")));
}

// A script written for Windows may spell its files in another case.
TEST_F(LibraryIncludes, AFileIsFoundWhateverTheCaseOfItsName) {
    Write("main.hsp", "#include \"Lib\\Util.AS\"\r\nmes twice(2)\r\n");
    Write("lib/util.as", "#module\r\n#defcfunc twice int n\r\n\treturn n * 2 +\r\n#global\r\n");
    EXPECT_EQ(Compile(), std::make_pair(1, std::string("Lib/Util.AS(3) : error : 演算子「+」の後に値がありません\r\n")));
}

// The warnings of a compile that succeeded are not among the messages of
// the compile after it.
TEST_F(LibraryIncludes, AWarningOfACallIsKeptUntilTheNextCompile) {
    Write("main.hsp", "#uselib \"kernel32.dll\"\r\n#cfunc GetTickCount \"GetTickCount\"\r\nt = GetTickCount()\r\n");
    EXPECT_EQ(Compile(), std::make_pair(0, std::string("Default.hsp(3) : warning : 「GetTickCount」は外部のライブラリの関数なので、このランタイムでは使えません\r\n")));
    Write("main.hsp", "mez 1\r\n");
    EXPECT_EQ(Compile(), std::make_pair(1, std::string("Default.hsp(1) : error : 「mez」という命令はありません（「mes」の間違いではありませんか）\r\n")));
}

}  // namespace
