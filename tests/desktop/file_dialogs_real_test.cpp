// The save, open and folder dialogs with each real chooser program: the rig
// answers the chooser with the keyboard as a person would (typing a name,
// moving through the file list, answering the overwrite question) and the
// call must return exactly the path chosen, or NULL when the person cancels.
#include "fake_tools.h"
#include "session.h"
#include "tovrikon.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tovrikrig;

namespace {

using Keys = std::vector<std::string>;
enum class ChooserKind { save, open, openMany, folder };
using Result = std::optional<std::string>;

Result textOf(char const* aResult) {
    if (!aResult) return std::nullopt;
    return std::string(aResult);
}

// How a person works one chooser program with the keyboard.
struct Chooser {
    std::string name;                  // as in the test names
    std::string query;                 // the library's name for the backend
    std::vector<std::string> programs; // linked into the private PATH
    bool kde;                          // runs as on a KDE desktop
    Keys selectName;                   // selects the proposed name, so that typing replaces it
    Keys accept;                       // OK / Save / Open
    Keys overwrite;                    // "replace" in the overwrite question
    // Several files: either typed into the name field as a quoted list, or
    // picked in the file list (GTK), which toList/toFilteredList focus with
    // the cursor on the first row.
    bool typesNames;
    Keys toList, toFilteredList;
    // The chooser refuses a chosen file that has gone by the time it is
    // accepted, so the library never sees one.
    bool refusesMissing;
    // Cancelling with an existing file's name brings up the overwrite
    // question too, and only its "replace" lets the cancel go through.
    bool asksOnCancel = false;
};

void PrintTo(Chooser const& aChooser, std::ostream* aOut) {
    *aOut << aChooser.name;
}

std::vector<Chooser> const& choosers() {
    static std::vector<Chooser> const all = {
        // The file list has the focus and the first row; Return accepts what
        // is selected, in the name field too.
        {"zenity",
         "zenity",
         {"zenity", "xprop"},
         false,
         {"ctrl+a"},
         {"Return"},
         {"Return"},
         false,
         {},
         {},
         false},
        // Return in the name field does nothing and in the list takes only
        // the row under the cursor: OK is Alt+O.  The focus starts in the
        // side bar, three Shift+Tab (four with a filter box) from the list.
        // The overwrite question has No focused.
        {"yad",
         "yad",
         {"yad", "xprop"},
         false,
         {"ctrl+a"},
         {"alt+o"},
         {"Tab", "space"},
         false,
         {"shift+Tab", "shift+Tab", "shift+Tab"},
         {"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"},
         false,
         true},
        // KDE's file dialog (the Qt platform theme of a KDE desktop); its
        // overwrite question has Cancel focused.
        {"kdialog",
         "kdialog",
         {"kdialog", "xprop"},
         true,
         {"ctrl+a"},
         {"Return"},
         {"alt+o"},
         true,
         {},
         {},
         false},
        // Tk selects the proposed name itself; its question has Yes focused.
        {"python3tkinter",
         "python3-tkinter",
         {"python3", "xprop"},
         false,
         {},
         {"Return"},
         {"Return"},
         true,
         {},
         {},
         true},
    };
    return all;
}

Chooser const& chooser(std::string const& aName) {
    for (Chooser const& tool : choosers())
        if (tool.name == aName) return tool;
    throw std::logic_error("no chooser " + aName);
}

// Where Qt finds KDE's file dialog (package plasma-integration).
char const* const kKdePlatformTheme =
    "/usr/lib/x86_64-linux-gnu/qt5/plugins/platformthemes/KDEPlasmaPlatformTheme.so";

RunResult xdotool(Desktop& aDesktop, std::vector<std::string> aArgs) {
    aArgs.insert(aArgs.begin(), "/usr/bin/xdotool");
    return run(aArgs, aDesktop.env(), 5);
}

std::string activeWindow(Desktop& aDesktop) {
    std::string id = xdotool(aDesktop, {"getactivewindow"}).out;
    while (!id.empty() && id.back() == '\n')
        id.pop_back();
    return id;
}

class FileDialogReal : public ::testing::TestWithParam<Chooser> {
  protected:
    void SetUp() override {
        for (std::string const& program : tool().programs)
            if (installed(program).empty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
        if (tool().kde && !tovriktest::exists(kKdePlatformTheme))
            GTEST_SKIP() << "KDE's file dialog is not installed (scripts/install-deps installs "
                            "plasma-integration)";
        session = std::make_unique<Session>(tool().programs);
        if (tool().kde) {
            // kdialog is chosen on a KDE desktop, and Qt shows KDE's own
            // file dialog there.
            setenv("XDG_SESSION_DESKTOP", "KDE", 1);
            setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
        }
        tovrik_setGlobalInt("tovrik_silent", 1);
        dir = desktop().dir() + "/files";
        fs::create_directories(dir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        // The private PATH must make this tool the choice of all three.
        char const* const marker = reinterpret_cast<char const*>(1);
        ASSERT_EQ(tovrik_saveFileDialog("tovrik_query", nullptr, 0, nullptr, nullptr), marker);
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
        ASSERT_EQ(tovrik_openFileDialog("tovrik_query", nullptr, 0, nullptr, nullptr, 1), marker);
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
        ASSERT_EQ(tovrik_selectFolderDialog("tovrik_query", nullptr), marker);
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
    }

    Chooser const& tool() const { return GetParam(); }
    Desktop& desktop() { return session->desktop; }
    std::string title(std::string const& aCase) const { return "Rig-" + tool().name + "-" + aCase; }

    // A folder of the test holding aFiles (each with a line of text).
    std::string folder(std::string const& aName, std::vector<std::string> const& aFiles) {
        std::string path = dir + "/" + aName;
        fs::create_directories(path);
        for (std::string const& file : aFiles)
            tovriktest::writeFile(path + "/" + file, file + "\n");
        return path;
    }

    // Runs aCall, titled for aCase, while aUser works the chooser window.
    template <class Call>
    Result choose(std::string const& aCase, std::function<void(std::string const&)> const& aUser,
                  Call aCall) {
        std::string const shownTitle = title(aCase);
        char const* got = playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow("^" + shownTitle);
                desktop().activate(id);
                // GTK lists the folder after the window maps; keys for the
                // list must wait for it (its cursor does not blink here).
                if (!tool().typesNames) desktop().waitDrawn(id);
                aUser(id);
            },
            [&] { return aCall(shownTitle.c_str()); });
        return textOf(got);
    }

