#include "graphic_tools.h"

#include "tovrikon.h"

#include <cstdlib>

namespace tovrikrig {

namespace {

using Keys = std::vector<std::string>;

// zenity's yes/no/cancel box has Yes (OK) focused, its own No at the left
// and Cancel between them; the labels given to it have no mnemonics.  From
// Yes, Tab first reaches the message and then No.
Keys zenityKeys(Answer aAnswer, bool aThree) {
    if (aThree) {
        switch (aAnswer) {
        case Answer::No:
            return {"Tab", "Tab", "Return"};
        case Answer::Cancel:
            return {"Escape"};
        default:
            return {"Return"};
        }
    }
    return aAnswer == Answer::No ? Keys{"alt+n"} : Keys{"Return"};
}

Keys kdialogKeys(Answer aAnswer, bool) {
    switch (aAnswer) {
    case Answer::No:
        return {"alt+n"};
    case Answer::Cancel:
        return {"Escape"};
    default:
        return {"Return"};
    }
}

// yad's buttons have no mnemonics: move the focus with Tab from the first.
Keys yadKeys(Answer aAnswer, bool) {
    switch (aAnswer) {
    case Answer::No:
        return {"Tab", "space"};
    case Answer::Cancel:
        return {"Tab", "Tab", "space"};
    default:
        return {"Return"};
    }
}

// These honour the default button, which the test sets to the answer.
Keys defaultButtonKeys(Answer, bool) {
    return {"Return"};
}

} // namespace

int returnAnswer(GraphicTool const& aTool, char const* aType, int aDefault) {
    // kdialog's Cancel is the button that Escape and the close press, and
    // the focus cannot go there: Yes keeps it.
    if (aTool.name == "kdialog" && std::string(aType) == "yesnocancel" && aDefault == 0) return 1;
    return aDefault;
}

int defaultButtonFor(Answer aAnswer, bool aThree) {
    switch (aAnswer) {
    case Answer::No:
        return aThree ? 2 : 0;
    case Answer::Cancel:
        return 0;
    default:
        return 1;
    }
}

std::vector<GraphicTool> const& messageBoxTools() {
    static std::vector<GraphicTool> const tools = {
        {"zenity",
         "zenity",
         {"zenity", "xprop"},
         false,
         zenityKeys,
         "",
         true,
         {"Return"},
         {"Escape"},
         true},
        // kdialog wins over an installed zenity on a KDE desktop only.  KF5
        // ends its window titles in " — KDialog", KF6 no longer.
        {"kdialog",
         "kdialog",
         {"kdialog", "zenity", "xprop"},
         true,
         kdialogKeys,
         trixie() ? "" : " — KDialog",
         true,
         {"Return"},
         {"Escape"},
         true},
        {"yad", "yad", {"yad", "xprop"}, false, yadKeys, "", true, {"Return"}, {"Escape"}, true},
        // Its entry has no hidden mode: a password is typed visibly.  Return
        // in the entry does nothing: Tab reaches Ok, then Cancel.
        {"gxmessage",
         "gxmessage",
         {"gxmessage", "xprop"},
         false,
         defaultButtonKeys,
         "",
         false,
         {"Tab", "Return"},
         {"Tab", "Tab", "space"}},
        {"python3tkinter", "python3-tkinter", {"python3", "xprop"}, false, defaultButtonKeys},
        // It has no key for Escape.
        {"xmessage",
         "xmessage",
         {"xmessage", "xprop"},
         false,
         defaultButtonKeys,
         "",
         true,
         {"Return"},
         {"Escape"},
         false,
         false},
    };
    return tools;
}

std::vector<GraphicTool> const& inputBoxTools() {
    static std::vector<GraphicTool> const tools = [] {
        std::vector<GraphicTool> all;
        for (GraphicTool const& tool : messageBoxTools())
            if (tool.name != "xmessage") all.push_back(tool);
        return all;
    }();
    return tools;
}

Desktop::Options bareDesktop() {
    Desktop::Options options;
    options.windowManager = false;
    return options;
}

std::string nameOf(GraphicTool const& aTool) {
    return aTool.name;
}

void GraphicToolTest::SetUp() {
    for (std::string const& program : tool().programs)
        if (installed(program).empty())
            GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
    session = std::make_unique<Session>(tool().programs, desktopOptions());
    if (tool().kde) setenv("XDG_SESSION_DESKTOP", "KDE", 1);
    tovrik_setGlobalInt("tovrik_silent", 1);
}

} // namespace tovrikrig
