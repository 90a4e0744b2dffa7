// parvel-window: the chat window beside Lightroom Classic.
#include <cstdio>

int main() {
  std::fputs("parvel-window: the window is not part of this build yet\n", stderr);
  return 1;
}