    // Presses aKeys, if any (a tool may need none for a step).
    void press(Keys const& aKeys) {
        if (!aKeys.empty()) desktop().key(aKeys);
    }

    // Picks aName, the one file of the folder shown: typed, or the list's
    // first row.
    void pickOnlyFile(std::string const& aName) {
        if (tool().typesNames)
            desktop().type(aName);
        else
            press(tool().toList);
    }

    // The chooser's own question window, which takes the focus from it.
    std::string question(std::string const& aChooser) {
        std::string id;
        if (!waitUntil(
                [&] {
                    id = activeWindow(desktop());
                    return !id.empty() && id != aChooser;
                },
                20, 0.1))
            throw RigError("no question took the focus from the chooser");
        if (desktop().windowGone(aChooser, 0))
            throw RigError("the chooser closed instead of asking");
        desktop().activate(id);
        return id;
    }

    // Picks the first aCount files in the list, or types aNames.
    void chooseSeveral(std::vector<std::string> const& aNames, std::size_t aCount) {
        if (tool().typesNames) {
            std::string typed;
            for (std::size_t i = 0; i < aCount; ++i)
                typed += (i ? " \"" : "\"") + aNames[i] + "\"";
            desktop().type(typed);
        } else {
            press(tool().toList);
            desktop().key(Keys(aCount - 1, "shift+Down"));
        }
    }

