// The file dialogs' per-program tables, written once: each tools/ file
// instantiates them with its own program's rows.
#pragma once

#include "fake_programs.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fdcases {

using Backend = fakes::FileRoute;
using tovriktest::FakeTools;

using fakes::kAttach;
using fakes::Kind;
using fakes::kZenityAttach;
using fakes::show;

inline char const* const kNull = nullptr;

struct CommandCase {
    char const* label;
    Backend backend;
    Kind kind;
    char const* title;
    char const* defaultPath;
    std::vector<char const*> patterns; // the array, or none at all when empty
    int count;                         // filterCount as passed
    char const* description;
    std::string expected;
};

inline void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

inline void call(CommandCase const& aCase) {
    fakes::callDialog(aCase.kind, aCase.title, aCase.defaultPath, aCase.count,
                      aCase.patterns.empty() ? nullptr : aCase.patterns.data(), aCase.description);
}

inline std::string const kAllFiles = " --file-filter='All files | *'";
inline std::string const kSilent = " 2>/dev/null ";
inline std::string const kPython3 = "python3 -S -c \"import tkinter;from tkinter import filedialog;"
                                    "root=tkinter.Tk();root.withdraw();";
inline std::string const kPython2 = "export PYTHONIOENCODING=utf-8;python2 -S -c \"import "
                                    "Tkinter,tkFileDialog;root=Tkinter.Tk();root.withdraw();";
// Python 3 prints every chosen path as its bytes, each followed by a NUL.
inline std::string printPaths3(std::string const& aResult) {
    return ");\nimport os,sys\nfor lPath in (" + aResult + ",) if isinstance(" + aResult +
           ", str) else " + aResult +
           ":\n\tif lPath:\n\t\tsys.stdout.buffer.write(os.fsencode(lPath)+b'\\0')\n\"";
}
inline std::string const kPrint3 = printPaths3("res");
inline std::string const kPrintList3 = printPaths3("lFiles");
inline std::string const kPrintList2 =
    ");\nif not isinstance(lFiles, tuple):\n\tprint lFiles\nelse:\n\tlFilesString=''\n\t"
    "for lFile in lFiles:\n\t\tlFilesString+=str(lFile)+'|'\n\tprint lFilesString[:-1]\n\"";
inline std::string const kXterm =
    "xterm -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e bash -c '";
inline std::string const kBacktitle =
    "--backtitle \"tab: focus | /: populate | spacebar: fill text field | ok: TEXT FIELD ONLY\" ";
inline std::string const kWindowTail = "2>/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt";

class FileDialogCommand : public ::testing::TestWithParam<CommandCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FileDialogCommand);

TEST_P(FileDialogCommand, IsExact) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    EXPECT_EQ(fakes::commandOf([] { call(GetParam()); }), GetParam().expected);
}

inline std::string caseName(::testing::TestParamInfo<CommandCase> const& aInfo) {
    return aInfo.param.label;
}

// The answers' folder.
using tovriktest::writeFile;

// "$D" in a case stands for a folder of the test's own.
inline std::string expand(std::string aText, std::string const& aFolder) {
    for (std::size_t at; (at = aText.find("$D")) != std::string::npos;)
        aText.replace(at, 2, aFolder);
    return aText;
}

// A folder with a.txt, b.txt and c.log, the folder sub, a FIFO, a link to a
// deleted file and an empty file.
inline std::string makeFolder(FakeTools const& aTools) {
    std::string const folder = aTools.path("files");
    mkdir(folder.c_str(), 0700);
    mkdir((folder + "/sub").c_str(), 0700);
    for (char const* name : {"a.txt", "b.txt", "c.log", "my new.txt "})
        writeFile(folder + "/" + name, "content");
    writeFile(folder + "/empty", "");
    mkfifo((folder + "/fifo").c_str(), 0600);
    writeFile(folder + "/gone", "x");
    symlink((folder + "/gone").c_str(), (folder + "/link").c_str());
    unlink((folder + "/gone").c_str());
    return folder;
}

} // namespace fdcases
