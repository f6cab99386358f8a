// Linked into the tests and the program of sanitizer builds only. Libraries that are unloaded
// before the leak check, as Mesa's driver is when Qt closes its X display, leave their
// allocations without a name and their globals unscanned: what they still hold counts as leaked
// and no suppression can name it. Kept loaded, they are judged like every other library.
extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}