    std::unique_ptr<Session> session;
    std::string dir;
};

// ----------------------------------------------------------------- save

TEST_P(FileDialogReal, SaveNewNameTypedInARealFolder) {
    std::string target = folder("save", {"existing.txt"});
    std::string proposed = target + "/proposed.txt";
    // A blank inside and a second dot: the name arrives as typed.
    Result got = choose(
        "save-new",
        [&](std::string const& aId) {
            press(tool().selectName);
            desktop().type("new name.v2.txt");
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_saveFileDialog(aTitle, proposed.c_str(), 0, nullptr, nullptr);
        });
    EXPECT_EQ(got, target + "/new name.v2.txt");
    EXPECT_FALSE(tovriktest::exists(target + "/new name.v2.txt")) << "the dialog wrote a file";
}

// A proposed name with a quote and a blank is proposed as written, in its
// folder, and accepting it gives its path back.
TEST_P(FileDialogReal, SaveProposesANameWithAQuoteAsWritten) {
    std::string target = folder("save-quote", {"existing.txt"});
    std::string proposed = target + "/Bob's notes.txt";
    Result got = choose(
        "save-quote",
        [&](std::string const& aId) {
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_saveFileDialog(aTitle, proposed.c_str(), 0, nullptr, nullptr);
        });
    EXPECT_EQ(got, proposed);
}

TEST_P(FileDialogReal, SaveOverExistingFileAnsweredReplace) {
    std::string target = folder("save", {"existing.txt"});
    std::string existing = target + "/existing.txt";
    Result got = choose(
        "save-existing",
        [&](std::string const& aId) {
            press(tool().accept);
            question(aId);
            desktop().screenshot(testName() + ".question", "root");
            press(tool().overwrite);
        },
        [&](char const* aTitle) {
            return tovrik_saveFileDialog(aTitle, existing.c_str(), 0, nullptr, nullptr);
        });
    EXPECT_EQ(got, existing);
    EXPECT_EQ(tovriktest::readFile(existing), "existing.txt\n");
}

TEST_P(FileDialogReal, SaveQuestionRefusedThenCancelledGivesNull) {
    std::string target = folder("save", {"existing.txt"});
    std::string existing = target + "/existing.txt";
    Result got = choose(
        "save-refused",
        [&](std::string const& aId) {
            press(tool().accept);
            question(aId);
            desktop().key({"Escape"});
            // Back in the chooser, which still waits for an answer.
            if (!waitUntil([&] { return activeWindow(desktop()) == aId; }, 10, 0.1))
                throw RigError("the chooser did not come back after the question");
            desktop().key({"Escape"});
            if (tool().asksOnCancel) {
                question(aId);
                press(tool().overwrite);
            }
        },
        [&](char const* aTitle) {
            return tovrik_saveFileDialog(aTitle, existing.c_str(), 0, nullptr, nullptr);
        });
    EXPECT_EQ(got, std::nullopt);
}

// A relative proposal is taken from the working folder, also when that
// folder's name has a blank.
TEST_P(FileDialogReal, SaveRelativeProposalStartsInTheWorkingFolder) {
    std::string working = folder("My Files", {"existing.txt"});
    folder("My Files/sub dir", {"inside.txt"});
    ASSERT_EQ(chdir(working.c_str()), 0);
    int n = 0;
    for (std::string proposed : {"draft.txt", "sub dir/draft.txt"}) {
        std::string shot = testName() + "." + std::to_string(++n);
        Result got = choose(
            "save-relative" + std::to_string(n),
            [&](std::string const& aId) {
                desktop().screenshot(shot, aId);
                press(tool().accept);
            },
            [&](char const* aTitle) {
                return tovrik_saveFileDialog(aTitle, proposed.c_str(), 0, nullptr, nullptr);
            });
        EXPECT_EQ(got, working + "/" + proposed);
    }
}

TEST_P(FileDialogReal, OpenRelativeProposalStartsInTheWorkingFolder) {
    std::string working = folder("My Files", {"existing.txt"});
    std::string inner = folder("My Files/sub dir", {"inside.txt"});
    ASSERT_EQ(chdir(working.c_str()), 0);
    Result got = choose(
        "open-relative",
        [&](std::string const& aId) {
            pickOnlyFile("inside.txt");
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, "sub dir/", 0, nullptr, nullptr, 0);
        });
    EXPECT_EQ(got, inner + "/inside.txt");
}

