// Sanitizer settings built into every test program, so that a program started by hand reports
// exactly what it reports under CTest. Variables in the environment still override them.
extern "C" {
const char *__asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// GTK, GLib and fontconfig keep allocations until exit; only those libraries are silenced.
const char *__lsan_default_options()
{
    return "suppressions=" WL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}
