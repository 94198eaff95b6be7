// The probes' fixture and their common table, written once: each tools/ file
// tests its own program's probes.
#pragma once

#include "environment/environment.h"
#include "fake_tools.h"
#include "settings/settings.h"
#include "tools/applescript.h"
#include "tools/attach.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/tkinter.h"
#include "tools/xmessage.h"
#include "tools/yad.h"
#include "tools/zenity.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace probecases {

using tovriktest::FakeTools;
using tovriktest::linesStartingWith;
using tovriktest::Pty;
using tovriktest::readFile;
using tovriktest::StdoutCapture;
using tovriktest::writeFile;

using Lines = std::vector<std::string>;

// What a call printed with the verbose lines on.
inline std::string verbose(std::function<void()> const& aCall) {
    return tovriktest::printedVerbosely(aCall);
}

inline Lines searched(std::function<void()> const& aCall) {
    return tovriktest::searchedBy(aCall);
}

// Standard output is pinned as no terminal, and no terminal window can be
// opened unless a test installs one.
class Probes : public ::testing::Test {
  protected:
    void SetUp() override {
        tools.activate();
        tovriktest::pinNoTerminal();
    }
    // A fake that logs each run (its arguments on one line) to
    // $FAKE_DIR/<name>.calls, records its arguments, and then runs aBody.
    void logged(std::string const& aName, std::string const& aBody = "exit 0") {
        tools.add(aName,
                  "echo \"$*\" >> \"$FAKE_DIR/" + aName + ".calls\"\nrecord \"$@\"\n" + aBody);
    }
    std::string calls(std::string const& aName) const {
        return readFile(tools.path(aName + ".calls"));
    }
    // The fake's answer, read from a file the test writes.
    std::string answer(std::string const& aFile) const {
        return "cat \"$FAKE_DIR/" + aFile + "\" 2>/dev/null";
    }
    void script(std::string const& aFile, std::string const& aText) {
        writeFile(tools.path(aFile), aText);
    }
    FakeTools tools;
};

struct PlainCase {
    char const* tool;
    int (*probe)();
};

inline PlainCase const kPlainProbes[] = {
    {"gxmessage", gxmessageUsable},    {"gmessage", gmessageUsable},
    {"notify-send", notifySendUsable}, {"Xdialog", xdialogUsable},
    {"gdialog", gdialogUsable},        {"qarma", qarmaUsable},
    {"matedialog", matedialogUsable},  {"xprop", xpropUsable},
    {"zenity", zenityUsable},          {"yad", yadUsable},
};

class PlainProbe : public Probes, public ::testing::WithParamInterface<PlainCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PlainProbe);

TEST_P(PlainProbe, PresenceIsKeptAndTheGateReadEveryTime) {
    tools.add(GetParam().tool, "exit 0");
    std::vector<int> answers;
    Lines lines = searched([&] {
        answers.push_back(GetParam().probe());
        setenv("DISPLAY", ":0", 1);
        answers.push_back(GetParam().probe());
        unsetenv("DISPLAY");
        answers.push_back(GetParam().probe());
        tovrik_assumeGraphicDisplay = 1;
        answers.push_back(GetParam().probe());
    });
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(lines, Lines{std::string(GetParam().tool) + " 1"});
}

TEST_P(PlainProbe, MissingToolIsNeverUsable) {
    for (auto const& other : kPlainProbes)
        if (other.probe != GetParam().probe) tools.add(other.tool, "exit 0");
    setenv("DISPLAY", ":0", 1);
    std::vector<int> answers;
    Lines lines = searched([&] {
        answers.push_back(GetParam().probe());
        answers.push_back(GetParam().probe());
    });
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    EXPECT_EQ(lines, Lines{std::string(GetParam().tool) + " 0"});
}

// Python fakes: they print "0" (the scripts' failure answer) for a module
// marked missing by a file <name>.no-<module>.
enum class Py { absent, withoutModule, withModule };

inline std::string plainName(::testing::TestParamInfo<PlainCase> const& aInfo) {
    std::string name = aInfo.param.tool;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

} // namespace probecases