// An existing folder proposed without its final slash (as a Java Path
// prints it) is where the chooser starts, not a file name in its parent.
TEST_P(FileDialogReal, SaveFolderWithoutSlashIsTheStartFolder) {
    std::string target = folder("start", {"existing.txt"});
    Result got = choose(
        "save-folder",
        [&](std::string const& aId) {
            press(tool().selectName);
            desktop().type("new.txt");
            // GTK 3's OK stays greyed out for a moment after the typing (the
            // Return pressed then was lost).
            desktop().waitDrawn(aId);
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_saveFileDialog(aTitle, target.c_str(), 0, nullptr, nullptr);
        });
    EXPECT_EQ(got, target + "/new.txt");
}

TEST_P(FileDialogReal, OpenFolderWithoutSlashIsTheStartFolder) {
    std::string target = folder("start", {"inside.txt"});
    Result got = choose(
        "open-folder",
        [&](std::string const& aId) {
            pickOnlyFile("inside.txt");
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, target.c_str(), 0, nullptr, nullptr, 0);
        });
    EXPECT_EQ(got, target + "/inside.txt");
}

TEST_P(FileDialogReal, SelectFolderRelativeProposalStartsInTheWorkingFolder) {
    std::string working = folder("My Files", {});
    std::string chosen = folder("My Files/chosen", {"inside.txt"});
    ASSERT_EQ(chdir(working.c_str()), 0);
    Result got = choose(
        "folder-relative",
        [&](std::string const& aId) {
            // kdialog fills in the proposed folder after its window maps: a
            // Return before that, on a busy machine, took the folder it
            // showed first.  KF6's chooser blinks its caret and never
            // looks still: five seconds are time enough there.
            try {
                desktop().waitDrawn(aId, 5);
            } catch (RigError const&) {
            }
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) { return tovrik_selectFolderDialog(aTitle, "chosen/"); });
    EXPECT_EQ(got, chosen);
}

// The choosers take any name Linux allows; the library refuses one that
// other systems cannot store.
TEST_P(FileDialogReal, SaveNameWithAColonGivesNull) {
    std::string target = folder("save", {"existing.txt"});
    std::string proposed = target + "/proposed.txt";
    Result got = choose(
        "save-colon",
        [&](std::string const&) {
            press(tool().selectName);
            desktop().type("notes:v2.txt");
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_saveFileDialog(aTitle, proposed.c_str(), 0, nullptr, nullptr);
        });
    EXPECT_EQ(got, std::nullopt);
}

TEST_P(FileDialogReal, SaveCancelledGivesNull) {
    std::string target = folder("save", {"existing.txt"});
    std::string proposed = target + "/proposed.txt";
    Result got = choose(
        "save-cancel",
        [&](std::string const&) {
            press(tool().selectName);
            desktop().type("not wanted.txt");
            desktop().key({"Escape"});
        },
        [&](char const* aTitle) {
            return tovrik_saveFileDialog(aTitle, proposed.c_str(), 0, nullptr, nullptr);
        });
    EXPECT_EQ(got, std::nullopt);
}

// ----------------------------------------------------------------- open

TEST_P(FileDialogReal, OpenOneFile) {
    std::string source = folder("open", {"a.txt", "b.txt", "c.txt"});
    Result got = choose(
        "open-one",
        [&](std::string const& aId) {
            if (tool().typesNames) {
                desktop().type("b.txt");
            } else {
                press(tool().toList);
                desktop().key({"Down"});
            }
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 0, nullptr, nullptr, 0);
        });
    EXPECT_EQ(got, source + "/b.txt");
}

TEST_P(FileDialogReal, OpenSeveralFilesJoinedInTheirOrder) {
    std::string source = folder("several", {"a one.txt", "b.txt", "c.txt", "d.txt"});
    std::vector<std::string> names = {"a one.txt", "b.txt", "c.txt"};
    Result got = choose(
        "open-several",
        [&](std::string const& aId) {
            chooseSeveral(names, 3);
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 0, nullptr, nullptr, 1);
        });
    EXPECT_EQ(got, source + "/a one.txt|" + source + "/b.txt|" + source + "/c.txt");
}

