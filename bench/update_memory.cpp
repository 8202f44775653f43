// Installs one update from a running release server and prints whether it was installed and the
// process's peak resident memory (getrusage), for bench/update-memory.mjs.
//
//   nestglow_bench_update <address> <signature file> <public key file> <ca.pem> <program file>

#include "updater/update_install.h"

#include <sodium.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string base64_of_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

long peak_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 || sodium_init() < 0) {
    std::fprintf(stderr, "usage: %s <address> <signature file> <public key file> <ca.pem> <program file>\n", argv[0]);
    return 2;
  }
  using namespace nestglow::updater;
  const long before = peak_rss_kib();
  const auto error = install_update(PlatformEntry{argv[1], base64_of_file(argv[2])},
                                    InstallSource{base64_of_file(argv[3]), std::string(argv[4])}, argv[5]);
  std::printf("%s %ld %ld\n", error ? "refused" : "installed", before, peak_rss_kib());
  return 0;
}
