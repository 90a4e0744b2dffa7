// Prints ICU's English name of each region code read from standard input,
// one "code<TAB>name" line each; tools/places_pack.js asks it for the
// country names, so they are the names of the ICU the program is built with.
//
//   c++ -O1 tools/region_names.cpp -o build/places/region_names $(pkg-config --cflags --libs icu-uc)
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <iostream>
#include <string>

int main() {
  std::string code;
  while (std::cin >> code) {
    icu::UnicodeString name;
    icu::Locale("", code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), name);
    std::string text;
    name.toUTF8String(text);
    std::cout << code << '\t' << text << '\n';
  }
  return 0;
}