// The middle file is a link whose target goes while the chooser is open:
// the chooser still lists it and returns it, the library drops it.
TEST_P(FileDialogReal, OpenSeveralWithOneDeletedMeanwhileKeepsTheOthers) {
    if (tool().refusesMissing)
        GTEST_SKIP() << tool().name << " itself refuses a file that has gone";
    std::string source = folder("gone", {"a.txt", "c.txt"});
    std::string target = folder("elsewhere", {"b-target.txt"}) + "/b-target.txt";
    fs::create_symlink(target, source + "/b.txt");
    Result got = choose(
        "open-gone",
        [&](std::string const& aId) {
            chooseSeveral({"a.txt", "b.txt", "c.txt"}, 3);
            desktop().screenshot(testName(), aId);
            fs::remove(target);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 0, nullptr, nullptr, 1);
        });
    EXPECT_EQ(got, source + "/a.txt|" + source + "/c.txt");
}

TEST_P(FileDialogReal, OpenCancelledGivesNull) {
    std::string source = folder("open", {"a.txt"});
    for (int multiple : {0, 1}) {
        Result got = choose(
            "open-cancel" + std::to_string(multiple),
            [&](std::string const&) { desktop().key({"Escape"}); },
            [&](char const* aTitle) {
                return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 0, nullptr, nullptr,
                                             multiple);
            });
        EXPECT_EQ(got, std::nullopt) << "multiple " << multiple;
    }
}

// ---------------------------------------------------------------- folder

TEST_P(FileDialogReal, SelectFolderAcceptsTheProposedOne) {
    std::string chosen = folder("tree/chosen", {"inside.txt"});
    fs::create_directories(dir + "/tree/chosen/deeper");
    Result got = choose(
        "folder",
        [&](std::string const& aId) {
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_selectFolderDialog(aTitle, (chosen + "/").c_str());
        });
    // Every chooser here gives the folder without a final slash.
    EXPECT_EQ(got, chosen);
}

TEST_P(FileDialogReal, SelectFolderCancelledGivesNull) {
    std::string chosen = folder("tree/chosen", {});
    Result got = choose(
        "folder-cancel", [&](std::string const&) { desktop().key({"Escape"}); },
        [&](char const* aTitle) {
            return tovrik_selectFolderDialog(aTitle, (chosen + "/").c_str());
        });
    EXPECT_EQ(got, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Tools, FileDialogReal, ::testing::ValuesIn(choosers()),
                         [](auto const& aInfo) { return aInfo.param.name; });

// The GTK choosers: a folder path typed into the location field, and folder
// rows among the chosen files.
class GtkChooser : public FileDialogReal {};

TEST_P(GtkChooser, SelectFolderTypedWithAFinalSlashComesBackWithout) {
    if (trixie() && tool().name == "zenity")
        GTEST_SKIP() << "GTK4's location field completes names while xdotool types into it, "
                        "and the typed path comes out garbled";
    std::string start = folder("tree/chosen", {});
    std::string other = folder("tree/other", {"inside.txt"});
    Result got = choose(
        "folder-typed",
        [&](std::string const& aId) {
            // GTK 3.24.49 starts with the focus outside the chooser, which
            // then ignores ctrl+L.
            if (trixie() && tool().name == "yad")
                desktop().key({"shift+Tab", "shift+Tab", "shift+Tab"});
            desktop().key({"ctrl+l"});
            desktop().type(other + "/");
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) { return tovrik_selectFolderDialog(aTitle, start.c_str()); });
    EXPECT_EQ(got, other);
}

// zenity and yad join several files with "|" and leave a "|" in a name as
// it is; the pieces of such a name must not turn into files the person never
// chose, such as a file of that name in the working folder.
TEST_P(GtkChooser, OpenOfANameWithABarGivesNoOtherFile) {
    std::string source = folder("bar", {"x|b.txt"});
    tovriktest::writeFile(dir + "/b.txt", "not chosen\n");
    Result got = choose(
        "open-bar",
        [&](std::string const& aId) {
            press(tool().toList);
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 0, nullptr, nullptr, 1);
        });
    EXPECT_EQ(got, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Gtk, GtkChooser, ::testing::Values(chooser("zenity"), chooser("yad")),
                         [](auto const& aInfo) { return aInfo.param.name; });

// yad's open mode (unlike zenity's) lets a folder row through: it prints the
// folder.  The library keeps files only.
class FolderRows : public FileDialogReal {};

TEST_P(FolderRows, AFolderChosenToOpenIsNoFile) {
    std::string source = folder("mixed", {"a.txt", "c.txt"});
    fs::create_directories(source + "/b-folder");
    Result one = choose(
        "open-folder-row",
        [&](std::string const& aId) {
            press(tool().toList);
            desktop().key({"Down"});
            desktop().screenshot(testName() + ".one", aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 0, nullptr, nullptr, 0);
        });
    EXPECT_EQ(one, std::nullopt);
    Result several = choose(
        "open-folder-rows",
        [&](std::string const& aId) {
            press(tool().toList);
            desktop().key({"shift+Down", "shift+Down"});
            desktop().screenshot(testName() + ".several", aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 0, nullptr, nullptr, 1);
        });
    EXPECT_EQ(several, source + "/a.txt|" + source + "/c.txt");
}

INSTANTIATE_TEST_SUITE_P(Yad, FolderRows, ::testing::Values(chooser("yad")),
                         [](auto const& aInfo) { return aInfo.param.name; });

// ---------------------------------------------------------------- filter

// The GTK choosers list only what the filter lets through: selecting every
// row gives the .txt files alone.  A hidden name typed in still counts, the
// filter is no check.
class FilteredList : public FileDialogReal {};

TEST_P(FilteredList, OnlyMatchingFilesAreListed) {
    std::string source = folder("filtered", {"a.txt", "b.txt", "c.log"});
    char const* patterns[] = {"*.txt"};
    Result got = choose(
        "filter",
        [&](std::string const& aId) {
            press(tool().toFilteredList);
            desktop().key({"ctrl+a"});
            desktop().screenshot(testName(), aId);
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 1, patterns, "Text files",
                                         1);
        });
    EXPECT_EQ(got, source + "/a.txt|" + source + "/b.txt");
}

