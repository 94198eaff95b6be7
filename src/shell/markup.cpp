/*
 * Decides whether a text is markup the tools accept and appends it to a command, escaped where
 * needed. Both public append functions go through appendToolText, which asks markupAccepted about
 * the whole text, rewrites it character by character and quotes the result for the shell last.
 */
#include "shell/markup.h"

#include "shell/quoting.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

char const* const kTags[] = {"b", "big", "i", "s", "small", "span", "sub", "sup", "tt", "u"};

bool knownTag(std::string const& aName) {
    for (char const* tag : kTags)
        if (aName == tag) return true;
    return false;
}

// Length of the entity at aText ("&...;"), or 0 when it is none.
std::size_t entityLength(char const* aText) {
    static char const* const named[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (char const* entity : named)
        if (!std::strncmp(aText, entity, std::strlen(entity))) return std::strlen(entity);
    if (aText[1] != '#') return 0;
    char const* p = aText + 2;
    // Only a lower-case x marks hex: "&#X41;" finds no digit at the X and gives 0.
    bool hex = *p == 'x';
    if (hex) ++p;
    char const* digits = p;
    unsigned long code = 0;
    for (; hex ? std::isxdigit(static_cast<unsigned char>(*p))
               : std::isdigit(static_cast<unsigned char>(*p));
         ++p) {
        unsigned digit =
            std::isdigit(static_cast<unsigned char>(*p))
                ? static_cast<unsigned>(*p - '0')
                : static_cast<unsigned>(std::tolower(static_cast<unsigned char>(*p)) - 'a' + 10);
        // Growth stops once the code is past 0x10FFFF, so a long run of digits cannot wrap round
        // to a permitted value, while the loop still reads on to the semicolon. "&#x41;" gives 4 *
        // 16 + 1 = 65 and a length of 6.
        if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + digit;
    }
    if (p == digits || *p != ';') return 0;
    // The tools refuse a reference to a character that XML does not permit
    // (NUL, a surrogate, U+FFFE, U+FFFF, beyond U+10FFFF) like any other
    // broken markup.
    bool permitted = (code >= 1 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                     (code >= 0x10000 && code <= 0x10FFFF);
    if (!permitted) return 0;
    return static_cast<std::size_t>(p + 1 - aText);
}

} // namespace

bool markupAccepted(char const* aText) {
    if (!aText) return true;
    std::vector<std::string> open;
    for (char const* p = aText; *p;) {
        if (*p == '&') {
            std::size_t length = entityLength(p);
            if (!length) return false;
            p += length;
        } else if (*p == '<') {
            bool closing = p[1] == '/';
            char const* name = p + (closing ? 2 : 1);
            char const* end = std::strchr(name, '>');
            if (!end) return false;
            // The tag is everything up to the next ">", so an attribute or a space inside makes
            // the name unknown.
            std::string tag(name, end);
            if (!knownTag(tag)) return false;
            if (closing) {
                // The innermost open tag must match: b, i, then a closing b is refused because i
                // is still open.
                if (open.empty() || open.back() != tag) return false;
                open.pop_back();
            } else {
                open.push_back(tag);
            }
            p = end + 1;
        } else {
            ++p;
        }
    }
    return open.empty();
}

namespace {

void appendToolText(std::string& aCommand, char const* aText, bool aMarkup, bool aUnescapes) {
    if (!aText) return;
    std::string text;
    // Escaping is all or nothing: in "&amp; <b" the unfinished tag fails the whole text, so even
    // the valid entity becomes "&amp;amp;".
    bool const entities = aMarkup && !markupAccepted(aText);
    for (char const* p = aText; *p; ++p) {
        if (aUnescapes && *p == '\\')
            text += "\\\\";
        else if (entities && *p == '&')
            text += "&amp;";
        else if (entities && *p == '<')
            text += "&lt;";
        else if (entities && *p == '>')
            text += "&gt;";
        else
            text += *p;
    }
    appendQuoted(aCommand, text.c_str(), Quoting::shell);
}

} // namespace

void appendMarkupText(std::string& aCommand, char const* aText) {
    appendToolText(aCommand, aText, true, false);
}

void appendUnescapedText(std::string& aCommand, char const* aText, bool aMarkup) {
    appendToolText(aCommand, aText, aMarkup, true);
}
