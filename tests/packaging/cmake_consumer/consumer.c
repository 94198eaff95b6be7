/* A C program of a user's own: a query and one real dialog. */
#include <stdio.h>
#include <tovrikon.h>

int main(void) {
    printf("version %s\n", tovrik_getGlobalChar("tovrik_version"));
    tovrik_messageBox("tovrik_query", "", "yesno", "question", 1);
    printf("program %s\n", tovrik_getGlobalChar("tovrik_response"));
    printf("answer %d\n", tovrik_messageBox("Title", "Go on?", "yesno", "question", 1));
    return 0;
}