INSTANTIATE_TEST_SUITE_P(Gtk, FilteredList, ::testing::Values(chooser("zenity"), chooser("yad")),
                         [](auto const& aInfo) { return aInfo.param.name; });

class FilteredName : public FileDialogReal {};

TEST_P(FilteredName, HiddenFileTypedByNameIsStillReturned) {
    std::string source = folder("filtered", {"a.txt", "b.txt", "c.log"});
    char const* patterns[] = {"*.txt", "*.md"};
    Result got = choose(
        "filter-typed",
        [&](std::string const& aId) {
            desktop().screenshot(testName(), aId);
            if (!tool().typesNames) desktop().key({"ctrl+l"});
            desktop().type("c.log");
            press(tool().accept);
        },
        [&](char const* aTitle) {
            return tovrik_openFileDialog(aTitle, (source + "/").c_str(), 2, patterns, "Text files",
                                         0);
        });
    EXPECT_EQ(got, source + "/c.log");
}

INSTANTIATE_TEST_SUITE_P(Tools, FilteredName,
                         ::testing::Values(chooser("zenity"), chooser("python3tkinter")),
                         [](auto const& aInfo) { return aInfo.param.name; });

// ------------------------------------------------------- hostile names

// Hostile chosen names with the real choosers, proposed by the caller or
// typed, and accepted as they are: the call gives the chosen path byte for
// byte or NULL, never another path.
class HostileNamesReal : public FileDialogReal {
  protected:
    // One dialog of aKind proposing aProposed (typing aTyped, if any, into
    // the name field first) and accepted at once.
    Result accepted(std::string const& aCase, ChooserKind aKind, std::string const& aProposed,
                    std::string const& aTyped = "") {
        return choose(
            aCase,
            [&](std::string const& aId) {
                if (!aTyped.empty()) {
                    press(tool().selectName);
                    if (!tool().typesNames && aKind != ChooserKind::save) {
                        // GTK 3.24.49 starts with the focus outside the
                        // chooser, which then ignores ctrl+L.
                        if (trixie() && tool().name == "yad")
                            desktop().key({"shift+Tab", "shift+Tab", "shift+Tab"});
                        desktop().key({"ctrl+l"});
                    }
                    desktop().type(aTyped);
                }
                desktop().screenshot(testName() + "." + aCase, aId);
                press(tool().accept);
            },
            [&](char const* aTitle) -> char const* {
                char const* path = aProposed.c_str();
                switch (aKind) {
                case ChooserKind::save:
                    return tovrik_saveFileDialog(aTitle, path, 0, nullptr, nullptr);
                case ChooserKind::open:
                case ChooserKind::openMany:
                    return tovrik_openFileDialog(aTitle, path, 0, nullptr, nullptr,
                                                 aKind == ChooserKind::openMany);
                case ChooserKind::folder:
                    return tovrik_selectFolderDialog(aTitle, path);
                }
                return nullptr;
            });
    }
    // aPath when the tool is one of aExact, else NULL.
    Result exactFor(std::string const& aPath, std::vector<std::string> const& aExact) const {
        for (std::string const& name : aExact)
            if (name == tool().name) return aPath;
        return std::nullopt;
    }
};

