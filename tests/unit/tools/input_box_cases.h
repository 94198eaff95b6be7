// The input box's per-program tables, written once: each tools/ file
// instantiates them with its own program's rows.
#pragma once

#include "fake_programs.h"

#include <gtest/gtest.h>
#include <string>

namespace ibcases {

using Backend = fakes::InputRoute;
using tovriktest::FakeTools;
using tovriktest::StdoutCapture;

// The leading parenthesis closes the "szAnswer=$(" that a row opens, so the status tested is that
// of the program inside it. The first character printed is the verdict and the rest is the answer:
// "abc" with status 0 prints "1abc".
inline std::string const kStatus =
    R"x();if [ $? = 0 ];then printf "1%s\n" "$szAnswer";else printf "0%s\n" "$szAnswer";fi)x";
// Here status 101 is the one that accepts; 0 is refused like the others.
inline std::string const kExitStatus =
    R"x();case $? in 101) tovrikBool=1;; *) tovrikBool=0;; esac;printf "%s%s\n" "$tovrikBool" "$szAnswer")x";
// The answer comes from a file, cut at 1048576 bytes. The status is tested first, because the
// later assignment from head would replace $?.
inline std::string const kReadAnswer =
    ") 2><scratch>/tovrik.txt;\t\tif [ $? = 0 ];then tovrikBool=1;else tovrikBool=0;fi;\t\t"
    R"x(tovrikRes=$(head -c 1048576 <scratch>/tovrik.txt);printf "%s%s\n" "$tovrikBool" "$tovrikRes")x";
inline std::string const kXterm =
    "2>/dev/null xterm -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e bash -c '";
inline std::string const kNote = " (sometimes nothing, no blink nor star, is shown in text field)";
inline std::string const kSilent = " 2>/dev/null ";

inline char const* const kNull = nullptr;

struct CommandCase {
    char const* label;
    Backend backend;
    char const* title;
    char const* message;
    char const* defaultInput;
    std::string expected;
};

inline void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// The command is read from what the library prints in verbose mode, so the flag and the capture
// must both be on before the box is called.
inline std::string runOnce(CommandCase const& aCase) {
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    tovrik_inputBox(aCase.title, aCase.message, aCase.defaultInput);
    return tovriktest::dialogString(capture.stop());
}

class InputBoxCommand : public ::testing::TestWithParam<CommandCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InputBoxCommand);

TEST_P(InputBoxCommand, IsExact) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    gWarningShown = 1; // the warning has its own test
    EXPECT_EQ(runOnce(GetParam()), GetParam().expected);
}

// The "1" put before the text keeps an empty answer apart from a cancelled one: "" prints "1",
// None prints "0".
inline std::string python3(std::string const& aArguments) {
    return "python3 -S -c \"import tkinter; from tkinter import simpledialog;root=tkinter.Tk();"
           "root.withdraw();res=simpledialog.askstring(" +
           aArguments + ");\nif res is None :\n\tprint(0)\nelse :\n\tprint('1'+res)\n\"";
}

// Neither the -i option nor the macOS window step outside macOS.
inline std::string python2(std::string const& aArguments) {
    // The prints have no parentheses, and the modules carry their Python 2 names, Tkinter and
    // tkSimpleDialog.
    return "export PYTHONIOENCODING=utf-8;python2 -S -c \"import Tkinter,tkSimpleDialog;"
           "root=Tkinter.Tk();root.withdraw();res=tkSimpleDialog.askstring(" +
           aArguments + ");\nif res is None :\n\tprint 0\nelse :\n\tprint '1'+res\n\"";
}

inline std::string caseName(::testing::TestParamInfo<CommandCase> const& aInfo) {
    return aInfo.param.label;
}

} // namespace ibcases
