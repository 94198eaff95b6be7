// The one-key question of the boxes that are drawn in a terminal (a new
// window's script and the console): its prompt, which writes the default's
// letter as a capital ("y/N: "), the letters it takes, and what each answers.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

struct KeyPrompt {
    char const* prompt;
    char const* letters;    // the accepted letters, lower case
    char const* answers;    // the answer digit of each letter, in that order
    char defaultLetter = 0; // the letter that Return stands for; 0: none
};

// For "yesno", "okcancel" and "yesnocancel" (the message box's numbering of
// aDefaultButton); false for any other type.
bool keyPrompt(char const* aDialogType, int aDefaultButton, KeyPrompt& aPrompt);