// A newline in a name: the open dialog's file exists and comes back whole
// from every chooser; a save or folder path of two lines is in doubt, except
// from tkinter, whose script ends each path with a NUL.  kdialog's several
// files are one per line, so there the name is in doubt too; Tk's own
// multiple chooser refuses such a name ("a" does not exist).
TEST_P(HostileNamesReal, NewlineInAName) {
    std::string const source = folder("newline", {"a\nb.txt", "b.txt"});
    std::string const file = source + "/a\nb.txt";
    std::string const newFile = source + "/c\nd.txt";
    std::string const chosenFolder = source + "/e\nvil";
    fs::create_directories(chosenFolder);
    EXPECT_EQ(accepted("open-one", ChooserKind::open, file), file);
    if (tool().name != "python3tkinter") {
        EXPECT_EQ(accepted("open-many", ChooserKind::openMany, file),
                  exactFor(file, {"zenity", "yad"}));
    }
    EXPECT_EQ(accepted("save", ChooserKind::save, newFile), exactFor(newFile, {"python3tkinter"}));
    EXPECT_EQ(accepted("folder", ChooserKind::folder, chosenFolder + "/"),
              exactFor(chosenFolder, {"python3tkinter"}));
}

// A "|" in a folder's name: one file comes back whole; several are joined
// by "|" in the result, so there it is left out (and nothing else comes in
// its place: its pieces would name the file b.txt of another folder).
TEST_P(HostileNamesReal, BarInAFolderName) {
    std::string const source = folder("bar/x|", {"v.txt"});
    folder("bar", {"v.txt"});
    std::string const file = source + "/v.txt";
    EXPECT_EQ(accepted("open-one", ChooserKind::open, file), file);
    EXPECT_EQ(accepted("open-many", ChooserKind::openMany, file), std::nullopt);
    EXPECT_EQ(accepted("save", ChooserKind::save, source + "/new.txt"), source + "/new.txt");
    EXPECT_EQ(accepted("folder", ChooserKind::folder, source + "/"), source);
}

// A leading dash, typed; quotes, typed into the open dialog (the save
// dialog refuses a name with a double quote).  KDE's name field reads a
// double quote as the start of a list of names ("You can only select one
// file"), so quotes are not typed there.
TEST_P(HostileNamesReal, DashAndQuotesTyped) {
    std::string const source = folder("typed", {"q'\"uote.txt", "other.txt"});
    EXPECT_EQ(accepted("save-dash", ChooserKind::save, source + "/proposed.txt", "-dash.txt"),
              source + "/-dash.txt");
    if (tool().name == "kdialog") return;
    // GTK4's location field (zenity 4) completes names while xdotool types,
    // and the typed name comes out garbled.
    if (trixie() && tool().name == "zenity") return;
    EXPECT_EQ(accepted("open-quotes", ChooserKind::open, source + "/other.txt", "q'\"uote.txt"),
              source + "/q'\"uote.txt");
}

INSTANTIATE_TEST_SUITE_P(Tools, HostileNamesReal, ::testing::ValuesIn(choosers()),
                         [](auto const& aInfo) { return aInfo.param.name; });

// A name that is not UTF-8: zenity and yad print "(null)" in its place,
// which is no path.  (Their save dialogs refuse such a name themselves:
// "Invalid file name".)
class NotUtf8Real : public HostileNamesReal {};

