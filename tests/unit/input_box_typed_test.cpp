// What the user typed comes back byte for byte, through every backend
// family: fakes print it as the real tool does (on standard output or
// standard error, through a terminal window typed on a pseudo-terminal, or
// returned by tkinter to the real python3).
#include "fake_programs.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using Backend = fakes::InputRoute;
using tovriktest::FakeTools;

std::string longText() {
    std::string text;
    char const* const pieces[] = {"word ", "a  b\t", "back\\slash ", "*?[x] ", "$HOME ", "%s%d "};
    for (int i = 0; text.size() < 1000; ++i)
        text += pieces[i % 6];
    text.resize(1000);
    return text;
}

std::string const kTyped[] = {
    "a  b", " lead", "trail ", "tab\tx", "*",           "a\\nb",    "back\\slash",
    "x\\c", "$HOME", "-n",     "%s%d",   "héllo wörld", longText(),
};

class InputBoxTyped : public ::testing::TestWithParam<std::tuple<Backend, std::string>> {};

TEST_P(InputBoxTyped, ComesBackAsTyped) {
    auto const& [backend, text] = GetParam();
    FakeTools tools;
    fakes::install(tools, backend);
    gWarningShown = 1;
    fakes::type(tools, text);
    char const* result = tovrik_inputBox("T", "M", nullptr);
    ASSERT_NE(result, nullptr) << tovriktest::readFile(tools.path("screen"));
    EXPECT_EQ(std::string(result), text);
}

INSTANTIATE_TEST_SUITE_P(
    Families, InputBoxTyped,
    ::testing::Combine(::testing::Values(Backend::kdialog, Backend::zenity, Backend::yad,
                                         Backend::gxmessage, Backend::xdialog, Backend::python3,
                                         Backend::dialogWindow, Backend::whiptailWindow,
                                         Backend::terminalWindow),
                       ::testing::ValuesIn(kTyped)),
    [](auto const& aInfo) {
        return std::string(fakes::name(std::get<0>(aInfo.param))) + "_" +
               std::to_string(aInfo.index % std::size(kTyped));
    });

// The Escape key in the terminal window cancels wherever it was typed.
class InputBoxWindowEscape : public ::testing::TestWithParam<std::string> {};

TEST_P(InputBoxWindowEscape, Cancels) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    gWarningShown = 1;
    fakes::type(tools, GetParam());
    EXPECT_EQ(tovrik_inputBox("T", "M", ""), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, InputBoxWindowEscape,
                         ::testing::Values("\x1b", "abc\x1b",
                                           "\x1b"
                                           "abc",
                                           "h\xc3\xa9\x1bllo"));

TEST(InputBoxWindow, ClosedWithoutAnswerGivesNull) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    gWarningShown = 1;
    // No keys at all: the window's shell cannot even start.
    EXPECT_EQ(tovrik_inputBox("T", "M", ""), nullptr);
}

} // namespace
