// Which chooser the save, open and folder dialogs take on which machine:
// query mode down each order.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using Backend = fakes::FileRoute;
using fakes::callDialog;
using fakes::Kind;
using fakes::kindName;
using fakes::kMarker;
using tovriktest::FakeTools;

// Query mode down each order: the name of the backend, the marker or NULL,
// and nothing shown.
struct QueryCase {
    Backend backend;
    Kind kind;
    char const* name;
    bool marker;
};

void PrintTo(QueryCase const& aCase, std::ostream* aOut) {
    *aOut << fakes::name(aCase.backend) << "_" << kindName(aCase.kind);
}

class FileDialogQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(FileDialogQuery, NamesTheBackend) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    char const* result = nullptr;
    std::string const printed =
        tovriktest::printedVerbosely([&] { result = callDialog(GetParam().kind, "tovrik_query"); });
    EXPECT_EQ(result, GetParam().marker ? kMarker : nullptr);
    EXPECT_STREQ(tovrik_getGlobalChar("tovrik_response"), GetParam().name);
    // Probes may run the tool; no dialog command runs.
    EXPECT_EQ(printed.find("lDialogString"), std::string::npos) << printed;
}

QueryCase const kQueries[] = {
    {Backend::kdialogAttach, Kind::save, "kdialog", true},
    {Backend::kdialog, Kind::folder, "kdialog", true},
    {Backend::zenity, Kind::openMany, "zenity", true},
    {Backend::matedialog, Kind::save, "matedialog", true},
    {Backend::qarmaAttach, Kind::folder, "qarma", true},
    {Backend::yad, Kind::open, "yad", true},
    {Backend::python3, Kind::save, "python3-tkinter", true},
    {Backend::python3, Kind::folder, "python3-tkinter", true},
    {Backend::python2, Kind::openMany, "python2-tkinter", true},
    {Backend::xdialog, Kind::open, "xdialog", true},
    {Backend::xdialogAndPython3, Kind::save, "xdialog", true},
    {Backend::xdialogAndPython3, Kind::open, "python3-tkinter", true},
    {Backend::xdialogAndPython3, Kind::folder, "xdialog", true},
    {Backend::dialogWindow, Kind::save, "dialog", false},
    {Backend::dialogWindow, Kind::openMany, "dialog", false},
    {Backend::dialogWindow, Kind::folder, "dialog", false},
    // The fallback answers as the input box does.
    {Backend::inputBox, Kind::save, "gxmessage", true},
    {Backend::inputBox, Kind::open, "gxmessage", true},
    {Backend::inputBox, Kind::folder, "gxmessage", true},
};

std::string queryName(::testing::TestParamInfo<QueryCase> const& aInfo) {
    return std::string(fakes::name(aInfo.param.backend)) + "_" + kindName(aInfo.param.kind);
}

INSTANTIATE_TEST_SUITE_P(Orders, FileDialogQuery, ::testing::ValuesIn(kQueries), queryName);

// The fallback with no input box program either: the console's own query
// answer, NULL.
TEST(FileDialogQuery, FallbackOnTheConsoleGivesNull) {
    FakeTools tools;
    tools.activate();
    tovriktest::pinNoTerminal();
    EXPECT_EQ(tovrik_selectFolderDialog("tovrik_query", nullptr), nullptr);
}

} // namespace
