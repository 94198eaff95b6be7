// The graphic dialog programs that the rig drives for real, and how a person
// answers each of them with the keyboard.
#pragma once

#include "session.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tovrikrig {

enum class Answer { Ok, Yes, No, Cancel };

struct GraphicTool {
    std::string name;                  // as in the test names
    std::string query;                 // the library's name for the backend
    std::vector<std::string> programs; // linked into the private PATH
    bool kde = false;                  // needs XDG_SESSION_DESKTOP=KDE
    // Keys for a message box answer; aThree for a "yesnocancel" box.
    std::vector<std::string> (*keys)(Answer aAnswer, bool aThree);
    // What the program adds to the window title it is given.
    std::string titleSuffix = {};
    // The input box can hide a password's typing.
    bool hidesTyping = true;
    // Keys that accept and that cancel an input box, the focus in its entry.
    std::vector<std::string> accept = {"Return"};
    std::vector<std::string> cancel = {"Escape"};
    // keys() reach any button from the first one, which then is the
    // default; otherwise they press the default, set to the answer.
    bool navigates = false;
    // Escape cancels a message box.
    bool escapes = true;
};

// Message box tools: zenity, kdialog, yad, gxmessage, xmessage, python3 tkinter.
std::vector<GraphicTool> const& messageBoxTools();
// Input box tools: zenity, kdialog, yad, gxmessage, python3 tkinter.
std::vector<GraphicTool> const& inputBoxTools();

// The default button that a "yesno"/"yesnocancel" box gets for an answer, so
// that the answer's button has the focus.
int defaultButtonFor(Answer aAnswer, bool aThree);
// What Return alone answers in aTool's box of aType whose default button is
// aDefault (0, 1 or 2): the default, but where the tool cannot focus it.
int returnAnswer(GraphicTool const& aTool, char const* aType, int aDefault);

// An X server alone: no window manager, no anchor window.
Desktop::Options bareDesktop();

std::string nameOf(GraphicTool const& aTool);
inline void PrintTo(GraphicTool const& aTool, std::ostream* aOut) {
    *aOut << aTool.name;
}

// A test of one real graphic tool: a session of its own whose private PATH
// holds the tool's programs, so that the library chooses it.  Skipped, with
// the reason, when a program is not installed.
class GraphicToolTest : public ::testing::TestWithParam<GraphicTool> {
  protected:
    void SetUp() override;
    // The desktop the session starts; a complete one unless a test says.
    virtual Desktop::Options desktopOptions() const { return {}; }
    GraphicTool const& tool() const { return GetParam(); }
    Desktop& desktop() { return session->desktop; }

    std::unique_ptr<Session> session;
};

} // namespace tovrikrig
