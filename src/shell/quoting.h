// How a caller text is written into a command so that the program at the end
// receives it byte for byte and nothing in it ever runs: one function per
// quoting form, each the rule of the place the text stands in, and the
// places of the commands as the forms nested there.
//
// Each form writes the body only; the command text around it holds the
// opening and closing quote.  A text without the form's special characters
// comes out as it went in.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <string>

// Between double quotes of the shell: a backslash that the shell would take
// as an escape (one before "$", "`", "\", a double quote, a newline, or at
// the end, before the closing quote) is doubled; every "`" and double quote
// gets a backslash, and so does every "$" but one before a blank, a line
// end, the end or one of "/.,:;%+=~", where it starts nothing.  Everything
// else, a newline or a "'" among it, stands as it is.
//
//   caller's text          written             the shell hands on
//   Don't                  Don't               Don't
//   "notes.txt"            \"notes.txt\"       "notes.txt"
//   $HOME $(date) ${x}     \$HOME \$(date) \${x}
//   $5 $$ a $ b            \$5 \$$ a $ b       $5 $$ a $ b
//   `date`                 \`date\`            `date`
//   C:\Users\bob           C:\Users\bob        C:\Users\bob
//   a\$b   a\"b            a\\\$b  a\\\"b      a\$b   a\"b
//   end\ (at the end)      end\\               end\ (the text's last byte)
void appendDoubleQuoted(std::string& aCommand, char const* aText);

// Between single quotes of the shell, where nothing is special but the
// quote itself: each "'" closes the quotes, adds an escaped quote and opens
// them again.
//
//   caller's text          written
//   Don't                  Don'\''t
//   "$HOME" `x` \n         "$HOME" `x` \n
//   ''                     '\'''\''
void appendSingleQuoted(std::string& aCommand, char const* aText);

// Inside a Python string literal in single quotes: the backslash, the quote,
// a carriage return and a newline (which would end the literal or the line)
// as Python escapes; a tab and all other bytes as they are.
//
//   caller's text          written
//   Don't                  Don\'t
//   C:\new                 C:\\new
//   two<newline>lines      two\nlines
//   "x" $HOME              "x" $HOME
void appendPythonLiteral(std::string& aCommand, char const* aText);

// Inside a Perl string literal in single quotes, where only "\\" and "\'"
// are escapes.  Perl reads a carriage return before a newline in its source
// as a plain line end, inside a literal too, so every carriage return
// leaves the literal as chr(13).
//
//   caller's text          written
//   Don't                  Don\'t
//   end\ (at the end)      end\\ (a quote follows)
//   a\b                    a\b
//   @{[x]} $y "z"          @{[x]} $y "z"
//   a<CR><newline>b        a'.chr(13).'<newline>b
void appendPerlLiteral(std::string& aCommand, char const* aText);

// Inside an AppleScript string in double quotes: the backslash and the
// double quote get a backslash; everything else, a newline among it,
// stands as it is.
//
//   caller's text          written
//   "notes.txt"            \"notes.txt\"
//   C:\Users               C:\\Users
//   Don't                  Don't
void appendAppleScriptText(std::string& aCommand, char const* aText);

// The places a caller text stands in, from the outside in.
enum class Quoting {
    // In single quotes of the shell (an icon name, a GTK file-filter block).
    singleQuoted,
    // In double quotes of the shell.
    shell,
    // In double quotes inside the single-quoted script of a terminal window
    // ("bash -c '... \"TEXT\" ...'"): the shell form, then the single-quote
    // form.
    windowScript,
    // In a Python '...' literal inside a double-quoted "-c" script.
    python,
    // In a Perl '...' literal inside a double-quoted "-e" script.
    perl,
    // In an AppleScript "..." string inside an "osascript -e '...'" line.
    appleScript,
};

// Appends aText (NULL appends nothing) as aQuoting says.
void appendQuoted(std::string& aCommand, char const* aText, Quoting aQuoting);

// True when aText begins with "-", so that a program that reads options
// wherever they stand could take it for one.
bool optionLike(char const* aText);
