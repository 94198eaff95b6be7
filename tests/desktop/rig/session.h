// One real-tool test session: a private desktop, and a private PATH that
// holds only the programs the test wants the library to find, so that the
// tool under test is the first usable backend.
#pragma once

#include "desktop.h"
#include "fake_tools.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tovrikrig {

// The real program aName from the system folders ("" when not installed).
std::string installed(std::string const& aName);

class Session {
  public:
    // aTools are linked into the private PATH besides the basic utilities;
    // each must be installed (a missing one fails the test).  With aGraphic
    // the process gets the desktop's DISPLAY, otherwise none.
    Session(std::vector<std::string> const& aTools, Desktop::Options aOptions = {},
            bool aGraphic = true);

    Desktop desktop;
    tovriktest::FakeTools path;
    // The private PATH, for programs that the test starts itself.
    std::string pathValue() const;
};

// Runs aCall (the library call) on this thread while aUser plays the user on
// another.  A user that throws, or a call that does not return after the
// user is done, fails the test and kills what the call waits for, so that
// the call returns.
template <class Call>
auto playUser(Desktop& aDesktop, std::function<void()> aUser, Call aCall) -> decltype(aCall());

void runUser(Desktop& aDesktop, std::function<void()> const& aUser);

template <class Call>
auto playUser(Desktop& aDesktop, std::function<void()> aUser, Call aCall) -> decltype(aCall()) {
    aDesktop.callStarted();
    std::thread user([&] { runUser(aDesktop, aUser); });
    auto result = aCall();
    aDesktop.callReturned();
    user.join();
    return result;
}

// Collects what this process writes on its error stream between start and
// stop.
class StderrCapture : public tovriktest::StdoutCapture {
  public:
    StderrCapture() : StdoutCapture(2) {}
};

// Every box with a choice, with each of its defaults: the cases in which
// Return alone must answer the default button.
struct DefaultCase {
    char const* type;
    int defaultButton;
};
inline constexpr DefaultCase kDefaults[] = {
    {"yesno", 1},       {"yesno", 0},       {"okcancel", 1},   {"okcancel", 0},
    {"yesnocancel", 1}, {"yesnocancel", 2}, {"yesnocancel", 0}};

} // namespace tovrikrig
