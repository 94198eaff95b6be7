/* Linked into each test of the sanitized build: the options the sanitizer
 * runtimes read before anything else, so that nothing has to be put into the
 * environment that the library's children inherit.
 *
 * The uname preload of the macOS tests comes before the AddressSanitizer
 * runtime in the list of loaded libraries, which the runtime refuses by
 * default; the preload replaces nothing that the runtime intercepts, so the
 * order does not matter here.  Any finding ends the test with a failure. */
const char* __asan_default_options(void);
const char* __ubsan_default_options(void);

const char* __asan_default_options(void) {
    return "verify_asan_link_order=0:detect_leaks=1:strict_string_checks=1:"
           "detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __ubsan_default_options(void) {
    return "print_stacktrace=1:halt_on_error=1";
}
