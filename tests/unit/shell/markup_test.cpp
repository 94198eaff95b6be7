#include "shell/markup.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace {

struct MarkupCase {
    char const* text;
    char const* appended;
};

// Texts as zenity and yad must show them.  Well-formed markup passes
// unchanged; anything else is written so that it shows as typed.
MarkupCase const kCases[] = {
    {"plain", "plain"},
    {"a & b", "a &amp; b"},
    {"a &amp; b", "a &amp; b"},
    {"<b>x</b>", "<b>x</b>"},
    {"<b>x", "&lt;b&gt;x"},
    {"x < y", "x &lt; y"},
    {"<unknown>", "&lt;unknown&gt;"},
    {"&#169;", "&#169;"},
    {"&bogus", "&amp;bogus"},
    {"&bogus;", "&amp;bogus;"},
    {"a > b", "a > b"},
    {"&lt;&gt;&quot;&apos;", "&lt;&gt;&quot;&apos;"},
    {"&#x41;&#xFFFD;&#x10FFFF;&#1;", "&#x41;&#xFFFD;&#x10FFFF;&#1;"},
    {"<i><b>x</b></i> <span>y</span> <tt>z</tt>", "<i><b>x</b></i> <span>y</span> <tt>z</tt>"},
    {"<big>1</big><small>2</small><s>3</s><sub>4</sub><sup>5</sup><u>6</u>",
     "<big>1</big><small>2</small><s>3</s><sub>4</sub><sup>5</sup><u>6</u>"},
    // Broken nesting, a stray closing tag, references that name no
    // permitted character or no number at all.
    {"<b><i>x</b></i>", "&lt;b&gt;&lt;i&gt;x&lt;/b&gt;&lt;/i&gt;"},
    {"x</b>", "x&lt;/b&gt;"},
    {"&#0;", "&amp;#0;"},
    {"&#xD800;", "&amp;#xD800;"},
    {"&#xFFFE;", "&amp;#xFFFE;"},
    {"&#x110000;", "&amp;#x110000;"},
    {"&#99999999999999999999;", "&amp;#99999999999999999999;"},
    {"&#X41;", "&amp;#X41;"},
    {"&#;", "&amp;#;"},
    {"&#12", "&amp;#12"},
    {"Save & <quit> &amp; go", "Save &amp; &lt;quit&gt; &amp;amp; go"},
};

TEST(Markup, AppendsTheTextAsTheToolsMustShowIt) {
    for (auto const& c : kCases) {
        std::string command = "--text=";
        appendMarkupText(command, c.text);
        EXPECT_EQ(command, std::string("--text=") + c.appended) << c.text;
    }
    std::string command = "--text=";
    appendMarkupText(command, nullptr);
    EXPECT_EQ(command, "--text=");
}

// The markup parser of the tools themselves, when it is installed: every
// text appended must parse, and a text that parses as it is must be left
// as it is.
using ParseMarkup = int (*)(char const*, int, unsigned, void*, void*, void*, void*);

TEST(Markup, ThePangoParserAgrees) {
    void* pango = dlopen("libpango-1.0.so.0", RTLD_NOW);
    if (!pango) GTEST_SKIP() << "libpango-1.0 is not installed";
    auto parse = reinterpret_cast<ParseMarkup>(dlsym(pango, "pango_parse_markup"));
    ASSERT_NE(parse, nullptr);
    for (auto const& c : kCases) {
        std::string appended;
        appendMarkupText(appended, c.text);
        EXPECT_TRUE(parse(appended.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr)) << c.text;
        bool acceptedAsIs = parse(c.text, -1, 0, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(markupAccepted(c.text), acceptedAsIs) << c.text;
    }
}

} // namespace
