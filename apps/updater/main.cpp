// parvel-updater: installs signed updates of the app and the plug-in.
#include <cstdio>

int main() {
  std::fputs("parvel-updater: the updater is not part of this build yet\n", stderr);
  return 1;
}
