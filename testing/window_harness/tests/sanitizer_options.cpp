// The test opens a real window, so leaks inside the graphics libraries are
// suppressed by the kit's list naming those libraries only.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TANDEL_SOURCE_DIR "/libs/gui/tests/lsan-graphics.supp:print_suppressions=0";
}
