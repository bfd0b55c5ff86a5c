/*
 * Runs one installation from two folder arguments. Wrong usage returns 2 and an exception returns
 * 1.
 */
#include <exception>
#include <filesystem>
#include <iostream>

#include "assets/installation.h"

int main(int argc, char** argv) try {
  if (argc != 3) {
    std::cerr << "usage: vantoria-assets SAMPLE_FOLDER INSTALLATION_FOLDER\n";
    return 2;
  }
  // The program's own time stands for the converters', so rebuilding it renews every older file.
  assets::install(argv[1], argv[2], std::filesystem::last_write_time("/proc/self/exe"));
} catch (const std::exception& error) {
  std::cerr << "vantoria-assets: " << error.what() << '\n';
  return 1;
}