// GTK 3 prints "(null)" for such a name, which names no file: NULL.  GTK 4
// (zenity 4) prints the name's own bytes: the name the user chose.
TEST_P(NotUtf8Real, GivesTheChosenNameOrNull) {
    std::string const source = folder("latin", {"\377\376.txt"});
    fs::create_directories(source + "/\377");
    bool const ownBytes = trixie() && GetParam().name == "zenity";
    auto const expected = [ownBytes](std::string const& aPath) {
        return ownBytes ? std::optional<std::string>(aPath) : std::nullopt;
    };
    std::string const file = source + "/\377\376.txt";
    EXPECT_EQ(accepted("open-one", ChooserKind::open, file), expected(file));
    EXPECT_EQ(accepted("open-many", ChooserKind::openMany, file), expected(file));
    EXPECT_EQ(accepted("folder", ChooserKind::folder, source + "/\377/"),
              expected(source + "/\377"));
}

INSTANTIATE_TEST_SUITE_P(Gtk, NotUtf8Real, ::testing::Values(chooser("zenity"), chooser("yad")),
                         [](auto const& aInfo) { return aInfo.param.name; });

// The longest path the system takes, proposed and accepted, comes back
// whole.
TEST_P(HostileNamesReal, LongestPath) {
    std::string path = dir + "/long";
    while (4095 - path.size() > 250)
        path += "/" + std::string(200, 'n');
    fs::create_directories(path);
    path += "/" + std::string(4095 - path.size() - 1, 'f');
    tovriktest::writeFile(path, "x");
    ASSERT_EQ(path.size(), 4095u);
    EXPECT_EQ(accepted("open-long", ChooserKind::open, path), path);
}

} // namespace

namespace {

// zenity 4 hands its choosers to a running file chooser portal, which keeps
// the proposed name and loses its folder; the library keeps zenity's own
// chooser.  Without a proposed folder zenity 4 would open its recent files,
// where OK answers an empty line: the library starts it in the working
// folder.  (Debian 12 has no portal: there the save and open answers come
// from zenity 3 alone.)
TEST(ZenityBesideAPortal, ChoosersKeepTheProposedFolder) {
    if (installed("zenity").empty()) GTEST_SKIP() << "zenity is not installed";
    Session session({"zenity", "xprop"}, {.portal = true});
    Desktop& desktop = session.desktop;
    if (trixie()) {
        ASSERT_TRUE(desktop.portalRunning());
    }
    tovrik_setGlobalInt("tovrik_silent", 1);
    std::string const work = desktop.dir() + "/files/work";
    fs::create_directories(work);
    tovriktest::writeFile(work + "/existing.txt", "kept\n");
    ASSERT_EQ(chdir(work.c_str()), 0);

    struct Case {
        std::string title;
        std::function<char const*(char const*)> call;
        std::string expected;
    } const cases[] = {
        {"Rig-portal-save",
         [&](char const* aTitle) {
             return tovrik_saveFileDialog(aTitle, (work + "/new.txt").c_str(), 0, nullptr, nullptr);
         },
         work + "/new.txt"},
        {"Rig-portal-open",
         [&](char const* aTitle) {
             return tovrik_openFileDialog(aTitle, (work + "/existing.txt").c_str(), 0, nullptr,
                                          nullptr, 0);
         },
         work + "/existing.txt"},
        {"Rig-portal-folder",
         [&](char const* aTitle) { return tovrik_selectFolderDialog(aTitle, nullptr); }, work},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        // zenity 3's folder chooser without a proposed folder is as it was.
        if (!trixie() && c.title == "Rig-portal-folder") continue;
        char const* got = playUser(
            desktop,
            [&] {
                std::string id = desktop.waitWindow("^" + c.title + "$");
                EXPECT_EQ(commandLine(std::atoi(desktop.windowPid(id).c_str()))
                              .find("xdg-desktop-portal"),
                          std::string::npos)
                    << "the portal's chooser";
                desktop.activate(id);
                desktop.waitDrawn(id);
                desktop.screenshot(testName() + "." + c.title, id);
                desktop.key({"Return"});
            },
            [&] { return c.call(c.title.c_str()); });
        EXPECT_EQ(textOf(got), c.expected);
    }
}

} // namespace
